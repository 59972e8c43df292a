#include "objects.h"

#include "gdi_internal.h"
#include "handles.h"

#include <QFontMetrics>

#include <array>

namespace plmr::gdi {

namespace {

HandleTable<GdiObject>& objects() {
    static HandleTable<GdiObject> table;
    return table;
}

HGDIOBJ addObject(GdiObject object) {
    return objects().add(std::make_unique<GdiObject>(std::move(object)));
}

GdiObject pen(int style, int width, COLORREF color) {
    GdiObject o;
    o.kind = GdiObject::Kind::Pen;
    o.style = style;
    o.width = width < 1 ? 1 : width;
    o.color = color & 0xFFFFFF;
    return o;
}

GdiObject brush(int style, COLORREF color) {
    GdiObject o;
    o.kind = GdiObject::Kind::Brush;
    o.style = style;
    o.color = color & 0xFFFFFF;
    return o;
}

GdiObject font(const QFont& f) {
    GdiObject o;
    o.kind = GdiObject::Kind::Font;
    o.font = gdiFont(f);
    return o;
}

QFont fixedFont() {
    QFont f;
    f.setFamilies({"Liberation Mono", "DejaVu Sans Mono"});
    f.setPixelSize(13);
    f.setFixedPitch(true);
    return f;
}

GdiObject makeStock(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return brush(BS_NULL, 0);
    case WHITE_PEN:
        return pen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN:
        return pen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN:
        return pen(PS_NULL, 1, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return font(fixedFont());
    default:
        return font(systemFont());
    }
}

bool isStockIndex(int index) {
    return (index >= WHITE_BRUSH && index <= NULL_PEN) ||
           (index >= OEM_FIXED_FONT && index <= DEVICE_DEFAULT_FONT) || index == SYSTEM_FIXED_FONT;
}

} // namespace

QFont gdiFont(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

QFont systemFont() {
    // 14 pixels gives DejaVu Sans a cell 16 pixels high, the height of the
    // original's System font at 96 dpi; dialog units take their width from
    // this font's letters (dialog.cpp).
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    f.setWeight(QFont::Normal);
    return f;
}

GdiObject* objectFromHandle(HGDIOBJ handle) {
    return objects().lookup(handle);
}

GdiObject* objectFromHandle(HGDIOBJ handle, GdiObject::Kind kind) {
    GdiObject* o = objects().lookup(handle);
    return o && o->kind == kind ? o : nullptr;
}

void destroyObject(HGDIOBJ handle) {
    objects().remove(handle);
}

HGDIOBJ stockObject(int index) {
    static std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 1> stock{};
    if (index < 0 || index > SYSTEM_FIXED_FONT || !isStockIndex(index))
        return 0;
    if (stock[index] == 0) {
        GdiObject o = makeStock(index);
        o.stock = true;
        stock[index] = addObject(std::move(o));
    }
    return stock[index];
}

QColor toQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF fromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

bool brushColor(HBRUSH handle, QColor* out) {
    // A class background or FillRect may name a system colour as its index + 1;
    // handles start at 32, so the two never meet.
    if (handle >= 1 && handle <= COLOR_BTNHIGHLIGHT + 1) {
        *out = sysColor(handle - 1);
        return true;
    }
    const GdiObject* b = objectFromHandle(handle, GdiObject::Kind::Brush);
    if (!b || b->style == BS_NULL)
        return false;
    *out = toQColor(b->color);
    return true;
}

HBITMAP createBitmap(const QImage& image) {
    GdiObject o;
    o.kind = GdiObject::Kind::Bitmap;
    o.image = image.convertToFormat(QImage::Format_RGB32);
    return addObject(std::move(o));
}

const QImage* bitmapImage(HBITMAP bitmap) {
    const GdiObject* o = objectFromHandle(bitmap, GdiObject::Kind::Bitmap);
    return o ? &o->image : nullptr;
}

HFONT createFontObject(const QFont& f) {
    return addObject(font(f));
}

} // namespace plmr::gdi

using namespace plmr::gdi;

HGDIOBJ GetStockObject(int fnObject) {
    return stockObject(fnObject);
}

int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void* lpvObject) {
    const GdiObject* o = objectFromHandle(hgdiobj, GdiObject::Kind::Bitmap);
    if (!o)
        return 0;
    if (!lpvObject)
        return int(sizeof(BITMAP));
    if (cbBuffer < int(sizeof(BITMAP)))
        return 0;
    // Bitmaps are kept as 32-bit RGB, one plane.
    BITMAP bm{};
    bm.bmWidth = o->image.width();
    bm.bmHeight = o->image.height();
    bm.bmWidthBytes = int(o->image.bytesPerLine());
    bm.bmPlanes = 1;
    bm.bmBitsPixel = BYTE(o->image.depth());
    *static_cast<BITMAP*>(lpvObject) = bm;
    return int(sizeof(BITMAP));
}

HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF clrref) {
    if (fnPenStyle < PS_SOLID || fnPenStyle > PS_INSIDEFRAME)
        return 0;
    return addObject(pen(fnPenStyle, nWidth, clrref));
}

HBRUSH CreateSolidBrush(COLORREF clrref) {
    return addObject(brush(BS_SOLID, clrref));
}

HFONT CreateFont(int nHeight, int nWidth, int, int, int fnWeight, BYTE fbItalic, BYTE fbUnderline,
                 BYTE fbStrikeOut, BYTE, BYTE, BYTE, BYTE, BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    const QString face = lpszFace ? QString::fromLatin1(lpszFace) : QString();
    QFont f;
    const bool fixed = (fbPitchAndFamily & 0x03) == 1 || (fbPitchAndFamily & 0xF0) == FF_MODERN;
    if (face.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
        (face.isEmpty() && fixed))
        f.setFamilies({"Liberation Mono", "DejaVu Sans Mono"});
    else if (face.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        f.setFamilies({"Liberation Serif", "DejaVu Serif"});
    else if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        f.setFamilies({"Liberation Sans", "DejaVu Sans"});
    else
        f.setFamilies({face.isEmpty() ? QStringLiteral("DejaVu Sans") : face, "DejaVu Sans"});
    // A negative height is the character height (Qt's pixel size); a
    // positive one is the cell height, internal leading included.
    if (nHeight < 0) {
        f.setPixelSize(-nHeight);
    } else if (nHeight > 0) {
        // The largest size whose cell fits.
        for (int size = nHeight; size >= 1; --size) {
            f.setPixelSize(size);
            const QFontMetrics m(f);
            if (m.ascent() + m.descent() <= nHeight)
                break;
        }
    } else {
        f.setPixelSize(14);
    }
    if (nWidth > 0)
        f.setStretch(QFont::Unstretched);
    if (fnWeight > 0)
        f.setWeight(QFont::Weight(qBound(100, fnWeight, 900)));
    f.setItalic(fbItalic != 0);
    f.setUnderline(fbUnderline != 0);
    f.setStrikeOut(fbStrikeOut != 0);
    return addObject(font(f));
}

BOOL DeleteObject(HGDIOBJ hgdiobj) {
    GdiObject* o = objectFromHandle(hgdiobj);
    if (!o)
        return FALSE;
    if (o->stock)
        return TRUE;
    // The original leaves a DC with a dangling object; refusing keeps it sound.
    if (o->selections > 0)
        return FALSE;
    objects().remove(hgdiobj);
    return TRUE;
}
