#include "owl/control.h"

#include "owl/module.h"

TControl::TControl(TWindowsObject* AParent, int AnId, LPCSTR ATitle, int X, int Y, int W, int H,
                   TModule* AModule)
    : TWindow(AParent, ATitle, AModule) {
    SetFlags(WB_MDICHILD, FALSE);
    SetFlags(WB_PREDEFINEDCLASS, TRUE);
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    Attr.X = X;
    Attr.Y = Y;
    Attr.W = W;
    Attr.H = H;
    Attr.Id = AnId;
}

TControl::TControl(TWindowsObject* AParent, int ResourceId, TModule* AModule)
    : TWindow(AParent, nullptr, AModule) {
    SetFlags(WB_MDICHILD, FALSE);
    SetFlags(WB_PREDEFINEDCLASS | WB_FROMRESOURCE, TRUE);
    Attr.Style = 0;
    Attr.Id = ResourceId;
}

BOOL TControl::Create() {
    if (HWindow)
        return TRUE;
    if (!Parent || !Parent->HWindow)
        return FALSE;
    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    HWND hwnd =
        CreateWindowEx(Attr.ExStyle, GetClassName(), Title, Attr.Style, Attr.X, Attr.Y, Attr.W,
                       Attr.H, Parent->HWindow, HMENU(Attr.Id), instance, Attr.Param);
    if (!hwnd)
        return FALSE;
    attachWindow(hwnd);
    clearSetupFailed();
    SetupWindow();
    return !setupFailed();
}

LRESULT TControl::SendMessageToControl(UINT msg, WPARAM wParam, LPARAM lParam) {
    return HWindow ? SendMessage(HWindow, msg, wParam, lParam) : 0;
}
