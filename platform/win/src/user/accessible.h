// What assistive tools are told about windows, through Qt's accessibility. What a window
// that draws itself is to them (its kind and name) is in plmr_internal/accessible.h.
#pragma once

#include <plmr_internal/accessible.h>

#include <string>

class QString;

namespace plmr::user {

struct Window;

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
