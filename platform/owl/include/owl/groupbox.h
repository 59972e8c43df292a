// A group box (class "BUTTON", BS_GROUPBOX) that reports the selections of
// the radio buttons grouped under it to its parent.
#pragma once

#include "owl/control.h"

class TGroupBox : public TControl {
public:
    TGroupBox(TWindowsObject* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H,
              TModule* AModule = nullptr);
    TGroupBox(TWindowsObject* AParent, int ResourceId, TModule* AModule = nullptr);

    LPSTR GetClassName() override;

    // A button of the group is checked after a click: tells the parent with
    // WM_COMMAND from the group box's id, lParam = MAKELONG(group box window,
    // ControlId), when NotifyParent is set.
    virtual void SelectionChanged(int ControlId);

    BOOL NotifyParent = TRUE;
};
typedef TGroupBox* PTGroupBox;
