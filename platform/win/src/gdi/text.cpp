// Text output and text metrics. The reference point of text is the top left
// corner of its cell; text arrives in the Windows ANSI code page.
#include "dc.h"
#include "gdi_internal.h"
#include "kernel/kernel_internal.h"
#include "objects.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>
#include <cstring>

namespace plmr::gdi {

namespace {

int screenResolution() {
    return 96;
}

// A colour keeps its red, green and blue only; the call returns the one it
// replaced.
COLORREF replaceColor(HDC hdc, COLORREF DC::*color, COLORREF clrref) {
    DC* dc = dcFromHandle(hdc);
    if (!dc)
        return CLR_INVALID;
    const COLORREF old = dc->*color;
    dc->*color = clrref & 0xFFFFFF;
    return old;
}

COLORREF colorOf(HDC hdc, COLORREF DC::*color) {
    const DC* dc = dcFromHandle(hdc);
    return dc ? dc->*color : CLR_INVALID;
}

// The ascent and descent of a font's cell. A printer's cell holds the whole
// height of its glyphs, rounded up to device pixels, so that a line printed
// inside the printable area stays inside it; the screen keeps Qt's rounding.
struct Cell {
    int ascent;
    int descent;
};

Cell cellOf(const DC& dc, const QFont& font, QPaintDevice* device = nullptr) {
    if (dc.device) {
        const QFontMetricsF fm(font);
        return {int(std::ceil(fm.ascent())), int(std::ceil(fm.descent()))};
    }
    const QFontMetrics fm = device ? QFontMetrics(font, device) : QFontMetrics(font);
    return {fm.ascent(), fm.descent()};
}

} // namespace

void fillTextMetrics(const DC& dc, TEXTMETRIC* tm) {
    *tm = TEXTMETRIC{};
    if (dc.device && dc.font == stockObject(DEVICE_DEFAULT_FONT) &&
        dc.device->defaultFontMetrics(tm))
        return;
    const QFont font = dc.currentFont();
    const QFontMetrics fm(font);
    const Cell cell = cellOf(dc, font);
    tm->tmAscent = cell.ascent;
    tm->tmDescent = cell.descent;
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    const int em = font.pixelSize() > 0 ? font.pixelSize() : tm->tmHeight;
    tm->tmInternalLeading = qMax(0, tm->tmHeight - em);
    tm->tmExternalLeading = qMax(0, fm.leading());
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = font.weight();
    tm->tmItalic = font.italic() ? 1 : 0;
    tm->tmUnderlined = font.underline() ? 1 : 0;
    tm->tmStruckOut = font.strikeOut() ? 1 : 0;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    const bool fixed = QFontInfo(font).fixedPitch();
    // Despite its name, TMPF_FIXED_PITCH set marks a variable-pitch font.
    tm->tmPitchAndFamily = fixed ? FF_MODERN : (FF_SWISS | TMPF_FIXED_PITCH);
    tm->tmCharSet = ANSI_CHARSET;
    const int dpi = dc.device ? dc.device->resolution() : screenResolution();
    tm->tmDigitizedAspectX = dpi;
    tm->tmDigitizedAspectY = dpi;
}

namespace {

// The width of a line of columns characters; every character of a
// fixed-pitch face is as wide as the widest one the program prints.
qreal lineWidth(const QFont& font, int columns) {
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const QChar c : QStringLiteral("W0\u00B0\u00B5\u00B7"))
        widest = qMax(widest, fm.horizontalAdvance(c));
    return widest * columns;
}

} // namespace

QFont Device::defaultFont() const {
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    f.setFixedPitch(true);
    const RECT area = printableArea();
    const int room = area.right - area.left;
    int size = qMax(1, (10 * resolution() + 36) / 72);
    f.setPixelSize(size);
    // A first guess from the width at ten points, then down to the size that fits.
    const qreal atTenPoints = lineWidth(f, DefaultFontColumns);
    if (room > 0 && atTenPoints > room) {
        size = qMax(1, int(size * room / atTenPoints));
        f.setPixelSize(size);
        while (size > 1 && lineWidth(f, DefaultFontColumns) > room)
            f.setPixelSize(--size);
    }
    return f;
}

} // namespace plmr::gdi

using namespace plmr::gdi;

namespace {

// A negative count takes the text up to its terminating zero.
int textLength(LPCSTR text, int count) {
    if (!text)
        return 0;
    return count < 0 ? int(std::strlen(text)) : count;
}

} // namespace

BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    DC* dc = dcFromHandle(hdc);
    if (!dc)
        return FALSE;
    const int length = textLength(lpszString, cbString);
    if (length == 0)
        return TRUE;
    if (dc->device)
        dc->device->textOut(nXStart, nYStart, std::string(lpszString, std::size_t(length)));
    QPainter* p = dc->target();
    if (!p)
        return TRUE;
    const QString text = plmr::kernel::fromAnsi(lpszString, length);
    const QFont font = dc->currentFont();
    const QFontMetrics fm(font, p->device());
    const Cell cell = plmr::gdi::cellOf(*dc, font, p->device());
    p->save();
    p->setFont(font);
    if (dc->bkMode == OPAQUE)
        p->fillRect(QRect(nXStart, nYStart, fm.horizontalAdvance(text), cell.ascent + cell.descent),
                    toQColor(dc->bkColor));
    p->setPen(toQColor(dc->textColor));
    p->drawText(QPoint(nXStart, nYStart + cell.ascent), text);
    p->restore();
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
    const DC* dc = dcFromHandle(hdc);
    if (!dc)
        return 0;
    const int length = textLength(lpszString, cbString);
    const QFontMetrics fm(dc->currentFont());
    const int width = fm.horizontalAdvance(plmr::kernel::fromAnsi(lpszString, length));
    TEXTMETRIC tm;
    fillTextMetrics(*dc, &tm);
    return DWORD(MAKELONG(width, tm.tmHeight));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm) {
    const DC* dc = dcFromHandle(hdc);
    if (!dc || !lptm)
        return FALSE;
    fillTextMetrics(*dc, lptm);
    return TRUE;
}

int SetBkMode(HDC hdc, int fnBkMode) {
    DC* dc = dcFromHandle(hdc);
    if (!dc || (fnBkMode != OPAQUE && fnBkMode != TRANSPARENT))
        return 0;
    const int old = dc->bkMode;
    dc->bkMode = fnBkMode;
    return old;
}

int GetBkMode(HDC hdc) {
    const DC* dc = dcFromHandle(hdc);
    return dc ? dc->bkMode : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF clrref) {
    return replaceColor(hdc, &DC::bkColor, clrref);
}

COLORREF GetBkColor(HDC hdc) {
    return colorOf(hdc, &DC::bkColor);
}

COLORREF SetTextColor(HDC hdc, COLORREF clrref) {
    return replaceColor(hdc, &DC::textColor, clrref);
}

COLORREF GetTextColor(HDC hdc) {
    return colorOf(hdc, &DC::textColor);
}
