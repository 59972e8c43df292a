// The test seams of USER.
#include "bridge.h"
#include "menu.h"
#include "messagebox.h"
#include "window.h"
#include "windows.h"

#include "plmr_testing/user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>

namespace plmr::user {

QSize& screenSizeOverride();

namespace {

std::function<void(HWND)>& nextModal() {
    static std::function<void(HWND)> callback;
    return callback;
}

QWidget* inputTarget(Window& w) {
    if (w.client && w.client->content())
        return w.client->content();
    return w.client;
}

QAction* findAction(QWidget* container, UINT id) {
    for (QAction* action : container->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* inner = findAction(sub, id))
                return inner;
        } else if (!action->isSeparator() && action->data().isValid() &&
                   action->data().toInt() == int(id)) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

std::function<void(HWND)> takeNextModalCallback() {
    std::function<void(HWND)> callback;
    std::swap(callback, nextModal());
    return callback;
}

} // namespace plmr::user

namespace plmr::testing {

using namespace plmr::user;

void setScreenSize(int width, int height) {
    screenSizeOverride() = QSize(width, height);
}

void runOnNextModal(std::function<void(HWND)> callback) {
    nextModal() = std::move(callback);
}

bool endMessageBox(int id) {
    return plmr::user::endMessageBox(id);
}

void recordMessageBoxes(std::function<int(const MessageBoxCall&)> answer) {
    plmr::user::recordMessageBoxes(std::move(answer));
}

void stopRecordingMessageBoxes() {
    plmr::user::stopRecordingMessageBoxes();
}

const std::vector<MessageBoxCall>& recordedMessageBoxes() {
    return recordedCalls();
}

void clearRecordedMessageBoxes() {
    recordedCalls().clear();
}

void click(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return;
    QWidget* target = inputTarget(*w);
    if (!target || !acceptsInput(hwnd))
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->click();
        return;
    }
    const QPointF centre(target->width() / 2.0, target->height() / 2.0);
    QWidget* deepest = target->childAt(centre.toPoint());
    QWidget* receiver = deepest ? deepest : target;
    const QPointF local = receiver->mapFrom(target, centre);
    const QPointF global = receiver->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &release);
}

void pressKey(HWND hwnd, int virtualKey) {
    Window* w = window(hwnd);
    if (!w)
        return;
    QWidget* target = inputTarget(*w);
    if (!target)
        return;
    const int key = qtKeyFromVirtualKey(virtualKey);
    QString text;
    if (virtualKey == VK_RETURN)
        text = QStringLiteral("\r");
    else if (virtualKey == VK_ESCAPE)
        text = QStringLiteral("\x1b");
    else if (virtualKey == VK_TAB)
        text = QStringLiteral("\t");
    else if (virtualKey >= '0' && virtualKey <= 'Z')
        text = QChar(virtualKey).toLower();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (window(hwnd)) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &release);
    }
}

void typeText(HWND hwnd, const char* text) {
    Window* w = window(hwnd);
    if (!w || !text)
        return;
    QWidget* target = inputTarget(*w);
    for (const QChar c : fromAnsi(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
    }
}

void closeBox(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w)
        return;
    if (w->mdiFrame)
        w->mdiFrame->close();
    else if (w->host)
        w->host->close();
}

bool chooseMenuItem(HWND hwnd, UINT id) {
    Window* w = window(hwnd);
    if (!w || !w->host || !w->host->menuBar())
        return false;
    QAction* action = findAction(w->host->menuBar(), id);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

Image grabWindow(HWND hwnd) {
    Image result;
    QWidget* widget = widgetFromHandle(hwnd);
    if (!widget)
        return result;
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    result.width = image.width();
    result.height = image.height();
    result.pixels.reserve(std::size_t(result.width) * std::size_t(result.height));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            result.pixels.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
        }
    return result;
}

void destroyAllWindows() {
    std::vector<HWND> topLevel;
    forEachWindow([&](Window& w) {
        if (!w.isChild())
            topLevel.push_back(w.hwnd);
    });
    for (HWND h : topLevel)
        DestroyWindow(h);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    nextModal() = nullptr;
}

} // namespace plmr::testing
