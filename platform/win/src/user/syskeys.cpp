// System keys. Qt delivers the user's keys to the widgets directly, so the
// program's message loop never sees them; what the original's loop and
// default window procedures do with a key before its window does happens
// here: TranslateMDISysAccel for the MDI client of the frame that has the key
// (Ctrl+F6, Ctrl+Tab, Ctrl+F4), then the system keys of DefWindowProc (Alt+F4
// closes the top-level window, Alt+Space opens its system menu, Alt+- that of
// the active MDI child, F10 its menu bar). Where a window manager takes Alt+F4
// or Alt+Space for itself, it does the same.
#include "syskeys.h"

#include "bridge.h"
#include "mdi.h"
#include "window.h"
#include "windows.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>

namespace plmr::user {

namespace {

// The modifiers of the key being handled, which GetKeyState reports; unset
// outside the handling of a key.
struct HeldKeys {
    bool known = false;
    Qt::KeyboardModifiers modifiers;
};

HeldKeys& heldKeys() {
    static HeldKeys held;
    return held;
}

class HeldKeysScope {
public:
    explicit HeldKeysScope(Qt::KeyboardModifiers modifiers) : m_saved(heldKeys()) {
        heldKeys() = HeldKeys{true, modifiers};
    }
    ~HeldKeysScope() { heldKeys() = m_saved; }
    HeldKeysScope(const HeldKeysScope&) = delete;
    HeldKeysScope& operator=(const HeldKeysScope&) = delete;

private:
    HeldKeys m_saved;
};

HWND activeMdiChild(HWND frame) {
    const HWND client = mdiClientOf(frame);
    return client ? HWND(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0))) : 0;
}

bool systemKey(HWND top, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (key.key() == Qt::Key_F10 && !(modifiers & ~Qt::KeypadModifier)) {
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return true;
    }
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_F4:
        SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case Qt::Key_Space:
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return true;
    case Qt::Key_Minus:
        if (const HWND child = activeMdiChild(top)) {
            SendMessage(child, WM_SYSCOMMAND, SC_KEYMENU, '-');
            return true;
        }
        return false;
    default:
        return false;
    }
}

class SystemKeyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto& key = *static_cast<QKeyEvent*>(event);
        auto* host = qobject_cast<HostWidget*>(widget->window());
        if (!host) {
            // A window of Qt's own (a message box, the Select Window dialog):
            // Alt+F4 is its close box.
            auto* dialog = qobject_cast<QDialog*>(widget->window());
            if (dialog && key.key() == Qt::Key_F4 && key.modifiers() == Qt::AltModifier) {
                dialog->close();
                return true;
            }
            return false;
        }
        const HWND top = host->handle();
        const HWND hwnd = handleFromWidget(widget);
        if (!hwnd || !acceptsInput(top))
            return false;
        const HeldKeysScope held(key.modifiers());
        const bool alt = key.modifiers() & Qt::AltModifier;
        const int vk = virtualKeyFromQt(key.key());
        MSG msg{hwnd, UINT(alt ? WM_SYSKEYDOWN : WM_KEYDOWN), WPARAM(vk), 0x00000001, 0, {0, 0}};
        if (alt)
            msg.lParam |= 0x20000000; // the context code: Alt is down
        const HWND client = vk ? mdiClientOf(top) : 0;
        if (client && TranslateMDISysAccel(client, &msg))
            return true;
        return window(top) && systemKey(top, key);
    }
};

QAction* addCommand(QMenu& menu, const char* text, UINT command, bool enabled) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    action->setData(int(command));
    action->setEnabled(enabled);
    return action;
}

} // namespace

void installSystemKeys() {
    static SystemKeyFilter* filter = nullptr;
    if (!qApp)
        return;
    if (!filter)
        filter = new SystemKeyFilter;
    // Installed again, it goes before the filters installed since (Qt's MDI
    // area takes Ctrl+Tab for its own switching).
    qApp->installEventFilter(filter);
}

HWND mdiClientOf(HWND frame) {
    Window* w = window(frame);
    if (!w)
        return 0;
    for (HWND child : w->children)
        if (Window* c = window(child); c && c->mdiClient)
            return child;
    return 0;
}

// The items the style allows, enabled as the window's state allows, as the
// original's system menu has them.
void showSystemMenu(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || w->isChild() || !w->host)
        return;
    const DWORD style = w->style;
    const bool iconic = IsIconic(hwnd), zoomed = IsZoomed(hwnd);
    QMenu menu(w->host);
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
        addCommand(menu, "&Restore", SC_RESTORE, iconic || zoomed);
    addCommand(menu, "&Move", SC_MOVE, !zoomed);
    if (style & WS_THICKFRAME)
        addCommand(menu, "&Size", SC_SIZE, !iconic && !zoomed);
    if (style & WS_MINIMIZEBOX)
        addCommand(menu, "Mi&nimize", SC_MINIMIZE, !iconic);
    if (style & WS_MAXIMIZEBOX)
        addCommand(menu, "Ma&ximize", SC_MAXIMIZE, !zoomed);
    menu.addSeparator();
    addCommand(menu, "&Close\tAlt+F4", SC_CLOSE, true);
    menu.setActiveAction(menu.actions().constFirst());
    const QAction* chosen = menu.exec(w->host->mapToGlobal(QPoint(0, 0)));
    if (chosen && window(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, WPARAM(chosen->data().toInt()), 0);
}

void moveOrSizeByUser(Window& w, bool move) {
    QWindow* handle = !w.isChild() && w.host ? w.host->windowHandle() : nullptr;
    if (!handle)
        return;
    if (move)
        handle->startSystemMove();
    else
        handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

} // namespace plmr::user

using namespace plmr::user;

int GetKeyState(int nVirtKey) {
    const Qt::KeyboardModifiers modifiers =
        heldKeys().known ? heldKeys().modifiers : QGuiApplication::keyboardModifiers();
    Qt::KeyboardModifier modifier;
    switch (nVirtKey) {
    case VK_SHIFT:
        modifier = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        modifier = Qt::ControlModifier;
        break;
    case VK_MENU:
        modifier = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    return (modifiers & modifier) ? -0x8000 : 0;
}
