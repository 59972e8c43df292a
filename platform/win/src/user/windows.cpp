// Windows: the window table, creation and destruction.
#include "windows.h"
#include "bridge.h"
#include "desktop.h"
#include "dialog.h"
#include "gdi_link.h"
#include "handles.h"
#include "mdi.h"
#include "syskeys.h"
#include "user_internal.h"
#include "window.h"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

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

// The window manager's decorations that the style asks for: a caption, its
// system menu (close box), minimise and maximise boxes, a sizing border.
static Qt::WindowFlags topLevelFlags(DWORD style, bool owned) {
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    // An overlapped window always has a caption; a pop-up only when it asks.
    if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
        return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

static bool ownsScrollBars(const Window& w) {
    return w.windowClass->system && !w.mdiClient;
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

// The record of a new window: its class, styles, text, owner or parent and menu. Null for an
// unknown class or a bad parent.
static Window* makeRecord(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                          HWND parent, HMENU menu, HINSTANCE instance) {
    const std::shared_ptr<WindowClass> cls = findClass(className);
    if (!cls)
        return nullptr;
    Window* parentWindow = window(parent);
    if ((style & WS_CHILD) && !parentWindow)
        return nullptr;
    if (parent && !parentWindow)
        return nullptr;

    auto record = std::make_unique<Window>();
    Window* w = record.get();
    const HWND hwnd = windows().add(std::move(record));
    if (!hwnd)
        return nullptr;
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
    return w;
}

// The widgets: an MDI child lives in a sub-window of the client's area, another child in its
// parent's client area, a top-level window on its own. Returns the MDI client the window is a
// child of, if any.
static MdiClientState* makeWidgets(Window& w, Window* parentWindow) {
    installAccessibility();
    installSystemKeys();
    const HWND hwnd = w.hwnd;
    MdiClientState* mdi = parentWindow && w.isChild() ? parentWindow->mdiClient.get() : nullptr;
    if (mdi) {
        w.host = new HostWidget(hwnd, nullptr);
    } else if (w.isChild()) {
        w.host = new HostWidget(hwnd, parentWidgetFor(*parentWindow));
    } else {
        // An owned window stays a window of its own to Qt: a Qt child would be
        // disabled with its owner, which a modal dialog's owner is.
        w.host = new HostWidget(hwnd, nullptr, topLevelFlags(w.style, w.owner != 0));
        w.host->setFont(gdi::systemFont());
        w.host->setWindowTitle(fromAnsi(w.text.c_str()));
        installDesktopRules();
    }
    w.host->setAttribute(Qt::WA_DeleteOnClose, false);
    // A child stays hidden until shown, even when its parent shows later.
    if (!mdi && w.isChild())
        w.host->hide();
    w.client = new ClientWidget(hwnd, w.host);
    if (const QCursor* cursor = cursorFromHandle(w.windowClass->cursor))
        w.client->setCursor(*cursor);
    if (!ownsScrollBars(w)) {
        if (w.style & WS_VSCROLL)
            createScrollBar(w, w.vscroll, Qt::Vertical, SB_VERT);
        if (w.style & WS_HSCROLL)
            createScrollBar(w, w.hscroll, Qt::Horizontal, SB_HORZ);
    }
    if (w.isChild() && parentWindow)
        parentWindow->children.push_back(hwnd);
    return mdi;
}

// Position and size, as CreateWindow was given them (CW_USEDEFAULT: 0, or three quarters of
// the screen for a top-level window), then the window's state after its placement. Returns
// the rectangle the creation messages report.
static QRect placeWindow(Window& w, Window* parentWindow, MdiClientState* mdi, int x, int y,
                         int width, int height, TopLevelRect rect) {
    QRect geometry;
    if (w.isChild()) {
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
        mdiChildCreated(*parentWindow, w);
        if (x != CW_USEDEFAULT && w.mdiFrame)
            w.mdiFrame->move(geometry.topLeft());
        if (width != CW_USEDEFAULT && w.mdiFrame)
            w.mdiFrame->resize(geometry.size());
    } else if (!w.isChild() && rect == TopLevelRect::Outer) {
        placeOuter(w, geometry);
    } else {
        w.host->setGeometry(geometry);
        limitSize(w);
    }
    // After the placement: Qt places a window that exists by its client area
    // until the window manager has told the extents of its frame.
    if (!w.isChild())
        attachToOwner(*w.host, w.owner, Modality::Modeless);
    if (w.style & WS_DISABLED) {
        w.enabled = false;
        showEnabled(w);
    }
    layoutWindow(w);
    if (w.menu)
        showMenuBar(w);
    return geometry;
}

// WM_NCCREATE and WM_CREATE, either of which may refuse the window, then its size, its place
// and, for WS_VISIBLE, its showing. Returns the window, or 0 when it did not survive them.
static HWND sendCreation(HWND hwnd, CREATESTRUCT& cs, const QRect& geometry) {
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (window(hwnd) && SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    Window* w = window(hwnd);
    if (!w)
        return 0;
    reportClientSize(*w);
    if (window(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(geometry.x(), geometry.y()));
    if (window(hwnd) && (cs.style & WS_VISIBLE)) {
        window(hwnd)->style &= ~DWORD(WS_VISIBLE);
        ShowWindow(hwnd, SW_SHOW);
    }
    return window(hwnd) ? hwnd : 0;
}

HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param,
                  TopLevelRect rect) {
    Window* w = makeRecord(exStyle, className, windowName, style, parent, menu, instance);
    if (!w)
        return 0;
    const HWND hwnd = w->hwnd;
    Window* parentWindow = window(parent);
    MdiClientState* mdi = makeWidgets(*w, parentWindow);
    const QRect geometry = placeWindow(*w, parentWindow, mdi, x, y, width, height, rect);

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
    return sendCreation(hwnd, cs, geometry);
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
    // A window that goes with the focus gives it up first: hidden with it, Qt would pass the
    // focus along the whole focus chain to the next widget there is, in the next unit
    // window, which then goes too, as all do when Close All closes 200 of them. The MDI
    // client gives the focus to the child it activates next.
    if (QWidget* focus = QApplication::focusWidget()) {
        QWidget* shown = w->mdiFrame ? w->mdiFrame.data() : static_cast<QWidget*>(w->host);
        if (shown && (shown == focus || shown->isAncestorOf(focus)))
            focus->clearFocus();
    }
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
