// A push button (class "BUTTON").
#pragma once

#include "owl/control.h"

class TButton : public TControl {
public:
    TButton(TWindowsObject* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H,
            BOOL IsDefault, TModule* AModule = nullptr);
    TButton(TWindowsObject* AParent, int ResourceId, TModule* AModule = nullptr);

    LPSTR GetClassName() override;
};
typedef TButton* PTButton;
