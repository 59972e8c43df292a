// The hooks of USER: what a test may steer, in one table that is empty in the
// product, so USER behaves as it always does. Only the test library
// (platform/testing, linked by test programs alone) fills it, behind the
// functions of plmr_testing/user.h.
//
// The table is reached through plmr::hooks::user(), exported by the platform
// library as its other internals are: the test library links to the platform,
// never the reverse, so nothing that ships holds a function of plmr::testing.
#pragma once

#include <windows.h>

#include <QSize>

#include <functional>

namespace plmr::hooks {

struct User {
    // The screen size GetSystemMetrics reports, when not empty.
    QSize screenSize;
    // Run once, when the next modal dialog or message box has opened: with
    // the dialog's window, or 0 for a message box. The modal loop takes it.
    std::function<void(HWND)> nextModal;
    // When set, MessageBox shows nothing and returns what this returns;
    // firstButton is the id of the box's first button.
    std::function<int(HWND owner, const char* text, const char* caption, UINT style,
                      int firstButton)>
        messageBox;
};

User& user();

} // namespace plmr::hooks
