#include "windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace plmr::help {

namespace {

// $XDG_CONFIG_HOME/pelmora/help.ini, beside the platform's win.ini.
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("pelmora"),
                     QStringLiteral("help"));
}

const QString GeometryKey = QStringLiteral("viewer/geometry");

} // namespace

QRect centredIn(const QRect& available, const QSize& preferred) {
    const QSize size(std::min(preferred.width(), available.width() * 9 / 10),
                     std::min(preferred.height(), available.height() * 9 / 10));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    return r;
}

void restorePlacement(QWidget& window, const QSize& preferred) {
    // Qt's restore brings a geometry that lies off the screen back onto it.
    const QByteArray saved = settings().value(GeometryKey).toByteArray();
    if (!saved.isEmpty() && window.restoreGeometry(saved))
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(centredIn(screen->availableGeometry(), preferred));
    else
        window.resize(preferred);
}

void savePlacement(const QWidget& window) {
    QSettings s = settings();
    s.setValue(GeometryKey, window.saveGeometry());
}

} // namespace plmr::help
