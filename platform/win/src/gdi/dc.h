// Device contexts: their state, their handle table and where they draw.
#pragma once

#include <plmr_internal/device.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace plmr::gdi {

struct DC {
    enum class Kind { Paint, Window, Memory, Printer };

    Kind kind = Kind::Memory;
    HWND hwnd = 0;
    bool created = false;        // made by CreateDC, so DeleteDC frees it
    QPainter* painter = nullptr; // for Paint DCs: the widget's painter
    std::unique_ptr<QPainter> ownPainter;
    QImage scratch;        // a window DC's surface
    HBITMAP bitmap = 0;    // a memory DC's selected bitmap
    HBITMAP ownBitmap = 0; // a memory DC's initial one-pixel bitmap
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    POINT position{0, 0};
    std::unique_ptr<Device> device;
    HINSTANCE driver = 0;

    ~DC();
    // Where drawing goes now; null when there is nothing to draw on.
    QPainter* target() const;
    // The font selected, as Qt draws it on this DC's device.
    QFont currentFont() const;
};

DC* dcFromHandle(HDC hdc);
HDC addDC(std::unique_ptr<DC> dc);
// Deselects the DC's objects, then frees it.
void removeDC(HDC hdc);
// Selects the defaults of a new DC (pen, brush, font).
void selectDefaults(DC& dc);

void fillTextMetrics(const DC& dc, TEXTMETRIC* tm);

} // namespace plmr::gdi
