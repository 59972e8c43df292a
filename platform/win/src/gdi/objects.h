// GDI objects (pens, brushes, fonts, bitmaps) in one handle table, and the
// stock objects the original hands out.
#pragma once

#include <windows.h>

#include <QFont>
#include <QImage>

namespace plmr::gdi {

struct GdiObject {
    enum class Kind { Pen, Brush, Font, Bitmap };

    Kind kind = Kind::Pen;
    bool stock = false;
    int selections = 0; // how many DCs hold it selected
    int style = 0;      // PS_xxx for a pen, BS_xxx for a brush
    int width = 1;      // pen width in pixels
    COLORREF color = 0;
    QFont font;
    QImage image;
};

// Null for 0, a stale handle or a handle of another kind.
GdiObject* objectFromHandle(HGDIOBJ handle);
GdiObject* objectFromHandle(HGDIOBJ handle, GdiObject::Kind kind);
HGDIOBJ stockObject(int index);
// Frees an object whatever it is (for objects a DC owns itself).
void destroyObject(HGDIOBJ handle);

// Qt paints text without antialiasing, as the original did, so that
// rendered text is the same on every run.
QFont gdiFont(QFont font);

} // namespace plmr::gdi
