// The system keys and system menus of windows.
#pragma once

#include "win/windef.h"

namespace plmr::user {

// Gives every window the keys of the original's message loop and default
// window procedures, before any other filter of keys; called whenever a
// window is made.
void installSystemKeys();

// Opens the system menu of a top-level window below its top-left corner and
// sends the command chosen, as Alt+Space does.
void showSystemMenu(HWND hwnd);

// Move and Size of a top-level window's system menu: the window manager's
// move or resize, where there is one to ask.
struct Window;
void moveOrSizeByUser(Window& w, bool move);

// The MDI client among a frame's children, or 0.
HWND mdiClientOf(HWND frame);

} // namespace plmr::user
