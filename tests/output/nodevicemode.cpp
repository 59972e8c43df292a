// A module that loads but exports no "DEVICEMODE": not a printer driver.
#include <windows.h>

extern "C" int LibMain(HINSTANCE) {
    return 1;
}

extern "C" int NotADeviceMode() {
    return 0;
}
