#include "owl/mdiclient.h"

#include "owl/mdiframe.h"
#include "owl/module.h"

TMDIClient::TMDIClient(TMDIFrame* AParent, TModule* AModule) : TWindow(AParent, nullptr, AModule) {
    // The frame owns its client through ClientWnd, not as a listed child.
    leaveChildList();
    SetFlags(WB_MDICHILD, FALSE);
    SetFlags(WB_PREDEFINEDCLASS, TRUE);
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
}

LPSTR TMDIClient::GetClassName() {
    return const_cast<LPSTR>("MDICLIENT");
}

BOOL TMDIClient::Create() {
    if (HWindow)
        return TRUE;
    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    RECT client{};
    GetClientRect(Parent->HWindow, &client);
    HWND hwnd =
        CreateWindowEx(Attr.ExStyle, GetClassName(), nullptr, Attr.Style, 0, 0, client.right,
                       client.bottom, Parent->HWindow, 0, instance, &ClientAttr);
    if (!hwnd)
        return FALSE;
    attachWindow(hwnd);
    return TRUE;
}
