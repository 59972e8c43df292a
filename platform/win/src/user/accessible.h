// What assistive tools are told about windows, through Qt's accessibility.
#pragma once

#include "win/windef.h"

#include <string>

class QString;

namespace plmr::user {

struct Window;

// What a window that draws itself is to assistive tools.
enum class AccessibleKind {
    Plain,      // what its place says: a frame, a dialog, or a pane named by its text
    PushButton, // a button named by its accessible name, else its text
    Picture,    // an image named likewise
    Decoration, // nothing: no item at all
};

void setAccessibleKind(HWND hwnd, AccessibleKind kind);
// The name assistive tools give the window in place of its text; empty: its text.
void setAccessibleName(HWND hwnd, const std::string& ansi);

// Makes Qt's accessibility see windows through the interfaces below, once
// the application exists.
void installAccessibility();
// Tells assistive tools that the window's name changed with its text.
void accessibleTextChanged(Window& w);
// An EDIT is named by the text of the STATIC just before it among its
// parent's children, as the accessibility of later Windows names it.
QString accessibleLabelFor(const Window& edit);
// Names again the EDIT just after the STATIC whose text changed.
void nameFieldAfter(const Window& label);

} // namespace plmr::user
