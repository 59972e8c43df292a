#include "printdll.h"

PrinterDLL::PrinterDLL(unsigned hWindow, const char* appname, const char* type, const char* port)
    : DLL(hWindow, appname), printer_function(nullptr) {
    copyCut(printer_type, type, sizeof printer_type);
    copyCut(printer_port, port, sizeof printer_port);
    // A library that did not load has no exports, so it ends here too.
    printer_function = GetProcAddress("DEVICEMODE");
    if (!printer_function)
        errors = DEVICE_DRIVER_FILE_ERROR;
}

int PrinterDLL::Setup() {
    if (errors != NO_ERRORS || !printer_function)
        return 0;
    return printer_function(hwnd, hdll, printer_type, printer_port);
}
