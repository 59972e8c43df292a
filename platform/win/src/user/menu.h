// Menus: a model of items per HMENU, shown as a Qt menu bar.
#pragma once

#include "window.h"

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
// Shows the changes of any menu in the menu bars that contain it.
void menusChanged();
// True while an item or popup of the bar is telling its window: that bar must
// outlive the call.
bool menuBarBusy(const QMenuBar* bar);
// Keeps a busy bar that its window no longer shows until its item is done
// telling the window; a loop run meanwhile (a modal dialog's) must not free it.
void retireMenuBar(QMenuBar* bar);

} // namespace plmr::user
