// The program's windows mix what GDI paints (class brushes, the program's own faces and
// outlines, the custom controls' grey) with what Qt's widgets draw. GDI's system colours are
// the original's classic scheme; were the widgets to follow a dark desktop palette, their light
// text would fall on those light faces. So the widgets take the system colours instead. The
// palette is given as the style's, not set on the application: a set palette is resolved anew
// for every widget made, while the style's is the base that every widget shares, and a desktop
// theme's palette gives way to it all the same.
#include "syscolours.h"

#include "gdi_link.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace plmr::user {

namespace {

class SystemColoursStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;
    void polish(QPalette& palette) override { palette = gdi::systemPalette(); }
};

} // namespace

void useSystemColours() {
    // The desktop's style (the proxy takes the style it wraps; the application's own is
    // deleted when it is replaced).
    QStyle* desktopStyle = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new SystemColoursStyle(desktopStyle));
}

} // namespace plmr::user
