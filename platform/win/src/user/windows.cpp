// Windows: creation and destruction, the window tree, text and attributes.
#include "windows.h"
#include "bridge.h"
#include "dialog.h"
#include "gdi_link.h"
#include "handles.h"
#include "mdi.h"
#include "user_internal.h"
#include "window.h"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace plmr::user {

namespace {

HandleTable<Window>& windows() {
    static HandleTable<Window> table;
    return table;
}

QWidget* parentWidgetFor(const Window& parent) {
    return parent.client;
}

} // namespace

Window::Window() = default;
Window::~Window() = default;

Window* window(HWND hwnd) {
    return hwnd ? windows().lookup(hwnd) : nullptr;
}

QWidget* widgetFromHandle(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? w->host.data() : nullptr;
}

QWidget* clientWidgetFromHandle(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? w->client.data() : nullptr;
}

HWND handleFromWidget(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto host = qobject_cast<const HostWidget*>(widget))
            return window(host->handle()) ? host->handle() : 0;
        if (auto client = qobject_cast<const ClientWidget*>(widget))
            return window(client->handle()) ? client->handle() : 0;
    }
    return 0;
}

HWND topLevelOf(HWND hwnd) {
    Window* w = window(hwnd);
    while (w && w->isChild() && window(w->parent))
        w = window(w->parent);
    return w ? w->hwnd : 0;
}

void forEachWindow(const std::function<void(Window&)>& f) {
    std::vector<HWND> all;
    windows().forEach([&](HandleValue h, Window&) { all.push_back(h); });
    for (HWND h : all)
        if (Window* w = window(h))
            f(*w);
}

void keepAboveOwner(Window& w) {
    Window* owner = window(w.owner);
    if (w.isChild() || !owner || !owner->host || !w.host)
        return;
    owner->host->winId();
    w.host->winId();
    if (QWindow* handle = w.host->windowHandle())
        handle->setTransientParent(owner->host->windowHandle());
}

namespace {

// A disabled top-level window takes no input but keeps its look: its
// children are not greyed, as on the original.
class InputBlocker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        Window* top = window(topLevelOf(handleFromWidget(widget)));
        return top && !top->enabled;
    }
};

} // namespace

bool acceptsInput(HWND hwnd) {
    for (Window* w = window(hwnd); w; w = w->isChild() ? window(w->parent) : nullptr)
        if (!w->enabled)
            return false;
    return window(hwnd) != nullptr;
}

void showEnabled(Window& w) {
    if (w.isChild()) {
        if (w.host)
            w.host->setEnabled(w.enabled);
        return;
    }
    static InputBlocker* blocker = nullptr;
    if (!blocker && qApp) {
        blocker = new InputBlocker;
        qApp->installEventFilter(blocker);
    }
}

static bool ownsScrollBars(const Window& w) {
    return w.windowClass->system && !w.mdiClient;
}

void layoutWindow(Window& w) {
    if (!w.host || !w.client)
        return;
    QRect area = w.host->rect();
    if (QMenuBar* bar = w.host->menuBar()) {
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, 0, area.width(), h);
        area.setTop(h);
    }
    if (w.isChild() && (w.style & WS_BORDER))
        area.adjust(1, 1, -1, -1);
    const int extent = GetSystemMetrics(SM_CXVSCROLL);
    const bool vbar = w.vscroll.bar && w.vscroll.visible;
    const bool hbar = w.hscroll.bar && w.hscroll.visible;
    if (w.vscroll.bar) {
        w.vscroll.bar->setVisible(vbar);
        if (vbar)
            w.vscroll.bar->setGeometry(area.right() - extent + 1, area.top(), extent,
                                       area.height() - (hbar ? extent : 0));
    }
    if (w.hscroll.bar) {
        w.hscroll.bar->setVisible(hbar);
        if (hbar)
            w.hscroll.bar->setGeometry(area.left(), area.bottom() - extent + 1,
                                       area.width() - (vbar ? extent : 0), extent);
    }
    if (vbar)
        area.setRight(area.right() - extent);
    if (hbar)
        area.setBottom(area.bottom() - extent);
    w.client->setGeometry(area.left(), area.top(), std::max(0, area.width()),
                          std::max(0, area.height()));
}

