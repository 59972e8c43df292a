// What the rest of the platform needs from GDI: device contexts on Qt
// painters, the system font and colours, brushes and bitmaps as Qt values.
#pragma once

#include <windows.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>

class QPainter;

namespace plmr::gdi {

// A DC that paints through painter, for a window's paint event. It starts
// with the original's defaults: BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT, opaque
// background, white background colour, black text. endPaintDC restores the
// painter's state and frees the handle.
HDC beginPaintDC(QPainter& painter, HWND hwnd);
void endPaintDC(HDC hdc);

// A DC for GetDC. Qt paints on a widget only inside its paint event, so the
// drawing goes into a scratch image of the window's size; text metrics are
// those of the system font at screen resolution.
HDC createWindowDC(HWND hwnd, int width = 1, int height = 1);
// False when hdc is no such DC of hwnd (a stale handle, another window's, a
// memory, printer or created DC).
bool releaseWindowDC(HWND hwnd, HDC hdc);
// The window a DC was made for (0 for memory and printer DCs or a bad DC).
HWND windowOfDC(HDC hdc);

// The original's "System" font: DejaVu Sans at 14 pixels, whose cell is 16
// pixels high and 7 wide on average, as the original's at 96 dpi.
QFont systemFont();

// A font object of font, as CreateFont makes one; DeleteObject frees it.
HFONT createFontObject(const QFont& font);

// A stock or solid brush, or a system colour index + 1 as a class's
// background holds it. False for NULL_BRUSH and unknown handles.
bool brushColor(HBRUSH brush, QColor* out);
// The colour GetSysColor gives for index; black for an unknown index.
QColor sysColor(int index);
// The palette of Qt's widgets, made from the system colours, so that what GDI
// paints and what the widgets draw agree whatever the desktop's palette is.
QPalette systemPalette();

// Lines of one pixel at any scale factor. A line is filled as a rectangle,
// which the painter, not antialiasing, lays on whole device pixels (those
// whose centres it covers): at a scale of 1 or more every line covers at
// least one device pixel and lines side by side never share one. A stroked
// one-pixel pen at a fractional scale falls between device pixels and is
// lost at some positions.
void fillSnapped(QPainter& painter, const QRect& rect, const QColor& colour);
// The four one-pixel edges inside rect.
void frameSnapped(QPainter& painter, const QRect& rect, const QColor& colour);

QColor toQColor(COLORREF color);
COLORREF fromQColor(const QColor& color);

// Bitmaps: resources and the custom controls make them from images.
HBITMAP createBitmap(const QImage& image);
const QImage* bitmapImage(HBITMAP bitmap);

} // namespace plmr::gdi
