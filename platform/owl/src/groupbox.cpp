#include "owl/groupbox.h"

TGroupBox::TGroupBox(TWindowsObject* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H,
                     TModule* AModule)
    : TControl(AParent, AnId, AText, X, Y, W, H, AModule) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
}

TGroupBox::TGroupBox(TWindowsObject* AParent, int ResourceId, TModule* AModule)
    : TControl(AParent, ResourceId, AModule) {}

LPSTR TGroupBox::GetClassName() {
    return const_cast<LPSTR>("BUTTON");
}

void TGroupBox::SelectionChanged(int ControlId) {
    if (NotifyParent && Parent && Parent->HWindow)
        SendMessage(Parent->HWindow, WM_COMMAND, WPARAM(Attr.Id), MAKELPARAM(HWindow, ControlId));
}
