#include "owl/windowsobject.h"

#include "owl/application.h"
#include "windowmap.h"

#include <algorithm>
#include <cstring>

const TResponseTable& TWindowsObject::ClassResponseTable() {
    using TThisClass = TWindowsObject;
    // The root of every table, written out by hand: each ON_ entry ends in its own comma.
    // clang-format off
    static const TResponseEntry entries[] = {
        ON_MESSAGE(WM_CLOSE, WMClose)
        ON_MESSAGE(WM_DESTROY, WMDestroy)
        ON_MESSAGE(WM_NCDESTROY, WMNCDestroy)
    };
    // clang-format on
    static const TResponseTable table{nullptr, entries, sizeof(entries) / sizeof(entries[0])};
    return table;
}

TWindowsObject::TWindowsObject(TWindowsObject* AParent, TModule* AModule) : Parent(AParent) {
    if (AModule)
        m_module = AModule;
    else if (AParent)
        m_module = AParent->GetModule();
    else
        m_module = TApplication::current();
    if (Parent)
        Parent->addChild(this);
}

TWindowsObject::~TWindowsObject() {
    while (!m_children.empty())
        delete m_children.back();
    if (HWindow) {
        // The window goes without its object: its last messages get the
        // default processing, not handlers of a half-destroyed object.
        HWND hwnd = HWindow;
        detachWindow();
        if (IsWindow(hwnd))
            destroyHandle(hwnd);
    }
    if (Parent)
        Parent->removeChild(this);
    if (TApplication* app = TApplication::current(); app && app->MainWindow == this)
        app->MainWindow = nullptr;
}

void TWindowsObject::addChild(TWindowsObject* child) {
    m_children.push_back(child);
}

