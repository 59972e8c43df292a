#include "dll.h"

#include <cstring>

void copyCut(char* target, const char* source, std::size_t size) {
    const std::size_t length = strnlen(source, size - 1);
    std::memcpy(target, source, length);
    target[length] = '\0';
}

DLL::DLL(unsigned hWindow, const char* name)
    : hdll(0), hwnd(std::uint16_t(hWindow)), errors(NO_ERRORS) {
    copyCut(this->name, name, sizeof this->name);
    // The whole name goes to the loader; only the copy kept here is cut.
    hdll = LoadLibrary(name);
    if (hdll < 32)
        errors = NO_DEVICE_DRIVER;
}

DLL::~DLL() {
    if (hdll >= 32)
        FreeLibrary(hdll);
}

DLL::DEVMODEPROC DLL::GetProcAddress(const char* string) {
    // A failed load left an error code, not a module, in hdll.
    if (hdll < 32)
        return nullptr;
    return reinterpret_cast<DEVMODEPROC>(::GetProcAddress(hdll, string));
}
