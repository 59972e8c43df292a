// PRINTDLL: a printer driver's library, with the entry of its set-up dialog.
#ifndef PRINTDLL_H
#define PRINTDLL_H

#include "dll.h"

class PrinterDLL : public DLL {
public:
    // appname is the driver's file name, the driver name followed by ".DRV".
    PrinterDLL(unsigned hWindow, const char* appname, const char* type, const char* port);

    // Shows the driver's set-up dialog for the device and port; 0 when there is no driver.
    int Setup();

    DEVMODEPROC printer_function;
    char printer_type[40];
    char printer_port[20];
};

#endif
