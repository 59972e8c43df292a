// Menus: a model of items per HMENU, shown as a Qt menu bar.
#pragma once

#include "window.h"

class QMenu;
class QMenuBar;

namespace plmr::user {

struct MenuItem {
    UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED, ...
    UINT id = 0;
    std::string text;
    HMENU popup = 0;
};

struct Menu {
    std::vector<MenuItem> items;
};

Menu* menu(HMENU hmenu);
// Shows a change to the menu `changed` in the menu bars that contain it: its
// popup refilled in place (when it next opens, if it is closed), or the bar
// rebuilt when it is the bar's own menu.
void menusChanged(HMENU changed);
// Refills a popup of a bar whose menu changed while it was closed; a popup
// does so itself as it opens.
void bringUpToDate(QMenu* popup);
// Frees a bar its window no longer shows: at once, or, while an item or popup
// of it is telling its window, once that is done (a loop run meanwhile, a
// modal dialog's, must not free it).
void disposeMenuBar(QMenuBar* bar);

} // namespace plmr::user
