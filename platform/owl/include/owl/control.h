// A control: a child window of a predefined (or custom) control class, made
// either by Create at a position of its own or from a dialog template's
// control of the same id.
#pragma once

#include "owl/window.h"

class TControl : public TWindow {
public:
    TControl(TWindowsObject* AParent, int AnId, LPCSTR ATitle, int X, int Y, int W, int H,
             TModule* AModule = nullptr);
    // The control of the parent dialog's template with this id.
    TControl(TWindowsObject* AParent, int ResourceId, TModule* AModule = nullptr);

    BOOL Create() override;
    // A control's class is the system's; it is never registered here.
    LPSTR GetClassName() override = 0;

    // Sends a message to the control's window.
    LRESULT SendMessageToControl(UINT msg, WPARAM wParam, LPARAM lParam);
};
typedef TControl* PTControl;
