// Dialogs made from templates.
#pragma once

#include "window.h"

#include <QFont>

namespace plmr::user {

// The predefined dialog class, used when a template names no class.
constexpr const char* dialogClassName = "#32770";

struct DialogState {
    DLGPROC proc = nullptr;
    LPARAM msgResult = 0;
    LPARAM user = 0;
    int result = 0;
    bool ended = false;
    bool modal = false;
    QFont font;
    int baseUnitX = 0; // average character width of the dialog's font
    int baseUnitY = 0; // its height
};

// The dialog state of a dialog window; null for another window.
DialogState* dialogState(HWND hwnd);
// Makes the dialog manager see the keys typed in dialogs.
void installKeyFilter();

LPARAM dialogLong(const Window& w, int offset);
void setDialogLong(Window& w, int offset, LPARAM value);

// Handles Tab, Enter and Escape in a dialog as the original's dialog manager
// does; true when the key was the dialog's.
// focus is the window the key was meant for.
bool dialogKey(HWND dialog, HWND focus, int virtualKey, bool shift);

} // namespace plmr::user
