// The device behind a printer DC. A driver module makes one through its
// export "CreatePrinterDevice" (see PLMR_DRIVER_DEVICE_ENTRY); GDI owns it
// from then on and deletes it with the DC.
#pragma once

#include <windows.h>

#include <QFont>

#include <string>

class QPainter;

namespace plmr::gdi {

// The widest line the default font must fit across a page: Pelmora's longest
// result line, an indent of 8 blanks, two numbers of 13 characters and two
// unit names of 37 with " ", " = " and " " between them.
constexpr int DefaultFontColumns = 113;

class Device {
public:
    virtual ~Device() = default;

    // Dots per inch in both directions.
    virtual int resolution() const = 0;
    // The whole page in device units.
    virtual POINT physicalPageSize() const = 0;
    // The part of the page the device prints on, in device units from the page's top left
    // corner. As on a printer, the device's origin is the top left corner of this area
    // (GETPRINTINGOFFSET) and HORZRES and VERTRES are its size. The whole page by default.
    virtual RECT printableArea() const {
        const POINT page = physicalPageSize();
        return RECT{0, 0, page.x, page.y};
    }

    // Results as the escapes give them: greater than 0 for success.
    virtual int startDoc(const std::string& documentName) = 0;
    virtual int newFrame() = 0;
    virtual int endDoc() = 0;
    virtual int abortDoc() { return endDoc(); }

    // Where the page being printed is drawn; null outside a document or for
    // a device that draws nothing.
    virtual QPainter* painter() = 0;
    // Told of every escape once it has run, with its result.
    virtual void escapeDone(int escape, int result) {
        (void)escape;
        (void)result;
    }
    // Told of every text output before it is drawn.
    virtual void textOut(int x, int y, const std::string& ansiText) {
        (void)x;
        (void)y;
        (void)ansiText;
    }

    // The device's default font: a fixed-pitch face of 10 points at the device
    // resolution, or the largest smaller size with which DefaultFontColumns
    // characters fit across the printable area.
    virtual QFont defaultFont() const;
    // Metrics of the default font when the device fixes them itself; false
    // lets GDI measure the font.
    virtual bool defaultFontMetrics(TEXTMETRIC* tm) const {
        (void)tm;
        return false;
    }
};

} // namespace plmr::gdi

// The driver's device entry: device and port as CreateDC got them, and its
// initialisation data. Returns null when the device cannot be made.
#define PLMR_DRIVER_DEVICE_ENTRY "CreatePrinterDevice"
typedef plmr::gdi::Device* (*PlmrCreatePrinterDevice)(const char* device, const char* port,
                                                      const void* initData);

class QDialog;

namespace plmr::gdi {

// Shows a driver's set-up dialog modally and returns IDOK or IDCANCEL; a
// test may answer instead (see hooks.h).
int runDriverSetup(QDialog& dialog, HWND parent, const char* device, const char* port);

} // namespace plmr::gdi
