// Top-level windows on a desktop with a window manager or a compositor.
#include "desktop.h"

#include "bridge.h"
#include "window.h"
#include "windows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace plmr::user {

namespace {

int& programStateChanges() {
    static int depth = 0;
    return depth;
}

// Qt asks the window manager for what the window's flags offer, but a window
// manager may offer more (openbox lets the user minimise any dialog and make
// it fill the screen): a state without its box is undone.
bool refusesState(const QWidget& widget, Qt::WindowStates states) {
    const Qt::WindowFlags flags = widget.windowFlags();
    if ((states & Qt::WindowMinimized) && !(flags & Qt::WindowMinimizeButtonHint))
        return true;
    return (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
           !(flags & Qt::WindowMaximizeButtonHint);
}

// The shown modal window that is transient for `owner`, null when none.
QWidget* modalWindowOf(const QWidget& owner) {
    const QWindow* handle = owner.windowHandle();
    if (!handle)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &owner && top->isVisible() && top->windowModality() != Qt::NonModal &&
            top->windowHandle() && top->windowHandle()->transientParent() == handle)
            return top;
    return nullptr;
}

class DesktopRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the program passes here: the two it needs are picked out first.
        if (event->type() != QEvent::WindowStateChange && event->type() != QEvent::WindowActivate)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (event->type() == QEvent::WindowStateChange && programStateChanges() == 0 &&
            refusesState(*widget, widget->windowState())) {
            // Undone once Qt has finished with the change it is reporting.
            QPointer<QWidget> guard(widget);
            QTimer::singleShot(0, widget, [guard]() {
                if (guard && guard->isVisible())
                    guard->showNormal();
            });
            return true;
        }
        if (event->type() == QEvent::WindowActivate) {
            // As on the original, activating the owner of a modal window
            // activates that window instead: the topmost of a chain of them.
            QWidget* modal = modalWindowOf(*widget);
            for (QWidget* next = modal; next; next = modalWindowOf(*next))
                modal = next;
            if (modal) {
                QPointer<QWidget> guard(modal);
                QTimer::singleShot(0, modal, [guard]() {
                    if (guard && guard->isVisible()) {
                        guard->raise();
                        guard->activateWindow();
                    }
                });
            }
        }
        return false;
    }
};

bool hasSizingBorder(const Window& w) {
    return (w.style & WS_THICKFRAME) != 0;
}

QMargins currentExtents(const QWidget& host) {
    if (!host.isVisible())
        return {};
    const QRect frame = host.frameGeometry();
    const QRect inner = host.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

void resizeClient(Window& w, const QSize& size) {
    const QSize bounded(std::max(0, size.width()), std::max(0, size.height()));
    if (!hasSizingBorder(w))
        w.host->setFixedSize(bounded);
    else
        w.host->resize(bounded);
}

} // namespace

void attachToOwner(QWidget& widget, HWND owner, Modality modality) {
    QWidget* ownerWidget = widgetFromHandle(owner);
    // Modal to its owner only: what other windows may do is their affair (the
    // owner disables itself). A window without an owner is modal to none.
    widget.setWindowModality(modality == Modality::Modal && ownerWidget ? Qt::WindowModal
                                                                        : Qt::NonModal);
    if (!ownerWidget)
        return;
    ownerWidget->winId();
    widget.winId();
    if (QWindow* handle = widget.windowHandle())
        handle->setTransientParent(ownerWidget->windowHandle());
}

void limitSize(Window& w) {
    if (w.host && !w.isChild() && !hasSizingBorder(w))
        w.host->setFixedSize(w.host->size());
}

QSize clientSizeForExtents(const QSize& client, const QMargins& before, const QMargins& after) {
    return QSize(client.width() + before.left() + before.right() - after.left() - after.right(),
                 client.height() + before.top() + before.bottom() - after.top() - after.bottom());
}

void placeOuter(Window& w, const QRect& outer) {
    if (!w.host)
        return;
    w.outerPlaced = true;
    w.frameExtents = currentExtents(*w.host);
    resizeClient(w, clientSizeForExtents(outer.size(), QMargins(), w.frameExtents));
    // Qt moves a window by its frame's corner: before the window exists, by
    // asking the window manager to put the frame there, later from the
    // extents the window manager reported.
    w.host->move(outer.topLeft());
}

QRect outerRect(const Window& w) {
    return w.host ? w.host->frameGeometry() : QRect();
}

void followFrameExtents(Window& w) {
    if (!w.host || !w.outerPlaced || w.destroying)
        return;
    const QMargins now = currentExtents(*w.host);
    if (now == w.frameExtents)
        return;
    const QMargins before = w.frameExtents;
    w.frameExtents = now;
    // Only the first frame is made room for. Later changes of the extents come
    // with sizes the window manager chose itself (maximising, restoring).
    if (!before.isNull() || w.host->isMaximized() || w.host->isFullScreen())
        return;
    resizeClient(w, clientSizeForExtents(w.host->size(), before, now));
}

StateChangeByProgram::StateChangeByProgram() {
    ++programStateChanges();
}

StateChangeByProgram::~StateChangeByProgram() {
    --programStateChanges();
}

void installDesktopRules() {
    static DesktopRules* rules = nullptr;
    if (!rules && qApp) {
        rules = new DesktopRules(qApp);
        qApp->installEventFilter(rules);
    }
}

} // namespace plmr::user
