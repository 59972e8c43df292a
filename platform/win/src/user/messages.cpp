// Messages. SendMessage is a direct call of the window procedure. Qt's event
// loop delivers both the user's input (as messages, through the bridge
// widgets) and posted messages, so every loop, nested or not, keeps them
// flowing; GetMessage waits in that loop until WM_QUIT arrives.
#include "menukeys.h"
#include "syskeys.h"
#include "window.h"
#include "windows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>

using namespace plmr::user;

namespace {

class PostedMessage : public QEvent {
public:
    static QEvent::Type kind() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit PostedMessage(const MSG& m) : QEvent(kind()), msg(m) {}
    MSG msg;
};

class Dispatcher : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != PostedMessage::kind())
            return QObject::event(e);
        DispatchMessage(&static_cast<PostedMessage*>(e)->msg);
        return true;
    }
};

Dispatcher& dispatcher() {
    static Dispatcher d;
    return d;
}

struct Quit {
    bool posted = false;
    int code = 0;
};

Quit& quit() {
    static Quit q;
    return q;
}

void wake() {
    if (auto* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

} // namespace

namespace plmr::user {

void runModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        if (quit().posted)
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace plmr::user

LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w || !w->proc)
        return 0;
    return w->proc(hwnd, uMsg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !window(hwnd))
        return FALSE;
    if (uMsg == WM_QUIT && !hwnd) {
        PostQuitMessage(int(wParam));
        return TRUE;
    }
    MSG m{hwnd, uMsg, wParam, lParam, 0, {0, 0}};
    QCoreApplication::postEvent(&dispatcher(), new PostedMessage(m));
    wake();
    return TRUE;
}

void PostQuitMessage(int nExitCode) {
    quit().posted = true;
    quit().code = nExitCode;
    wake();
}

BOOL GetMessage(MSG* lpmsg, HWND, UINT, UINT) {
    while (!quit().posted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    quit().posted = false;
    if (lpmsg)
        *lpmsg = MSG{0, WM_QUIT, WPARAM(quit().code), 0, 0, {0, 0}};
    return FALSE;
}

BOOL PeekMessage(MSG* lpmsg, HWND, UINT, UINT, UINT fuRemove) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!quit().posted)
        return FALSE;
    if (lpmsg)
        *lpmsg = MSG{0, WM_QUIT, WPARAM(quit().code), 0, 0, {0, 0}};
    if (fuRemove & PM_REMOVE)
        quit().posted = false;
    return TRUE;
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessage(const MSG* lpmsg) {
    if (!lpmsg || !lpmsg->hwnd)
        return 0;
    return SendMessage(lpmsg->hwnd, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

LRESULT CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return wndprcPrev ? wndprcPrev(hwnd, uMsg, wParam, lParam) : 0;
}

void MessageBeep(UINT) {
    QApplication::beep();
}

LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    switch (uMsg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        showWindowText(*w);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        const int max = int(wParam);
        if (!buffer || max <= 0)
            return 0;
        const int n = std::min<int>(int(w->text.size()), max - 1);
        std::copy_n(w->text.data(), n, buffer);
        buffer[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT:
        return defaultPaint(*w);
    case WM_ERASEBKGND:
        return eraseBackground(*w, HDC(wParam));
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_KEYMENU:
            // The system menu of a child's window: a top-level window's own.
            if (w->isChild())
                return SendMessage(w->parent, WM_SYSCOMMAND, wParam, lParam);
            if (LOWORD(lParam) == ' ')
                showSystemMenu(hwnd);
            else if (LOWORD(lParam) == 0)
                openMenuBar(*w);
            return 0;
        case SC_MOVE:
        case SC_SIZE:
            moveOrSizeByUser(*w, (wParam & 0xFFF0) == SC_MOVE);
            return 0;
        default:
            return 0;
        }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_MOUSEACTIVATE:
        return 1;
    default:
        return 0;
    }
}
