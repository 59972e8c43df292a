#include "owl/static.h"

TStatic::TStatic(TWindowsObject* AParent, int AnId, LPCSTR ATitle, int X, int Y, int W, int H,
                 WORD ATextLen, TModule* AModule)
    : TControl(AParent, AnId, ATitle, X, Y, W, H, AModule), TextLen(ATextLen) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
}

TStatic::TStatic(TWindowsObject* AParent, int ResourceId, WORD ATextLen, TModule* AModule)
    : TControl(AParent, ResourceId, AModule), TextLen(ATextLen) {}

LPSTR TStatic::GetClassName() {
    return const_cast<LPSTR>("STATIC");
}

int TStatic::GetText(LPSTR ATextString, int MaxChars) {
    if (!ATextString || MaxChars <= 0)
        return 0;
    if (!HWindow) {
        ATextString[0] = '\0';
        return 0;
    }
    return GetWindowText(HWindow, ATextString, MaxChars);
}

int TStatic::GetTextLen() {
    return HWindow ? GetWindowTextLength(HWindow) : 0;
}

void TStatic::SetText(LPCSTR ATextString) {
    if (HWindow)
        SetWindowText(HWindow, ATextString ? ATextString : "");
}

void TStatic::Clear() {
    SetText("");
}
