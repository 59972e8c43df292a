#include "owl/window.h"

#include "owl/mdiclient.h"
#include "owl/mdiframe.h"
#include "owl/module.h"
#include "owl/scroller.h"
#include "windowmap.h"

RESPONSE_TABLE(TWindow, TWindowsObject)
ON_MESSAGE(WM_CREATE, WMCreate)
ON_MESSAGE(WM_SIZE, WMSize)
ON_MESSAGE(WM_PAINT, WMPaint)
ON_MESSAGE(WM_VSCROLL, WMVScroll)
ON_MESSAGE(WM_HSCROLL, WMHScroll)
END_RESPONSE_TABLE

TWindow::TWindow(TWindowsObject* AParent, LPCSTR ATitle, TModule* AModule)
    : TWindowsObject(AParent, AModule),
      Attr{WS_OVERLAPPEDWINDOW, 0, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, 0, nullptr} {
    SetCaption(ATitle);
    if (AParent && AParent->IsFlagSet(WB_MDIFRAME)) {
        SetFlags(WB_MDICHILD, TRUE);
        Attr.Style |= WS_VISIBLE;
    }
}

TWindow::~TWindow() {
    delete Scroller;
}

LPSTR TWindow::GetClassName() {
    return const_cast<LPSTR>("OWLWindow");
}

void TWindow::GetWindowClass(WNDCLASS& AWndClass) {
    TWindowsObject::GetWindowClass(AWndClass);
}

HWND TWindow::parentWindow() const {
    if (!Parent)
        return 0;
    if (IsFlagSet(WB_MDICHILD)) {
        auto* frame = dynamic_cast<TMDIFrame*>(Parent);
        return frame && frame->ClientWnd ? frame->ClientWnd->HWindow : 0;
    }
    return Parent->HWindow;
}

BOOL TWindow::Create() {
    if (HWindow)
        return TRUE;
    if (Parent && parentWindow() == 0)
        return FALSE;
    if (!registerClassOnFirstUse())
        return FALSE;
    clearSetupFailed();
    m_setupDone = false;
    if (IsFlagSet(WB_MDICHILD))
        return createAsMdiChild();

    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    HMENU menu = 0;
    if (Attr.Style & WS_CHILD)
        menu = HMENU(Attr.Id);
    else if (Attr.Menu)
        menu = LoadMenu(instance, Attr.Menu);
    HWND hwnd = createBound([&] {
        return CreateWindowEx(Attr.ExStyle, GetClassName(), Title, Attr.Style, Attr.X, Attr.Y,
                              Attr.W, Attr.H, parentWindow(), menu, instance, Attr.Param);
    });
    if (!hwnd && menu && !(Attr.Style & WS_CHILD))
        DestroyMenu(menu);
    return finishCreation(hwnd);
}

bool TWindow::createAsMdiChild() {
    HWND client = parentWindow();
    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    MDICREATESTRUCT create{
        GetClassName(),    Title, instance, Attr.X, Attr.Y, Attr.W, Attr.H, LONG(Attr.Style),
        LPARAM(Attr.Param)};
    return finishCreation(
        createBound([&] { return HWND(SendMessage(client, WM_MDICREATE, 0, LPARAM(&create))); }));
}

HWND TWindow::createBound(const std::function<HWND()>& makeWindow) {
    plmr::owl::PendingCreation pending(this);
    awaitCreate(true);
    HWND hwnd = makeWindow();
    awaitCreate(false);
    return hwnd;
}

bool TWindow::finishCreation(HWND hwnd) {
    if (!hwnd) {
        detachWindow();
        return false;
    }
    if (HWindow != hwnd)
        attachWindow(hwnd);
    // A window system that sent no WM_CREATE still gets its set-up.
    setupOnce();
    if (setupFailed()) {
        Destroy();
        return false;
    }
    replayEarlySize();
    return true;
}

void TWindow::setupOnce() {
    if (m_setupDone)
        return;
    m_setupDone = true;
    SetupWindow();
}

void TWindow::SetupWindow() {
    TWindowsObject::SetupWindow();
    if (Scroller)
        Scroller->SetSBarRange();
}

void TWindow::WMCreate(TMessage& msg) {
    awaitCreate(false);
    DefWndProc(msg);
    setupOnce();
    // A child that could not be made fails the creation of its parent.
    if (setupFailed())
        msg.Result = -1;
}

void TWindow::WMSize(TMessage& msg) {
    if (Scroller)
        Scroller->SetPageSize();
    DefWndProc(msg);
}

void TWindow::WMPaint(TMessage&) {
    PAINTSTRUCT paintInfo{};
    HDC dc = BeginPaint(HWindow, &paintInfo);
    Paint(dc, paintInfo);
    EndPaint(HWindow, &paintInfo);
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

void TWindow::WMVScroll(TMessage& msg) {
    if (Scroller)
        Scroller->VScroll(msg.WParam, short(msg.LP.Lo));
    else
        DefWndProc(msg);
}

void TWindow::WMHScroll(TMessage& msg) {
    if (Scroller)
        Scroller->HScroll(msg.WParam, short(msg.LP.Lo));
    else
        DefWndProc(msg);
}

void TWindow::DefWndProc(TMessage& msg) {
    if (IsFlagSet(WB_MDICHILD))
        msg.Result = DefMDIChildProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
    else
        TWindowsObject::DefWndProc(msg);
}
