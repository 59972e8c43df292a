// The keyboard in menus where Qt's own handling differs from the original's.
#pragma once

#include "window.h"

class QMenu;

namespace plmr::user {

// A letter that several items of menu share moves the highlight to the next of them, popups
// included, without opening or choosing; Enter then chooses. Qt would open a popup at once.
void shareMenuLetters(QMenu& menu);

// F10: the window's menu bar opens at its first menu, as Alt and that menu's letter open it.
void openMenuBar(Window& w);

} // namespace plmr::user
