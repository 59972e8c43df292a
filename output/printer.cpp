#include "printer.h"

#include "dc.h"
#include "dll.h"
#include "printdll.h"

#include <cstring>

namespace {

// Room for a port that is a file path. The entry of the original held 100 bytes, which cuts a
// PDF file's path and so names another file; an entry that does not fit even this counts as
// no usable printer.
constexpr int ENTRY_SIZE = 512;

// The next run of characters that are not commas, terminated in place; null when none is left.
char* nextField(char*& cursor) {
    while (*cursor == ',')
        ++cursor;
    if (!*cursor)
        return nullptr;
    char* field = cursor;
    while (*cursor && *cursor != ',')
        ++cursor;
    if (*cursor)
        *cursor++ = '\0';
    return field;
}

} // namespace

Printer::Printer(unsigned hWindow, const char* app) : hwnd(std::uint16_t(hWindow)) {
    copyCut(appname, app, sizeof appname);

    char entry[ENTRY_SIZE];
    // The entry's parts point into this copy of it, which ends with the constructor.
    struct ForgetEntryParts {
        Printer& printer;
        ~ForgetEntryParts() {
            printer.printer_type = printer.printer_driver = printer.printer_port = nullptr;
        }
    } forgetEntryParts{*this};
    GetProfileString("windows", "device", ",,,", entry, sizeof entry);
    if (std::strlen(entry) >= ENTRY_SIZE - 1) {
        errors = NO_PRINTER_AVAILABLE;
        return;
    }
    if (!*entry) {
        errors = NO_DEFAULT_PRINTER;
        return;
    }
    char* cursor = entry;
    printer_type = nextField(cursor);
    printer_driver = printer_type ? nextField(cursor) : nullptr;
    printer_port = printer_driver ? nextField(cursor) : nullptr;
    if (!printer_port) {
        errors = NO_PRINTER_AVAILABLE;
        return;
    }

    printer_device = new DeviceContext(hwnd, printer_driver, printer_type, printer_port, nullptr);
    char driverFile[ENTRY_SIZE];
    copyCut(driverFile, printer_driver, sizeof driverFile - 4);
    std::strcat(driverFile, ".DRV");
    printer_dll = new PrinterDLL(hwnd, driverFile, printer_type, printer_port);
    if (!*printer_dll) {
        errors = NO_DEVICE_DRIVER;
        return;
    }

    POINT page{0, 0};
    const int measured = Escape(GETPHYSPAGESIZE, 0, nullptr, &page);
    const int spacing = LineSpacing();
    if (measured > 0 && spacing > 0)
        page_length = page.y / spacing - 5;
    line_number = 0;

    if (Escape(STARTDOC, int(std::strlen(appname)), appname, nullptr) <= 0)
        errors = PRINTER_BUSY;
}

Printer::~Printer() {
    if (printer_dll && printer_device && errors == NO_ERRORS) {
        // A document that never received a line is ended without ejecting a blank page.
        if (printer_used)
            NewPage();
        Escape(ENDDOC, 0, nullptr, nullptr);
    }
    delete printer_dll;
    delete printer_device;
}

int Printer::Escape(int function, int length, const char* in, void* out) {
    return printer_device ? printer_device->Escape(function, length, in, out) : SP_ERROR;
}

void Printer::TextOut(int ix, int iy, const char* string) {
    if (errors != NO_ERRORS)
        return;
    x = ix;
    y = iy;
    const int n = line_number++;
    // The line that opens a new page is not counted.
    if (n > page_length) {
        line_number = 0;
        NewPage();
        y = 0;
    }
    printer_device->TextOut(x, y, string);
    printer_used = 1;
}

int Printer::LineSpacing() {
    return printer_device ? printer_device->CharHeight() : 0;
}

Printer& Printer::operator<<(const char* string) {
    TextOut(x, y, string);
    y += LineSpacing();
    return *this;
}

void Printer::NewPage() {
    Escape(NEWFRAME, 0, nullptr, nullptr);
}
