#include "dc.h"

#include "gdi_internal.h"
#include "handles.h"
#include "objects.h"

#include <QGuiApplication>
#include <QScreen>

namespace plmr::gdi {

namespace {

HandleTable<DC>& dcs() {
    static HandleTable<DC> table;
    return table;
}

void holdObject(HGDIOBJ handle, int delta) {
    if (GdiObject* o = objectFromHandle(handle))
        o->selections += delta;
}

void beginOn(DC& dc, QImage& image) {
    dc.ownPainter = std::make_unique<QPainter>(&image);
    dc.ownPainter->setRenderHint(QPainter::Antialiasing, false);
    dc.ownPainter->setRenderHint(QPainter::TextAntialiasing, false);
}

} // namespace

DC::~DC() {
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
}

QPainter* DC::target() const {
    if (device)
        return device->painter();
    if (ownPainter)
        return ownPainter.get();
    return painter;
}

QFont DC::currentFont() const {
    if (device && font == stockObject(DEVICE_DEFAULT_FONT))
        return gdiFont(device->defaultFont());
    if (const GdiObject* f = objectFromHandle(font, GdiObject::Kind::Font))
        return f->font;
    return gdiFont(systemFont());
}

DC* dcFromHandle(HDC hdc) {
    return dcs().lookup(hdc);
}

HDC addDC(std::unique_ptr<DC> dc) {
    return dcs().add(std::move(dc));
}

void selectDefaults(DC& dc) {
    dc.pen = stockObject(BLACK_PEN);
    dc.brush = stockObject(WHITE_BRUSH);
    dc.font = stockObject(dc.kind == DC::Kind::Printer ? DEVICE_DEFAULT_FONT : SYSTEM_FONT);
    holdObject(dc.pen, 1);
    holdObject(dc.brush, 1);
    holdObject(dc.font, 1);
}

void removeDC(HDC hdc) {
    std::unique_ptr<DC> dc = dcs().remove(hdc);
    if (!dc)
        return;
    holdObject(dc->pen, -1);
    holdObject(dc->brush, -1);
    holdObject(dc->font, -1);
    holdObject(dc->bitmap, -1);
    if (dc->ownPainter && dc->ownPainter->isActive())
        dc->ownPainter->end();
    if (dc->ownBitmap)
        destroyObject(dc->ownBitmap);
    const HINSTANCE driver = dc->driver;
    dc.reset(); // the device goes before its driver's code is unloaded
    if (driver)
        FreeLibrary(driver);
}

HDC beginPaintDC(QPainter& painter, HWND hwnd) {
    auto dc = std::make_unique<DC>();
    dc->kind = DC::Kind::Paint;
    dc->hwnd = hwnd;
    dc->painter = &painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    selectDefaults(*dc);
    return addDC(std::move(dc));
}

void endPaintDC(HDC hdc) {
    DC* dc = dcFromHandle(hdc);
    if (!dc || dc->kind != DC::Kind::Paint)
        return;
    dc->painter->restore();
    removeDC(hdc);
}

HDC createWindowDC(HWND hwnd, int width, int height) {
    auto dc = std::make_unique<DC>();
    dc->kind = DC::Kind::Window;
    dc->hwnd = hwnd;
    dc->scratch = QImage(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    dc->scratch.fill(Qt::white);
    beginOn(*dc, dc->scratch);
    selectDefaults(*dc);
    return addDC(std::move(dc));
}

bool releaseWindowDC(HWND hwnd, HDC hdc) {
    DC* dc = dcFromHandle(hdc);
    if (!dc || dc->kind != DC::Kind::Window || dc->created || dc->hwnd != hwnd)
        return false;
    removeDC(hdc);
    return true;
}

HWND windowOfDC(HDC hdc) {
    const DC* dc = dcFromHandle(hdc);
    return dc ? dc->hwnd : 0;
}

} // namespace plmr::gdi

using namespace plmr::gdi;

HDC CreateCompatibleDC(HDC hdc) {
    // A null DC asks for one compatible with the screen.
    if (hdc != 0 && !dcFromHandle(hdc))
        return 0;
    auto dc = std::make_unique<DC>();
    dc->kind = DC::Kind::Memory;
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::black);
    dc->ownBitmap = createBitmap(pixel);
    GdiObject* own = objectFromHandle(dc->ownBitmap);
    if (!own)
        return 0;
    own->stock = true; // DeleteObject leaves it alone; it goes with its DC
    own->selections = 1;
    dc->bitmap = dc->ownBitmap;
    beginOn(*dc, own->image);
    selectDefaults(*dc);
    return addDC(std::move(dc));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
    if (!dcFromHandle(hdc) || nWidth <= 0 || nHeight <= 0 || nWidth > 16384 || nHeight > 16384)
        return 0;
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return createBitmap(image);
}

BOOL DeleteDC(HDC hdc) {
    DC* dc = dcFromHandle(hdc);
    // Paint and window DCs are given back with EndPaint and ReleaseDC.
    if (!dc || dc->kind == DC::Kind::Paint || (dc->kind == DC::Kind::Window && !dc->created))
        return FALSE;
    removeDC(hdc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    DC* dc = dcFromHandle(hdc);
    GdiObject* o = objectFromHandle(hgdiobj);
    if (!dc || !o)
        return 0;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case GdiObject::Kind::Pen:
        slot = &dc->pen;
        break;
    case GdiObject::Kind::Brush:
        slot = &dc->brush;
        break;
    case GdiObject::Kind::Font:
        slot = &dc->font;
        break;
    case GdiObject::Kind::Bitmap: {
        // Only a memory DC takes a bitmap, and a bitmap sits in one DC at a time.
        if (dc->kind != DC::Kind::Memory)
            return 0;
        if (hgdiobj == dc->bitmap)
            return hgdiobj;
        if (o->selections > 0)
            return 0;
        if (o->stock && hgdiobj != dc->ownBitmap)
            return 0;
        const HBITMAP previous = dc->bitmap;
        dc->ownPainter.reset();
        beginOn(*dc, o->image);
        o->selections += 1;
        if (GdiObject* old = objectFromHandle(previous))
            old->selections -= 1;
        dc->bitmap = hgdiobj;
        return previous;
    }
    }
    const HGDIOBJ previous = *slot;
    *slot = hgdiobj;
    o->selections += 1;
    if (GdiObject* old = objectFromHandle(previous))
        old->selections -= 1;
    return previous;
}

int GetDeviceCaps(HDC hdc, int iCapability) {
    const DC* dc = dcFromHandle(hdc);
    if (!dc)
        return 0;
    int dpi = 96;
    QSize size(640, 480);
    if (dc->device) {
        dpi = dc->device->resolution();
        const RECT area = dc->device->printableArea();
        size = QSize(area.right - area.left, area.bottom - area.top);
    } else if (dc->kind == DC::Kind::Memory) {
        const QImage* image = bitmapImage(dc->bitmap);
        size = image ? image->size() : QSize(1, 1);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = screen->size();
    }
    switch (iCapability) {
    case HORZRES:
        return size.width();
    case VERTRES:
        return size.height();
    case HORZSIZE:
        return size.width() * 254 / (dpi * 10);
    case VERTSIZE:
        return size.height() * 254 / (dpi * 10);
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case BITSPIXEL:
        return dc->device ? 1 : 24;
    case PLANES:
        return 1;
    default:
        return 0;
    }
}
