// Window rectangles, focus and activation.
#include "bridge.h"
#include "desktop.h"
#include "mdichildframe.h"
#include "window.h"
#include "windows.h"

#include <QApplication>

using namespace plmr::user;

namespace {

// The widget whose geometry is the window's rectangle: an MDI child's
// rectangle is its sub-window, frame and caption included.
QWidget* outerWidget(Window& w) {
    return w.mdiFrame ? w.mdiFrame.data() : w.host.data();
}

void place(Window& w, const QRect& r) {
    QWidget* outer = outerWidget(w);
    if (!outer)
        return;
    if (outer->isWindow())
        placeOuter(w, r);
    else
        outer->setGeometry(r.x(), r.y(), std::max(0, r.width()), std::max(0, r.height()));
    layoutWindow(w);
    reportClientSize(w);
}

} // namespace

void MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint) {
    Window* w = window(hwnd);
    if (!w)
        return;
    place(*w, QRect(nLeft, nTop, nWidth, nHeight));
    if (Window* still = window(hwnd); still && fRepaint && still->host)
        still->host->update();
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT fuFlags) {
    Window* w = window(hwnd);
    if (!w)
        return FALSE;
    QWidget* outer = outerWidget(*w);
    if (!outer)
        return FALSE;
    QRect r = outer->isWindow() ? outerRect(*w) : outer->geometry();
    if (!(fuFlags & SWP_NOMOVE))
        r.moveTo(x, y);
    if (!(fuFlags & SWP_NOSIZE))
        r.setSize(QSize(cx, cy));
    place(*w, r);
    if (fuFlags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOWNA);
    if (fuFlags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

void GetClientRect(HWND hwnd, RECT* lprc) {
    Window* w = window(hwnd);
    if (!lprc)
        return;
    *lprc = RECT{0, 0, 0, 0};
    if (w && w->client) {
        lprc->right = w->client->width();
        lprc->bottom = w->client->height();
    }
}

void GetWindowRect(HWND hwnd, RECT* lprc) {
    Window* w = window(hwnd);
    if (!lprc)
        return;
    *lprc = RECT{0, 0, 0, 0};
    if (!w)
        return;
    QWidget* outer = outerWidget(*w);
    if (!outer)
        return;
    if (outer->isWindow()) {
        const QRect r = outerRect(*w);
        *lprc = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return;
    }
    const QPoint origin = outer->parentWidget()->mapToGlobal(outer->pos());
    *lprc = RECT{origin.x(), origin.y(), origin.x() + outer->width(), origin.y() + outer->height()};
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* lpwndpl) {
    Window* w = window(hwnd);
    QWidget* outer = w ? outerWidget(*w) : nullptr;
    if (!outer || !lpwndpl)
        return FALSE;
    const bool iconic = outer->isMinimized(), zoomed = outer->isMaximized();
    QRect normal;
    if (outer->isWindow()) {
        normal = outerRect(*w);
        if (iconic || zoomed) {
            const QRect inner = outer->normalGeometry();
            if (inner.isValid())
                normal = inner.marginsAdded(w->frameExtents);
        }
    } else {
        normal = outer->geometry();
        if (auto* frame = qobject_cast<MdiChildFrame*>(outer); frame && (iconic || zoomed))
            normal = frame->normalPlace();
    }
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = 0;
    lpwndpl->showCmd = iconic ? SW_SHOWMINIMIZED : zoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    lpwndpl->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(),
                                     normal.top() + normal.height()};
    return TRUE;
}

// The normal place first, then the state: a minimised or maximised window
// goes back to that place when restored.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* lpwndpl) {
    Window* w = window(hwnd);
    if (!w || !outerWidget(*w) || !lpwndpl)
        return FALSE;
    const RECT& r = lpwndpl->rcNormalPosition;
    if (IsIconic(hwnd) || IsZoomed(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    w = window(hwnd);
    if (!w)
        return FALSE;
    if (auto* frame = qobject_cast<MdiChildFrame*>(w->mdiFrame.data()))
        frame->setNormalPlace(frame->geometry());
    switch (lpwndpl->showCmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
        break;
    case SW_SHOWMAXIMIZED:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        break;
    default:
        break;
    }
    return TRUE;
}

void ClientToScreen(HWND hwnd, POINT* lppt) {
    Window* w = window(hwnd);
    if (!w || !w->client || !lppt)
        return;
    const QPoint p = w->client->mapToGlobal(QPoint(lppt->x, lppt->y));
    *lppt = POINT{p.x(), p.y()};
}

void ScreenToClient(HWND hwnd, POINT* lppt) {
    Window* w = window(hwnd);
    if (!w || !w->client || !lppt)
        return;
    const QPoint p = w->client->mapFromGlobal(QPoint(lppt->x, lppt->y));
    *lppt = POINT{p.x(), p.y()};
}

static QWidget* focusTarget(Window& w) {
    if (w.client && w.client->content())
        return w.client->content();
    return w.client;
}

namespace {

// The window with the keyboard focus. Qt knows it only while the window is
// active; the original keeps it regardless, so it is kept here as well.
HWND& focusWindow() {
    static HWND focus = 0;
    static bool tracking = false;
    if (!tracking && qApp) {
        tracking = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            if (const HWND h = handleFromWidget(now))
                focusWindow() = h;
        });
    }
    return focus;
}

} // namespace

HWND SetFocus(HWND hwnd) {
    const HWND previous = GetFocus();
    Window* w = window(hwnd);
    if (!w)
        return previous;
    focusWindow() = hwnd;
    if (QWidget* target = focusTarget(*w)) {
        // Focus in an inactive window makes it the active one.
        if (!target->window()->isActiveWindow())
            target->window()->activateWindow();
        target->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

HWND GetFocus() {
    if (const HWND h = handleFromWidget(QApplication::focusWidget()))
        return h;
    return window(focusWindow()) ? focusWindow() : 0;
}

HWND GetActiveWindow() {
    return topLevelOf(handleFromWidget(QApplication::activeWindow()));
}

HWND SetActiveWindow(HWND hwnd) {
    const HWND previous = GetActiveWindow();
    Window* w = window(topLevelOf(hwnd));
    if (w && w->host) {
        w->host->raise();
        w->host->activateWindow();
    }
    return previous;
}
