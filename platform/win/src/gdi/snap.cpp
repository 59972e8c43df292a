#include "gdi_internal.h"

#include <QPainter>

namespace plmr::gdi {

void fillSnapped(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty())
        return;
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    if (smooth)
        painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, colour);
    if (smooth)
        painter.setRenderHint(QPainter::Antialiasing, true);
}

void frameSnapped(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty())
        return;
    const int w = rect.width(), h = rect.height();
    fillSnapped(painter, QRect(rect.left(), rect.top(), w, 1), colour);
    fillSnapped(painter, QRect(rect.left(), rect.bottom(), w, 1), colour);
    fillSnapped(painter, QRect(rect.left(), rect.top(), 1, h), colour);
    fillSnapped(painter, QRect(rect.right(), rect.top(), 1, h), colour);
}

} // namespace plmr::gdi
