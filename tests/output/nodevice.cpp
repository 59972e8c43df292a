// A printer driver that loads and has its set-up entry but gives no printer device: the
// printer gets a device context without a handle from it.
#include <windows.h>

extern "C" int DEVICEMODE(HWND, HINSTANCE, LPSTR, LPSTR) {
    return IDCANCEL;
}
