#include "bridge.h"

#include "desktop.h"
#include "gdi_link.h"
#include "menu.h"
#include "window.h"
#include "windows.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace plmr::user {

HostWidget::HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_hwnd(hwnd) {}

void HostWidget::setMenuBar(QMenuBar* bar) {
    if (m_menuBar == bar)
        return;
    // The old bar may be the one whose item is being chosen right now: it waits
    // until that item is done. Otherwise it goes at once, so that many changes in
    // one turn of the loop (a window list while windows open) do not pile up bars.
    if (m_menuBar) {
        m_menuBar->hide();
        disposeMenuBar(m_menuBar);
    }
    m_menuBar = bar;
    if (bar) {
        bar->setParent(this);
        bar->show();
    }
    if (Window* w = user::window(m_hwnd)) {
        layoutWindow(*w);
        reportClientSize(*w);
    }
}

namespace {

bool inInactiveMdiChild(const QWidget* widget) {
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(w))
            return sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub;
    return false;
}

} // namespace

QWidget* nextTabStop(QWidget* from, bool next, const std::function<bool(QWidget*)>& skip) {
    if (!from)
        return nullptr;
    auto step = [next](QWidget* w) {
        return next ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    for (QWidget* c = step(from); c && c != from; c = step(c))
        if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisible() &&
            c->window() == from->window() && !c->focusProxy() && !inInactiveMdiChild(c) &&
            !(skip && skip(c)))
            return c;
    return nullptr;
}

bool HostWidget::event(QEvent* event) {
    // A modal dialog blocks its owner: Qt tells the window, which would pass the news on to
    // each of its widgets, thousands with 200 unit windows open, as the dialog opens and
    // again as it closes. None of them needs it: the window takes no input meanwhile (the
    // platform's own rule), and Qt keeps the blocked state per window.
    if ((event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) &&
        isWindow())
        return true;
    return QWidget::event(event);
}

bool HostWidget::focusNextPrevChild(bool next) {
    QWidget* from = isWindow() ? focusWidget() : nullptr;
    if (QWidget* to = from ? nextTabStop(from, next) : nullptr) {
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void HostWidget::paintEvent(QPaintEvent*) {
    Window* w = user::window(m_hwnd);
    if (!w || !w->isChild() || !(w->style & WS_BORDER))
        return;
    // The border of a child window is one black pixel wide, inside its rectangle.
    QPainter p(this);
    gdi::frameSnapped(p, rect(), Qt::black);
}

void HostWidget::resizeEvent(QResizeEvent*) {
    if (Window* w = user::window(m_hwnd)) {
        layoutWindow(*w);
        reportClientSize(*w);
        if (isWindow())
            followFrameExtents(*w);
    }
}

// A window manager tells the extents of its frame once it has framed the
// window, which moves the window's own area into the frame.
void HostWidget::moveEvent(QMoveEvent*) {
    if (Window* w = user::window(m_hwnd); w && isWindow())
        followFrameExtents(*w);
}

void HostWidget::showEvent(QShowEvent*) {
    if (Window* w = user::window(m_hwnd); w && isWindow())
        followFrameExtents(*w);
}

void HostWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isWindow())
        if (Window* w = user::window(m_hwnd))
            reportWindowState(*w);
}

void HostWidget::closeEvent(QCloseEvent* event) {
    // The window decides: DefWindowProc answers WM_CLOSE with DestroyWindow.
    event->ignore();
    // A disabled window (the owner of a modal dialog) cannot be closed by the user.
    if (acceptsInput(m_hwnd))
        SendMessage(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

ClientWidget::ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
    setFocusPolicy(Qt::ClickFocus);
}

void ClientWidget::setContent(QWidget* content) {
    m_content = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
    }
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    Window* w = user::window(m_hwnd);
    if (!w || m_content)
        return;
    QPainter painter(this);
    PaintSession session;
    session.painter = &painter;
    session.erased = false;
    PaintSession* outer = w->paint;
    w->paint = &session;
    Q_UNUSED(event);
    SendMessage(m_hwnd, WM_PAINT, 0, 0);
    // A procedure that forgot EndPaint does not leave the painter's state behind.
    if (session.hdc)
        gdi::endPaintDC(session.hdc);
    if (Window* still = user::window(m_hwnd))
        still->paint = outer;
}

