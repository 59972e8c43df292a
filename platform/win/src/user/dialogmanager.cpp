// The dialog manager: Tab between tab stops, Enter for the default button,
// Escape for IDCANCEL, as the original's IsDialogMessage does.
#include "dialog.h"

#include "bridge.h"
#include "windows.h"

#include <QApplication>
#include <QKeyEvent>

namespace plmr::user {

namespace {

class DialogKeyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        HWND hwnd = handleFromWidget(widget);
        while (hwnd && !dialogState(hwnd)) {
            Window* w = window(hwnd);
            hwnd = w && w->isChild() ? w->parent : 0;
        }
        if (!hwnd)
            return false;
        const HWND focus = handleFromWidget(widget);
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = virtualKeyFromQt(key->key());
        if (vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE)
            return false;
        return dialogKey(hwnd, focus, vk, key->modifiers() & Qt::ShiftModifier);
    }
};

bool isTabStop(HWND hwnd) {
    Window* w = window(hwnd);
    return w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && w->enabled;
}

} // namespace

void installKeyFilter() {
    static DialogKeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new DialogKeyFilter;
        qApp->installEventFilter(filter);
    }
}

bool dialogKey(HWND hdlg, HWND focus, int virtualKey, bool shift) {
    if (!dialogState(hdlg))
        return false;
    const LRESULT code = focus && focus != hdlg ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
    switch (virtualKey) {
    case VK_TAB: {
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return false;
        const HWND next = GetNextDlgTabItem(hdlg, focus == hdlg ? 0 : focus, shift);
        if (next) {
            SetFocus(next);
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessage(next, EM_SETSEL, 0, MAKELPARAM(0, -1));
        }
        return true;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return false;
        int id = IDOK;
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            id = GetDlgCtrlID(focus);
        } else {
            const LRESULT def = SendMessage(hdlg, DM_GETDEFID, 0, 0);
            if (HIWORD(def) == DC_HASDEFID)
                id = LOWORD(def);
        }
        const HWND button = GetDlgItem(hdlg, id);
        if (button && !IsWindowEnabled(button)) {
            MessageBeep(0);
            return true;
        }
        SendMessage(hdlg, WM_COMMAND, WPARAM(id), MAKELPARAM(button, BN_CLICKED));
        return true;
    }
    case VK_ESCAPE:
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(hdlg, IDCANCEL), BN_CLICKED));
        return true;
    default:
        return false;
    }
}

} // namespace plmr::user

using namespace plmr::user;

BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg) {
    if (!lpmsg || !dialogState(hwndDlg))
        return FALSE;
    if (lpmsg->hwnd != hwndDlg && !IsChild(hwndDlg, lpmsg->hwnd))
        return FALSE;
    if (lpmsg->message == WM_KEYDOWN &&
        dialogKey(hwndDlg, lpmsg->hwnd, int(lpmsg->wParam),
                  QApplication::keyboardModifiers() & Qt::ShiftModifier))
        return TRUE;
    DispatchMessage(lpmsg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    Window* w = window(hwndDlg);
    if (!w || w->children.empty())
        return 0;
    const auto& list = w->children;
    const int n = int(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[std::size_t(i)] == hwndCtrl)
            start = i;
    if (start < 0)
        start = fPrevious ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        const int i = ((start + (fPrevious ? -step : step)) % n + n) % n;
        if (isTabStop(list[std::size_t(i)]))
            return list[std::size_t(i)];
    }
    return hwndCtrl && isTabStop(hwndCtrl) ? hwndCtrl : 0;
}

HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    Window* w = window(hwndDlg);
    if (!w)
        return 0;
    const auto& list = w->children;
    const auto self = std::find(list.begin(), list.end(), hwndCtrl);
    if (self == list.end())
        return 0;
    auto first = self;
    while (first != list.begin() && !(window(*first)->style & WS_GROUP))
        --first;
    auto last = self + 1;
    while (last != list.end() && !(window(*last)->style & WS_GROUP))
        ++last;
    const int n = int(last - first);
    const int at = int(self - first);
    for (int step = 1; step <= n; ++step) {
        const int i = ((at + (fPrevious ? -step : step)) % n + n) % n;
        Window* c = window(*(first + i));
        if (c && c->enabled && (c->style & WS_VISIBLE))
            return c->hwnd;
    }
    return hwndCtrl;
}
