#include "owl/mdiframe.h"

#include "owl/mdiclient.h"
#include "owl/module.h"

#include <vector>

RESPONSE_TABLE(TMDIFrame, TWindow)
ON_COMMAND(CM_ARRANGEICONS, CMArrangeIcons)
ON_COMMAND(CM_TILECHILDREN, CMTileChildren)
ON_COMMAND(CM_CASCADECHILDREN, CMCascadeChildren)
ON_COMMAND(CM_CLOSECHILDREN, CMCloseChildren)
ON_COMMAND(CM_CREATECHILD, CMCreateChild)
END_RESPONSE_TABLE

TMDIFrame::TMDIFrame(LPCSTR ATitle, LPCSTR MenuName, TModule* AModule)
    : TWindow(nullptr, ATitle, AModule) {
    Attr.Menu = MenuName;
    Attr.Style |= WS_CLIPCHILDREN;
    SetFlags(WB_MDIFRAME, TRUE);
}

TMDIFrame::~TMDIFrame() {
    // The children go first: the MDI children need the client to leave.
    while (!Children().empty())
        delete Children().back();
    delete ClientWnd;
    ClientWnd = nullptr;
}

void TMDIFrame::SetupWindow() {
    if (!ClientWnd)
        ClientWnd = new TMDIClient(this);
    HMENU menu = GetMenu(HWindow);
    ClientWnd->ClientAttr.hWindowMenu = menu ? GetSubMenu(menu, ChildMenuPos) : 0;
    ClientWnd->ClientAttr.idFirstChild = IDW_FIRSTMDICHILD;
    if (!ClientWnd->Create()) {
        delete ClientWnd;
        ClientWnd = nullptr;
        setFailedSetup();
        return;
    }
    TWindow::SetupWindow();
}

TWindowsObject* TMDIFrame::CreateChild() {
    TWindow* child = new TWindow(this, "MDI Child");
    return GetModule() ? GetModule()->MakeWindow(child) : nullptr;
}

void TMDIFrame::ArrangeIcons() {
    if (ClientWnd)
        SendMessage(ClientWnd->HWindow, WM_MDIICONARRANGE, 0, 0);
}

void TMDIFrame::TileChildren() {
    if (ClientWnd)
        SendMessage(ClientWnd->HWindow, WM_MDITILE, MDITILE_VERTICAL, 0);
}

void TMDIFrame::CascadeChildren() {
    if (ClientWnd)
        SendMessage(ClientWnd->HWindow, WM_MDICASCADE, 0, 0);
}

BOOL TMDIFrame::CloseChildren() {
    std::vector<TWindowsObject*> mdiChildren;
    for (TWindowsObject* child : Children()) {
        if (child->IsFlagSet(WB_MDICHILD) && child->HWindow)
            mdiChildren.push_back(child);
    }
    for (TWindowsObject* child : mdiChildren) {
        if (!child->CanClose())
            return FALSE;
    }
    for (TWindowsObject* child : mdiChildren)
        child->ShutDownWindow();
    return TRUE;
}

void TMDIFrame::CMArrangeIcons(TMessage&) {
    ArrangeIcons();
}
void TMDIFrame::CMTileChildren(TMessage&) {
    TileChildren();
}
void TMDIFrame::CMCascadeChildren(TMessage&) {
    CascadeChildren();
}
void TMDIFrame::CMCloseChildren(TMessage&) {
    CloseChildren();
}
void TMDIFrame::CMCreateChild(TMessage&) {
    CreateChild();
}

void TMDIFrame::WMNCDestroy(TMessage& msg) {
    TWindow::WMNCDestroy(msg);
    if (ClientWnd)
        ClientWnd->forgetWindowTree();
}

void TMDIFrame::DefWndProc(TMessage& msg) {
    HWND client = ClientWnd ? ClientWnd->HWindow : 0;
    msg.Result = DefFrameProc(msg.Receiver, client, msg.Message, msg.WParam, msg.LParam);
}
