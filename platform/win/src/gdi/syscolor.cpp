// The system colours of the original's default colour scheme, and the palette
// Qt's widgets draw with, made from them.
#include "gdi_internal.h"

#include <QPalette>

#include <array>

namespace plmr::gdi {

QColor sysColor(int index) {
    static const std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> scheme = {
        RGB(192, 192, 192), // COLOR_SCROLLBAR
        RGB(128, 128, 128), // COLOR_BACKGROUND
        RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
        RGB(255, 255, 255), // COLOR_INACTIVECAPTION
        RGB(255, 255, 255), // COLOR_MENU
        RGB(255, 255, 255), // COLOR_WINDOW
        RGB(0, 0, 0),       // COLOR_WINDOWFRAME
        RGB(0, 0, 0),       // COLOR_MENUTEXT
        RGB(0, 0, 0),       // COLOR_WINDOWTEXT
        RGB(255, 255, 255), // COLOR_CAPTIONTEXT
        RGB(192, 192, 192), // COLOR_ACTIVEBORDER
        RGB(192, 192, 192), // COLOR_INACTIVEBORDER
        RGB(255, 255, 255), // COLOR_APPWORKSPACE
        RGB(0, 0, 128),     // COLOR_HIGHLIGHT
        RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192), // COLOR_BTNFACE
        RGB(128, 128, 128), // COLOR_BTNSHADOW
        RGB(128, 128, 128), // COLOR_GRAYTEXT
        RGB(0, 0, 0),       // COLOR_BTNTEXT
        RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    };
    if (index < 0 || index >= int(scheme.size()))
        return QColor(0, 0, 0);
    return toQColor(scheme[std::size_t(index)]);
}

QPalette systemPalette() {
    const auto mix = [](const QColor& a, const QColor& b) {
        return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                      (a.blue() + b.blue()) / 2);
    };
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, sysColor(COLOR_WINDOW));
        palette.setColor(group, QPalette::WindowText, sysColor(COLOR_WINDOWTEXT));
        palette.setColor(group, QPalette::Base, sysColor(COLOR_WINDOW));
        palette.setColor(group, QPalette::AlternateBase, sysColor(COLOR_BTNFACE));
        palette.setColor(group, QPalette::Text, sysColor(COLOR_WINDOWTEXT));
        palette.setColor(group, QPalette::PlaceholderText, sysColor(COLOR_GRAYTEXT));
        palette.setColor(group, QPalette::Button, sysColor(COLOR_BTNFACE));
        palette.setColor(group, QPalette::ButtonText, sysColor(COLOR_BTNTEXT));
        palette.setColor(group, QPalette::BrightText, sysColor(COLOR_BTNHIGHLIGHT));
        palette.setColor(group, QPalette::Light, sysColor(COLOR_BTNHIGHLIGHT));
        palette.setColor(group, QPalette::Midlight,
                         mix(sysColor(COLOR_BTNHIGHLIGHT), sysColor(COLOR_BTNFACE)));
        palette.setColor(group, QPalette::Mid,
                         mix(sysColor(COLOR_BTNFACE), sysColor(COLOR_BTNSHADOW)));
        palette.setColor(group, QPalette::Dark, sysColor(COLOR_BTNSHADOW));
        palette.setColor(group, QPalette::Shadow, sysColor(COLOR_WINDOWFRAME));
        palette.setColor(group, QPalette::Highlight, sysColor(COLOR_HIGHLIGHT));
        palette.setColor(group, QPalette::HighlightedText, sysColor(COLOR_HIGHLIGHTTEXT));
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        palette.setColor(group, QPalette::ToolTipText, sysColor(COLOR_WINDOWTEXT));
        palette.setColor(group, QPalette::Link, QColor(0, 0, 255));
        palette.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
    }
    // Disabled: the same faces, grey text.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        if (r != QPalette::NoRole)
            palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, r, sysColor(COLOR_GRAYTEXT));
    return palette;
}

} // namespace plmr::gdi

DWORD GetSysColor(int nDisplayElement) {
    return plmr::gdi::fromQColor(plmr::gdi::sysColor(nDisplayElement));
}
