// PRINTER: lines of text on the default printer of the Windows configuration, with page breaks.
#ifndef PRINTER_H
#define PRINTER_H

#include <windows.h>

#include <cstdint>

class DeviceContext;
class PrinterDLL;

class Printer {
public:
    enum PRINTER_ERRORS : std::uint16_t {
        NO_ERRORS = 0,
        NO_DEFAULT_PRINTER = 1,
        NO_PRINTER_AVAILABLE = 2,
        NO_DEVICE_DRIVER = 3,
        PRINTER_BUSY = 4,
    };
    // The page length in lines when the page or the line cannot be measured.
    static constexpr int DEFAULT_PAGE_LENGTH = 60;

    Printer(unsigned hWindow, const char* app);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    int Escape(int function, int length, const char* in, void* out);
    void TextOut(int ix, int iy, const char* string);
    int LineSpacing();
    Printer& operator<<(const char* string);
    void NewPage();
    void X(int i) { x = i; }
    void Y(int i) { y = i; }
    operator void*() { return errors == NO_ERRORS ? this : nullptr; }
    int operator!() { return int(errors); }

    int x = 0;
    int y = 0;
    PrinterDLL* printer_dll = nullptr;
    DeviceContext* printer_device = nullptr;
    char* buffer = nullptr;
    char* printer_type = nullptr;
    char* printer_driver = nullptr;
    char* printer_port = nullptr;
    std::uint16_t hwnd;
    char appname[40];
    int page_length = DEFAULT_PAGE_LENGTH;
    int line_number = 0;
    int printer_used = 0;
    PRINTER_ERRORS errors = NO_ERRORS;
};

#endif