void TWindowsObject::removeChild(TWindowsObject* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

void TWindowsObject::leaveChildList() {
    if (Parent)
        Parent->removeChild(this);
}

void TWindowsObject::SetFlags(WORD Mask, BOOL OnOff) {
    if (OnOff)
        m_flags |= Mask;
    else
        m_flags &= WORD(~Mask);
}

void TWindowsObject::SetCaption(LPCSTR ATitle) {
    if (ATitle) {
        std::size_t length = std::strlen(ATitle);
        auto copy = std::make_unique<char[]>(length + 1);
        std::memcpy(copy.get(), ATitle, length + 1);
        m_title = std::move(copy);
        Title = m_title.get();
    } else {
        m_title.reset();
        Title = nullptr;
    }
    if (HWindow)
        SetWindowText(HWindow, Title ? Title : "");
}

TApplication* TWindowsObject::GetApplication() const {
    return TApplication::current();
}

void TWindowsObject::ForEach(const std::function<void(TWindowsObject*)>& action) {
    // A copy, so that the action may delete the child it is given.
    std::vector<TWindowsObject*> children = m_children;
    for (TWindowsObject* child : children)
        action(child);
}

TWindowsObject* TWindowsObject::FirstThat(const std::function<bool(TWindowsObject*)>& test) {
    for (TWindowsObject* child : m_children) {
        if (test(child))
            return child;
    }
    return nullptr;
}

TWindowsObject* TWindowsObject::ChildWithId(int Id) {
    return FirstThat([Id](TWindowsObject* child) { return child->GetId() == Id; });
}

void TWindowsObject::GetWindowClass(WNDCLASS& AWndClass) {
    AWndClass.style = CS_HREDRAW | CS_VREDRAW;
    AWndClass.lpfnWndProc = &plmr::owl::standardWindowProc;
    AWndClass.cbClsExtra = 0;
    AWndClass.cbWndExtra = 0;
    AWndClass.hInstance = GetModule() ? GetModule()->hInstance : 0;
    AWndClass.hIcon = LoadIcon(0, IDI_APPLICATION);
    AWndClass.hCursor = LoadCursor(0, IDC_ARROW);
    AWndClass.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    AWndClass.lpszMenuName = nullptr;
    AWndClass.lpszClassName = GetClassName();
}

bool TWindowsObject::registerClassOnFirstUse() {
    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    WNDCLASS existing{};
    if (GetClassInfo(instance, GetClassName(), &existing))
        return true;
    WNDCLASS windowClass{};
    GetWindowClass(windowClass);
    return RegisterClass(&windowClass) != 0;
}

void TWindowsObject::attachWindow(HWND hwnd) {
    HWindow = hwnd;
    plmr::owl::mapWindow(hwnd, this);
}

void TWindowsObject::detachWindow() {
    if (HWindow && plmr::owl::objectOfWindow(HWindow) == this)
        plmr::owl::unmapWindow(HWindow);
    HWindow = 0;
}

void TWindowsObject::SetupWindow() {
    if (!CreateChildren())
        m_setupFailed = true;
}

BOOL TWindowsObject::CreateChildren() {
    std::vector<TWindowsObject*> children = m_children;
    for (TWindowsObject* child : children) {
        if (child->HWindow == 0 && !child->IsFlagSet(WB_FROMRESOURCE) && !child->Create())
            return FALSE;
    }
    return TRUE;
}

BOOL TWindowsObject::CanClose() {
    for (TWindowsObject* child : m_children) {
        if (child->HWindow && !child->CanClose())
            return FALSE;
    }
    return TRUE;
}

void TWindowsObject::CloseWindow() {
    TApplication* app = GetApplication();
    bool isMain = app && app->MainWindow == this;
    if (isMain ? app->CanClose() : CanClose())
        ShutDownWindow();
}

void TWindowsObject::ShutDownWindow() {
    Destroy();
    delete this;
}

void TWindowsObject::Destroy() {
    for (TWindowsObject* child : std::vector<TWindowsObject*>(m_children))
        child->Destroy();
    if (HWindow) {
        HWND hwnd = HWindow;
        destroyHandle(hwnd);
        if (HWindow == hwnd)
            detachWindow();
    }
}

void TWindowsObject::destroyHandle(HWND hwnd) {
    // An MDI child is destroyed by its MDI client, which also takes it off
    // the Window popup.
    HWND client = GetParent(hwnd);
    if (IsFlagSet(WB_MDICHILD) && client)
        SendMessage(client, WM_MDIDESTROY, hwnd, 0);
    else
        DestroyWindow(hwnd);
}

void TWindowsObject::replayEarlySize() {
    if (!m_earlySize)
        return;
    m_earlySize = false;
    if (!HWindow)
        return;
    RECT client{};
    GetClientRect(HWindow, &client);
    WPARAM type = IsIconic(HWindow)   ? SIZE_MINIMIZED
                  : IsZoomed(HWindow) ? SIZE_MAXIMIZED
                                      : SIZE_RESTORED;
    SendMessage(HWindow, WM_SIZE, type, MAKELPARAM(client.right, client.bottom));
}

bool TWindowsObject::Dispatch(unsigned number, TMessage& msg) {
    const TResponseEntry* entry = GetResponseTable().Find(number);
    if (!entry)
        return false;
    entry->Invoke(*this, msg);
    return true;
}

void TWindowsObject::HandleMessage(TMessage& msg) {
    if (m_awaitingCreate && msg.Message != WM_CREATE) {
        if (msg.Message == WM_SIZE)
            m_earlySize = true;
        DefWndProc(msg);
        return;
    }
    if (msg.Message == WM_COMMAND) {
        WMCommand(msg);
        return;
    }
    if (!Dispatch(WM_FIRST + msg.Message, msg))
        DefWndProc(msg);
}

void TWindowsObject::WMCommand(TMessage& msg) {
    HWND control = HWND(msg.LP.Lo);
    if (control == 0) {
        if (!Dispatch(CM_FIRST + msg.WParam, msg))
            DefWndProc(msg);
        return;
    }
    // A control's notification: the control object's own binding for the
    // code, then this window's binding for the control's id, then the
    // default.
    TWindowsObject* child = plmr::owl::objectOfWindow(control);
    if (child && child != this && child->Dispatch(NF_FIRST + msg.LP.Hi, msg))
        return;
    if (!Dispatch(ID_FIRST + msg.WParam, msg))
        DefWndProc(msg);
}

void TWindowsObject::DefWndProc(TMessage& msg) {
    msg.Result = DefWindowProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
}

void TWindowsObject::WMClose(TMessage&) {
    CloseWindow();
}

void TWindowsObject::WMDestroy(TMessage& msg) {
    TApplication* app = GetApplication();
    if (app && app->MainWindow == this)
        PostQuitMessage(0);
    DefWndProc(msg);
}

void TWindowsObject::WMNCDestroy(TMessage& msg) {
    DefWndProc(msg);
    forgetDestroyedChildren();
    detachWindow();
}

void TWindowsObject::forgetDestroyedChildren() {
    // The system destroys the children's windows with this one; controls
    // tell their objects nothing, so the handles are dropped here.
    for (TWindowsObject* child : m_children) {
        child->forgetDestroyedChildren();
        if (child->HWindow && !IsWindow(child->HWindow))
            child->detachWindow();
    }
}

bool TWindowsObject::attachResourceChild(TWindowsObject* child) {
    HWND control = GetDlgItem(HWindow, child->GetId());
    if (!control)
        return false;
    child->attachWindow(control);
    return true;
}

void TWindowsObject::forgetWindowTree() {
    for (TWindowsObject* child : m_children)
        child->forgetWindowTree();
    detachWindow();
}
