// Where the viewer's window opens: where the user last left it, or at its
// preferred size in the middle of the screen; wholly on the screen either way.
#pragma once

#include <QRect>

class QWidget;

namespace plmr::help {

// A rectangle of the preferred size, no larger than nine tenths of the
// available area (the window manager's frame needs room too), in its middle.
QRect centredIn(const QRect& available, const QSize& preferred);

// Gives the window the geometry saved when it last closed, brought onto the
// screen if the screen has shrunk since, or else centres it at the preferred size.
void restorePlacement(QWidget& window, const QSize& preferred);
// Keeps the window's place in help.ini ($XDG_CONFIG_HOME/pelmora, else ~/.config/pelmora), as
// win.ini is kept: only a regular file is read or replaced, whole, never through a link; with
// no home or config folder there, no place is kept.
void savePlacement(const QWidget& window);

} // namespace plmr::help
