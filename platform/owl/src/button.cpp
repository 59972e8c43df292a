#include "owl/button.h"

TButton::TButton(TWindowsObject* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H,
                 BOOL IsDefault, TModule* AModule)
    : TControl(AParent, AnId, AText, X, Y, W, H, AModule) {
    Attr.Style =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (IsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

TButton::TButton(TWindowsObject* AParent, int ResourceId, TModule* AModule)
    : TControl(AParent, ResourceId, AModule) {}

LPSTR TButton::GetClassName() {
    return const_cast<LPSTR>("BUTTON");
}
