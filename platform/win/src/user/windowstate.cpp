// How a window shows: its layout inside its widget, its client size as
// WM_SIZE reports it, its text, visibility and enabled state.
#include "bridge.h"
#include "desktop.h"
#include "mdi.h"
#include "window.h"
#include "windows.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>

#include <strings.h>

namespace plmr::user {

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
    // A minimised window keeps the 0 x 0 that reportWindowState gave it.
    if (QWidget* outer = w.mdiFrame ? w.mdiFrame.data() : w.host.data(); outer->isMinimized())
        return;
    const int cw = w.client->width();
    const int ch = w.client->height();
    if (cw == w.reportedWidth && ch == w.reportedHeight)
        return;
    w.reportedWidth = cw;
    w.reportedHeight = ch;
    const bool maximized =
        (w.mdiFrame && w.mdiFrame->isMaximized()) || (!w.isChild() && w.host->isMaximized());
    const WPARAM type = maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(w.hwnd, WM_SIZE, type, MAKELPARAM(cw, ch));
}

void reportWindowState(Window& w) {
    QWidget* outer = w.mdiFrame ? w.mdiFrame.data() : w.host.data();
    if (!outer || w.destroying)
        return;
    if (outer->isMinimized()) {
        // A minimised window has no client area.
        if (w.reportedWidth == 0 && w.reportedHeight == 0)
            return;
        w.reportedWidth = 0;
        w.reportedHeight = 0;
        SendMessage(w.hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    w.reportedWidth = -1;
    layoutWindow(w);
    reportClientSize(w);
}

void showWindowText(Window& w) {
    if (w.mdiFrame)
        w.mdiFrame->setWindowTitle(fromAnsi(w.text.c_str()));
    else if (!w.isChild() && w.host)
        w.host->setWindowTitle(fromAnsi(w.text.c_str()));
    if (w.mdiFrame)
        if (Window* client = window(w.parent))
            mdiChildTextChanged(*client);
    accessibleTextChanged(w);
    if (w.windowClass && strcasecmp(w.windowClass->name.c_str(), "STATIC") == 0)
        nameFieldAfter(w);
}

} // namespace plmr::user

using namespace plmr::user;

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
        // The content is shown before the state changes: the sub-window hides what it finds
        // shown under an icon and shows it again when restored, and content shown after
        // would be drawn over the icon.
        if (w->mdiFrame)
            w->host->show();
        const StateChangeByProgram byProgram;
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
        // Showing may have sent WM_SIZE, and the window may have ended there.
        w = window(hwnd);
        if (!w)
            return wasVisible;
        if (!w->isChild() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
            nCmdShow != SW_SHOWMINNOACTIVE)
            target->activateWindow();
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