void reportClientSize(Window& w) {
    if (!w.client || w.destroying)
        return;
    const int cw = w.client->width();
    const int ch = w.client->height();
    if (cw == w.reportedWidth && ch == w.reportedHeight)
        return;
    w.reportedWidth = cw;
    w.reportedHeight = ch;
    WPARAM type = SIZE_RESTORED;
    if (w.mdiFrame && w.mdiFrame->isMinimized())
        type = SIZE_MINIMIZED;
    else if ((w.mdiFrame && w.mdiFrame->isMaximized()) || (!w.isChild() && w.host->isMaximized()))
        type = SIZE_MAXIMIZED;
    SendMessage(w.hwnd, WM_SIZE, type, MAKELPARAM(cw, ch));
}

void showWindowText(Window& w) {
    if (w.mdiFrame)
        w.mdiFrame->setWindowTitle(fromAnsi(w.text.c_str()));
    else if (!w.isChild() && w.host)
        w.host->setWindowTitle(fromAnsi(w.text.c_str()));
    if (w.mdiFrame)
        if (Window* client = window(w.parent))
            mdiChildTextChanged(*client);
}

static void createScrollBar(Window& w, ScrollBarState& state, Qt::Orientation orientation,
                            int bar) {
    auto* sb = new QScrollBar(orientation, w.host);
    // The original's thumb is a small square, whatever the range.
    sb->setPageStep(0);
    sb->setRange(state.min, state.max);
    sb->setValue(state.pos);
    const HWND hwnd = w.hwnd;
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    QObject::connect(sb, &QScrollBar::actionTriggered, sb, [hwnd, message, sb, bar](int action) {
        WPARAM code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            return;
        }
        SendMessage(hwnd, message, code, MAKELPARAM(sb->sliderPosition(), 0));
        // The bar shows the position the window sets, not the one the user asked for.
        if (window(hwnd))
            sb->setSliderPosition(GetScrollPos(hwnd, bar));
    });
    QObject::connect(sb, &QScrollBar::sliderReleased, sb, [hwnd, message, sb]() {
        SendMessage(hwnd, message, SB_THUMBPOSITION, MAKELPARAM(sb->sliderPosition(), 0));
        SendMessage(hwnd, message, SB_ENDSCROLL, 0);
    });
    state.bar = sb;
}

static QSize defaultTopLevelSize() {
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    return QSize(cx * 3 / 4, cy * 3 / 4);
}

HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    const std::shared_ptr<WindowClass> cls = findClass(className);
    if (!cls)
        return 0;
    Window* parentWindow = window(parent);
    if ((style & WS_CHILD) && !parentWindow)
        return 0;
    if (parent && !parentWindow)
        return 0;

    auto record = std::make_unique<Window>();
    Window* w = record.get();
    const HWND hwnd = windows().add(std::move(record));
    if (!hwnd)
        return 0;
    w->hwnd = hwnd;
    w->windowClass = cls;
    w->proc = cls->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(std::size_t(cls->wndExtra), 0);
    if (windowName)
        w->text = windowName;
    ++cls->windowCount;

    if (w->isChild()) {
        w->parent = parent;
        w->id = menu;
    } else {
        w->owner = topLevelOf(parent);
        w->parent = w->owner;
        w->menu = menu;
        if (!menu && cls->hasMenuName)
            w->menu =
                LoadMenu(cls->instance, cls->menuName[0] == '#'
                                            ? MAKEINTRESOURCE(std::atoi(cls->menuName.c_str() + 1))
                                            : cls->menuName.c_str());
    }

    // The widgets: an MDI child lives in a sub-window of the client's area,
    // another child in its parent's client area, a top-level window on its own.
    MdiClientState* mdi = parentWindow && w->isChild() ? parentWindow->mdiClient.get() : nullptr;
    if (mdi) {
        w->host = new HostWidget(hwnd, nullptr);
    } else if (w->isChild()) {
        w->host = new HostWidget(hwnd, parentWidgetFor(*parentWindow));
    } else {
        // An owned window stays a window of its own to Qt: a Qt child would be
        // disabled with its owner, which a modal dialog's owner is.
        w->host = new HostWidget(hwnd, nullptr, w->owner ? Qt::Dialog : Qt::Window);
        w->host->setFont(gdi::systemFont());
        w->host->setWindowTitle(fromAnsi(w->text.c_str()));
    }
    w->host->setAttribute(Qt::WA_DeleteOnClose, false);
    w->client = new ClientWidget(hwnd, w->host);
    if (const QCursor* cursor = cursorFromHandle(cls->cursor))
        w->client->setCursor(*cursor);
    if (!ownsScrollBars(*w)) {
        if (style & WS_VSCROLL)
            createScrollBar(*w, w->vscroll, Qt::Vertical, SB_VERT);
        if (style & WS_HSCROLL)
            createScrollBar(*w, w->hscroll, Qt::Horizontal, SB_HORZ);
    }
    if (w->isChild() && parentWindow)
        parentWindow->children.push_back(hwnd);

    // Position and size.
    QRect geometry;
    if (w->isChild()) {
        geometry = QRect(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                         width == CW_USEDEFAULT ? 0 : width, height == CW_USEDEFAULT ? 0 : height);
    } else {
        const QSize size = defaultTopLevelSize();
        geometry =
            QRect(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                  width == CW_USEDEFAULT ? size.width() : width,
                  width == CW_USEDEFAULT || height == CW_USEDEFAULT ? size.height() : height);
    }
    if (mdi) {
        mdiChildCreated(*parentWindow, *w);
        if (x != CW_USEDEFAULT && w->mdiFrame)
            w->mdiFrame->move(geometry.topLeft());
        if (width != CW_USEDEFAULT && w->mdiFrame)
            w->mdiFrame->resize(geometry.size());
    } else {
        w->host->setGeometry(geometry);
    }
    if (style & WS_DISABLED) {
        w->enabled = false;
        showEnabled(*w);
    }
    layoutWindow(*w);
    if (w->menu)
        showMenuBar(*w);

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cy = geometry.height();
    cs.cx = geometry.width();
    cs.y = geometry.y();
    cs.x = geometry.x();
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (window(hwnd) && SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    w = window(hwnd);
    if (!w)
        return 0;
    reportClientSize(*w);
    if (window(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(geometry.x(), geometry.y()));
    if (window(hwnd) && (style & WS_VISIBLE)) {
        window(hwnd)->style &= ~DWORD(WS_VISIBLE);
        ShowWindow(hwnd, SW_SHOW);
    }
    return window(hwnd) ? hwnd : 0;
}

} // namespace plmr::user

using namespace plmr::user;

HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst,
                  void* lpvParam) {
    return createWindow(0, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                        hwndParent, hmenu, hinst, lpvParam);
}

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hwndParent, HMENU hmenu,
                    HINSTANCE hinst, void* lpvParam) {
    return createWindow(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                        hwndParent, hmenu, hinst, lpvParam);
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    if (w->destroying)
        return TRUE;
    w->destroying = true;
    // The window disappears first; then it and its descendants hear WM_DESTROY,
    // parent before children, and WM_NCDESTROY, children before parent.
    // Windows it owns go with it.
    if (w->host)
        w->host->hide();
    if (w->mdiFrame)
        w->mdiFrame->hide();
    if (!w->isChild()) {
        std::vector<HWND> owned;
        forEachWindow([&](Window& other) {
            if (!other.isChild() && other.owner == hwnd && other.hwnd != hwnd)
                owned.push_back(other.hwnd);
        });
        for (HWND o : owned)
            DestroyWindow(o);
    }
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = window(hwnd);
    if (!w)
        return TRUE;
    const std::vector<HWND> children = w->children;
    for (HWND child : children)
        DestroyWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = window(hwnd);
    if (!w)
        return TRUE;
    if (Window* parent = window(w->parent)) {
        auto& list = parent->children;
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
        if (parent->mdiClient)
            mdiChildDestroyed(*parent, hwnd);
    }
    if (!w->isChild())
        destroyMenuOf(*w);
    --w->windowClass->windowCount;
    QPointer<QWidget> frame = w->mdiFrame;
    QPointer<HostWidget> host = w->host;
    std::unique_ptr<Window> record = windows().remove(hwnd);
    record.reset();
    if (frame)
        frame->deleteLater();
    else if (host)
        host->deleteLater();
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return window(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    for (Window* w = window(hwnd); w; w = w->isChild() ? window(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return window(hwnd) != nullptr;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = window(hwnd);
    return w && w->enabled;
}

BOOL EnableWindow(HWND hwnd, BOOL fEnable) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasDisabled = !w->enabled;
    const bool enable = fEnable != FALSE;
    if (w->enabled == enable)
        return wasDisabled;
    w->enabled = enable;
    if (enable)
        w->style &= ~DWORD(WS_DISABLED);
    else
        w->style |= WS_DISABLED;
    showEnabled(*w);
    SendMessage(hwnd, WM_ENABLE, enable, 0);
    return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    QWidget* target = w->mdiFrame ? w->mdiFrame.data() : w->host.data();
    if (!target)
        return wasVisible;
    if (nCmdShow == SW_HIDE) {
        w->style &= ~DWORD(WS_VISIBLE);
        target->hide();
    } else {
        w->style |= WS_VISIBLE;
        switch (nCmdShow) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            target->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            target->showMaximized();
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            target->showNormal();
            break;
        default:
            target->show();
            break;
        }
        keepAboveOwner(*w);
        if (!w->isChild() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
            nCmdShow != SW_SHOWMINNOACTIVE)
            target->activateWindow();
        if (w->mdiFrame)
            w->host->show();
    }
    if (Window* still = window(hwnd)) {
        layoutWindow(*still);
        reportClientSize(*still);
    }
    return wasVisible;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    QWidget* target = w->mdiFrame ? w->mdiFrame.data() : w->host.data();
    return target && target->isMinimized();
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    QWidget* target = w->mdiFrame ? w->mdiFrame.data() : w->host.data();
    return target && target->isMaximized();
}

BOOL IsChild(HWND hwndParent, HWND hwnd) {
    for (Window* w = window(hwnd); w && w->isChild(); w = window(w->parent))
        if (w->parent == hwndParent)
            return TRUE;
    return FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    return w->isChild() ? w->parent : w->owner;
}

HWND SetParent(HWND hwndChild, HWND hwndNewParent) {
    Window* w = window(hwndChild);
    Window* p = window(hwndNewParent);
    if (!w || !p || !w->isChild() || w->mdiFrame)
        return 0;
    const HWND old = w->parent;
    if (Window* oldParent = window(old)) {
        auto& list = oldParent->children;
        list.erase(std::remove(list.begin(), list.end(), hwndChild), list.end());
    }
    p->children.push_back(hwndChild);
    w->parent = hwndNewParent;
    const QRect g = w->host->geometry();
    w->host->setParent(p->client);
    w->host->setGeometry(g);
    if (w->style & WS_VISIBLE)
        w->host->show();
    return old;
}

HWND GetWindow(HWND hwnd, UINT fuRel) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    if (fuRel == GW_CHILD)
        return w->children.empty() ? 0 : w->children.front();
    if (fuRel == GW_OWNER)
        return w->isChild() ? 0 : w->owner;
    Window* parent = window(w->parent);
    if (!w->isChild() || !parent)
        return 0;
    const auto& list = parent->children;
    const auto it = std::find(list.begin(), list.end(), hwnd);
    switch (fuRel) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 < list.end() ? *(it + 1) : 0;
    case GW_HWNDPREV:
        return it > list.begin() ? *(it - 1) : 0;
    default:
        return 0;
    }
}

