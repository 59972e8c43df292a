// What a custom control tells assistive tools about a window that draws itself.
#pragma once

#include <windows.h>

#include <string>

namespace plmr::user {

enum class AccessibleKind {
    Plain,      // what its place says: a frame, a dialog, or a pane named by its text
    PushButton, // a button named by its accessible name, else its text
    Picture,    // an image named likewise
    Decoration, // nothing: no item at all
};

void setAccessibleKind(HWND hwnd, AccessibleKind kind);
// The name assistive tools give the window in place of its text; empty: its text.
void setAccessibleName(HWND hwnd, const std::string& ansi);

} // namespace plmr::user