void ClientWidget::resizeEvent(QResizeEvent*) {
    if (m_content)
        m_content->setGeometry(rect());
}

static WPARAM mouseKeys(const QMouseEvent* event) {
    WPARAM keys = 0;
    if (event->buttons() & Qt::LeftButton)
        keys |= 0x0001;
    if (event->buttons() & Qt::RightButton)
        keys |= 0x0002;
    if (event->modifiers() & Qt::ShiftModifier)
        keys |= 0x0004;
    if (event->modifiers() & Qt::ControlModifier)
        keys |= 0x0008;
    if (event->buttons() & Qt::MiddleButton)
        keys |= 0x0010;
    return keys;
}

static LPARAM mousePoint(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return MAKELPARAM(p.x(), p.y());
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    const UINT msg = event->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    SendMessage(m_hwnd, msg, mouseKeys(event), mousePoint(event));
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
    const UINT msg = event->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP;
    SendMessage(m_hwnd, msg, mouseKeys(event), mousePoint(event));
}

void ClientWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const UINT msg = event->button() == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    SendMessage(m_hwnd, msg, mouseKeys(event), mousePoint(event));
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
    SendMessage(m_hwnd, WM_MOUSEMOVE, mouseKeys(event), mousePoint(event));
}

void ClientWidget::keyPressEvent(QKeyEvent* event) {
    const int vk = virtualKeyFromQt(event->key());
    if (vk)
        SendMessage(m_hwnd, WM_KEYDOWN, WPARAM(vk), 1);
    const std::string text = toAnsi(event->text());
    for (const char c : text)
        if (user::window(m_hwnd) &&
            (static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\b'))
            SendMessage(m_hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void ClientWidget::keyReleaseEvent(QKeyEvent* event) {
    if (const int vk = virtualKeyFromQt(event->key()))
        SendMessage(m_hwnd, WM_KEYUP, WPARAM(vk), LPARAM(0xC0000001u));
}

void ClientWidget::focusInEvent(QFocusEvent*) {
    SendMessage(m_hwnd, WM_SETFOCUS, 0, 0);
}

void ClientWidget::focusOutEvent(QFocusEvent*) {
    SendMessage(m_hwnd, WM_KILLFOCUS, 0, 0);
}

namespace {
struct KeyPair {
    int vk;
    int qt;
};
constexpr KeyPair keyPairs[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},          {VK_RETURN, Qt::Key_Return},
    {VK_SHIFT, Qt::Key_Shift},    {VK_CONTROL, Qt::Key_Control},  {VK_MENU, Qt::Key_Alt},
    {VK_PAUSE, Qt::Key_Pause},    {VK_CAPITAL, Qt::Key_CapsLock}, {VK_ESCAPE, Qt::Key_Escape},
    {VK_SPACE, Qt::Key_Space},    {VK_PRIOR, Qt::Key_PageUp},     {VK_NEXT, Qt::Key_PageDown},
    {VK_END, Qt::Key_End},        {VK_HOME, Qt::Key_Home},        {VK_LEFT, Qt::Key_Left},
    {VK_UP, Qt::Key_Up},          {VK_RIGHT, Qt::Key_Right},      {VK_DOWN, Qt::Key_Down},
    {VK_INSERT, Qt::Key_Insert},  {VK_DELETE, Qt::Key_Delete},    {VK_HELP, Qt::Key_Help},
};
} // namespace

int virtualKeyFromQt(int qtKey) {
    if (qtKey == Qt::Key_Enter)
        return VK_RETURN;
    if (qtKey == Qt::Key_Backtab)
        return VK_TAB;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& k : keyPairs)
        if (k.qt == qtKey)
            return k.vk;
    return 0;
}

int qtKeyFromVirtualKey(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    for (const KeyPair& k : keyPairs)
        if (k.vk == virtualKey)
            return k.qt;
    return 0;
}

} // namespace plmr::user