HWND GetDlgItem(HWND hwndDlg, int idControl) {
    Window* w = window(hwndDlg);
    if (!w)
        return 0;
    for (HWND child : w->children)
        if (Window* c = window(child); c && c->id == UINT(WORD(idControl)))
            return child;
    return 0;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = window(hwnd);
    return w && w->isChild() ? int(w->id) : 0;
}

HWND GetDesktopWindow() {
    return 0;
}

int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax) {
    if (!window(hwnd) || !lpsz || cchMax <= 0)
        return 0;
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(cchMax, 0xFFFF)),
                           reinterpret_cast<LPARAM>(lpsz)));
}

void SetWindowText(HWND hwnd, LPCSTR lpsz) {
    if (window(hwnd))
        SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz ? lpsz : ""));
}

int GetWindowTextLength(HWND hwnd) {
    return window(hwnd) ? int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

static bool extraRange(const Window& w, int offset, std::size_t size) {
    return offset >= 0 && std::size_t(offset) + size <= w.extra.size();
}

LONG GetWindowLong(HWND hwnd, int nOffset) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER)
        return LONG(dialogLong(*w, nOffset));
    switch (nOffset) {
    case GWL_STYLE:
        return LONG(w->style);
    case GWL_EXSTYLE:
        return LONG(w->exStyle);
    case GWL_USERDATA:
        return LONG(w->userData);
    default:
        break;
    }
    if (!extraRange(*w, nOffset, sizeof(LONG)))
        return 0;
    LONG value;
    std::memcpy(&value, w->extra.data() + nOffset, sizeof value);
    return value;
}

LONG SetWindowLong(HWND hwnd, int nOffset, LONG nVal) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    const LONG old = GetWindowLong(hwnd, nOffset);
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER) {
        setDialogLong(*w, nOffset, nVal);
        return old;
    }
    switch (nOffset) {
    case GWL_STYLE:
        w->style = DWORD(nVal);
        return old;
    case GWL_EXSTYLE:
        w->exStyle = DWORD(nVal);
        return old;
    case GWL_USERDATA:
        w->userData = nVal;
        return old;
    default:
        break;
    }
    if (!extraRange(*w, nOffset, sizeof(LONG)))
        return 0;
    std::memcpy(w->extra.data() + nOffset, &nVal, sizeof nVal);
    return old;
}

WORD GetWindowWord(HWND hwnd, int nOffset) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    switch (nOffset) {
    case GWW_HINSTANCE:
        return w->instance;
    case GWW_HWNDPARENT:
        return GetParent(hwnd);
    case GWW_ID:
        return WORD(w->id);
    default:
        break;
    }
    if (!extraRange(*w, nOffset, sizeof(WORD)))
        return 0;
    WORD value;
    std::memcpy(&value, w->extra.data() + nOffset, sizeof value);
    return value;
}

WORD SetWindowWord(HWND hwnd, int nOffset, WORD nVal) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    const WORD old = GetWindowWord(hwnd, nOffset);
    if (nOffset == GWW_ID) {
        w->id = nVal;
        return old;
    }
    if (!extraRange(*w, nOffset, sizeof(WORD)))
        return 0;
    std::memcpy(w->extra.data() + nOffset, &nVal, sizeof nVal);
    return old;
}

LPARAM GetWindowLongPtr(HWND hwnd, int nOffset) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER)
        return dialogLong(*w, nOffset);
    if (nOffset == GWL_WNDPROC)
        return reinterpret_cast<LPARAM>(w->proc);
    if (nOffset == GWL_USERDATA)
        return w->userData;
    return GetWindowLong(hwnd, nOffset);
}

LPARAM SetWindowLongPtr(HWND hwnd, int nOffset, LPARAM nVal) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    const LPARAM old = GetWindowLongPtr(hwnd, nOffset);
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER) {
        setDialogLong(*w, nOffset, nVal);
    } else if (nOffset == GWL_WNDPROC) {
        if (!nVal)
            return 0;
        w->proc = reinterpret_cast<WNDPROC>(nVal);
    } else if (nOffset == GWL_USERDATA) {
        w->userData = nVal;
    } else {
        SetWindowLong(hwnd, nOffset, LONG(nVal));
    }
    return old;
}
