// DLL: a dynamic library loaded by file name for the object's lifetime.
#ifndef DLL_H
#define DLL_H

#include <windows.h>

#include <cstddef>
#include <cstdint>

class DLL {
public:
    enum ERROR_STATE : std::uint16_t {
        NO_ERRORS = 0,
        NO_DEVICE_DRIVER = 1,
        DEVICE_DRIVER_FILE_ERROR = 2,
    };
    // A printer driver's device-mode entry: parent window, driver module, device, port.
    typedef int(FAR PASCAL* DEVMODEPROC)(HWND, HINSTANCE, LPSTR, LPSTR);

    DLL(unsigned hWindow, const char* name);
    ~DLL();
    DLL(const DLL&) = delete;
    DLL& operator=(const DLL&) = delete;

    DEVMODEPROC GetProcAddress(const char* string);
    operator void*() { return errors == NO_ERRORS ? this : nullptr; }
    int operator!() { return int(errors); }

    char name[20];
    std::uint16_t hdll;
    std::uint16_t hwnd;
    ERROR_STATE errors;
};

// Copies at most size - 1 characters of source and a terminator into target.
void copyCut(char* target, const char* source, std::size_t size);

#endif
