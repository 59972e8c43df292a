// Lines, rectangles and pixels. Drawing is aliased and pixel-exact, as on the
// original: a one-pixel pen sets exactly the pixels its line covers.
#include "dc.h"
#include "gdi_internal.h"
#include "objects.h"

#include <cstdlib>

using namespace plmr::gdi;

namespace {

// On-off runs of the original's dashed pens, in pixels.
struct DashPattern {
    int runs[6];
    int count;
};

const DashPattern* dashPattern(int style) {
    static const DashPattern dash{{18, 6}, 2};
    static const DashPattern dot{{3, 3}, 2};
    static const DashPattern dashDot{{9, 6, 3, 6}, 4};
    static const DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style) {
    case PS_DASH:
        return &dash;
    case PS_DOT:
        return &dot;
    case PS_DASHDOT:
        return &dashDot;
    case PS_DASHDOTDOT:
        return &dashDotDot;
    default:
        return nullptr;
    }
}

bool dashOn(const DashPattern* pattern, int step) {
    if (!pattern)
        return true;
    int period = 0;
    for (int i = 0; i < pattern->count; ++i)
        period += pattern->runs[i];
    int at = step % period;
    for (int i = 0; i < pattern->count; ++i) {
        if (at < pattern->runs[i])
            return i % 2 == 0;
        at -= pattern->runs[i];
    }
    return true;
}

void plot(QPainter* p, int x, int y, const QColor& c) {
    fillSnapped(*p, QRect(x, y, 1, 1), c);
}

// Bresenham's line from (x0, y0) towards (x1, y1), without the end point.
void thinLine(const DC& dc, QPainter* p, const GdiObject& pen, int x0, int y0, int x1, int y1) {
    const QColor colour = toQColor(pen.color);
    const DashPattern* pattern = dashPattern(pen.style);
    if (!pattern && (y0 == y1 || x0 == x1)) {
        if (y0 == y1 && x0 != x1)
            fillSnapped(*p, x0 < x1 ? QRect(x0, y0, x1 - x0, 1) : QRect(x1 + 1, y0, x0 - x1, 1),
                        colour);
        else if (x0 == x1 && y0 != y1)
            fillSnapped(*p, y0 < y1 ? QRect(x0, y0, 1, y1 - y0) : QRect(x0, y1 + 1, 1, y0 - y1),
                        colour);
        return;
    }
    const QColor gap = toQColor(dc.bkColor);
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    for (int step = 0; x != x1 || y != y1; ++step) {
        if (dashOn(pattern, step))
            plot(p, x, y, colour);
        else if (dc.bkMode == OPAQUE)
            plot(p, x, y, gap);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

DWORD MoveTo(HDC hdc, int nXPos, int nYPos) {
    DC* dc = dcFromHandle(hdc);
    if (!dc)
        return 0;
    const POINT old = dc->position;
    dc->position = {nXPos, nYPos};
    return DWORD(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, int nXEnd, int nYEnd) {
    DC* dc = dcFromHandle(hdc);
    if (!dc)
        return FALSE;
    const POINT from = dc->position;
    dc->position = {nXEnd, nYEnd};
    const GdiObject* pen = objectFromHandle(dc->pen, GdiObject::Kind::Pen);
    if (!pen || pen->style == PS_NULL)
        return TRUE;
    QPainter* p = dc->target();
    if (!p)
        return TRUE;
    if (pen->width <= 1) {
        thinLine(*dc, p, *pen, from.x, from.y, nXEnd, nYEnd);
    } else {
        QPen wide(toQColor(pen->color), pen->width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p->save();
        p->setPen(wide);
        p->drawLine(QPoint(from.x, from.y), QPoint(nXEnd, nYEnd));
        p->restore();
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    DC* dc = dcFromHandle(hdc);
    if (!dc)
        return FALSE;
    QPainter* p = dc->target();
    if (!p)
        return TRUE;
    const int left = qMin(nLeftRect, nRightRect), right = qMax(nLeftRect, nRightRect);
    const int top = qMin(nTopRect, nBottomRect), bottom = qMax(nTopRect, nBottomRect);
    const GdiObject* pen = objectFromHandle(dc->pen, GdiObject::Kind::Pen);
    QColor fill;
    const bool filled = brushColor(dc->brush, &fill);
    // The figure covers left to right - 1 and top to bottom - 1; without a pen
    // the original fills one pixel less in each direction.
    if (!pen || pen->style == PS_NULL) {
        if (filled)
            p->fillRect(QRect(left, top, right - left - 1, bottom - top - 1), fill);
        return TRUE;
    }
    const int w = pen->width;
    if (filled)
        p->fillRect(QRect(left + w, top + w, right - left - 2 * w, bottom - top - 2 * w), fill);
    const QColor edge = toQColor(pen->color);
    const int width = right - left, height = bottom - top;
    fillSnapped(*p, QRect(left, top, width, qMin(w, height)), edge);
    fillSnapped(*p, QRect(left, bottom - w, width, qMin(w, height)), edge);
    fillSnapped(*p, QRect(left, top, qMin(w, width), height), edge);
    fillSnapped(*p, QRect(right - w, top, qMin(w, width), height), edge);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    DC* dc = dcFromHandle(hdc);
    QColor colour;
    if (!dc || !lprc || !brushColor(hbr, &colour))
        return 0;
    if (QPainter* p = dc->target())
        if (lprc->right > lprc->left && lprc->bottom > lprc->top)
            p->fillRect(
                QRect(lprc->left, lprc->top, lprc->right - lprc->left, lprc->bottom - lprc->top),
                colour);
    return 1;
}

COLORREF SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref) {
    DC* dc = dcFromHandle(hdc);
    QPainter* p = dc ? dc->target() : nullptr;
    if (!p)
        return CLR_INVALID;
    plot(p, nXPos, nYPos, toQColor(clrref));
    return clrref & 0xFFFFFF;
}

namespace {

// The image a DC draws into, when it draws into one.
const QImage* surface(const DC& dc) {
    if (dc.kind == DC::Kind::Memory)
        return bitmapImage(dc.bitmap);
    if (dc.kind == DC::Kind::Window)
        return &dc.scratch;
    return nullptr;
}

} // namespace

COLORREF GetPixel(HDC hdc, int nXPos, int nYPos) {
    const DC* dc = dcFromHandle(hdc);
    const QImage* image = dc ? surface(*dc) : nullptr;
    if (!image || !image->valid(nXPos, nYPos))
        return CLR_INVALID;
    return fromQColor(QColor(image->pixel(nXPos, nYPos)));
}

BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc,
            int nYSrc, DWORD dwRop) {
    DC* dest = dcFromHandle(hdcDest);
    const DC* src = dcFromHandle(hdcSrc);
    const QImage* image = src ? surface(*src) : nullptr;
    if (!dest || !image || dwRop != SRCCOPY)
        return FALSE;
    if (QPainter* p = dest->target())
        p->drawImage(QPoint(nXDest, nYDest), image->copy(nXSrc, nYSrc, nWidth, nHeight));
    return TRUE;
}
