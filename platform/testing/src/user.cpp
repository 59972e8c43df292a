// The seams of USER: through its table of hooks, and input delivered to the
// windows' widgets as Qt delivers the user's.
#include <plmr_testing/user.h>

#include "user/bridge.h"
#include "user/hooks.h"
#include "user/menu.h"
#include "user/messagebox.h"
#include "user/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace plmr::testing {

namespace {

struct MessageBoxRecording {
    std::function<int(const MessageBoxCall&)> answer;
    std::vector<MessageBoxCall> calls;
};

MessageBoxRecording& messageBoxRecording() {
    static MessageBoxRecording r;
    return r;
}

QWidget* inputTarget(user::Window& w) {
    if (w.client && w.client->content())
        return w.client->content();
    return w.client;
}

QAction* findAction(QWidget* container, UINT id) {
    for (QAction* action : container->actions()) {
        if (QMenu* sub = action->menu()) {
            // As the user would see it on opening it.
            user::bringUpToDate(sub);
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

using namespace plmr::user;

void setScreenSize(int width, int height) {
    hooks::user().screenSize = QSize(width, height);
}

void runOnNextModal(std::function<void(HWND)> callback) {
    hooks::user().nextModal = std::move(callback);
}

bool endMessageBox(int id) {
    QMessageBox* box = openMessageBox();
    if (!box)
        return false;
    for (QAbstractButton* b : box->buttons())
        if (b->property("plmrId").toInt() == id) {
            b->click();
            return true;
        }
    return false;
}

void recordMessageBoxes(std::function<int(const MessageBoxCall&)> answer) {
    messageBoxRecording().answer = std::move(answer);
    hooks::user().messageBox = [](HWND owner, const char* text, const char* caption, UINT style,
                                  int firstButton) {
        MessageBoxRecording& recording = messageBoxRecording();
        const MessageBoxCall call{owner, text, caption, style};
        recording.calls.push_back(call);
        return recording.answer ? recording.answer(call) : firstButton;
    };
}

void stopRecordingMessageBoxes() {
    hooks::user().messageBox = nullptr;
    messageBoxRecording().answer = nullptr;
}

const std::vector<MessageBoxCall>& recordedMessageBoxes() {
    return messageBoxRecording().calls;
}

void clearRecordedMessageBoxes() {
    messageBoxRecording().calls.clear();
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

RECT buttonTextRoom(HWND hwnd) {
    Window* w = window(hwnd);
    auto* button = w && w->client ? qobject_cast<QAbstractButton*>(w->client->content()) : nullptr;
    if (!button)
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents =
        qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
        : qobject_cast<QCheckBox*>(button)  ? QStyle::SE_CheckBoxContents
                                            : QStyle::SE_PushButtonContents;
    // The caption is cut at the button's edge, whatever the style's rectangle says.
    const QRect room = button->style()->subElementRect(contents, &option, button) & button->rect();
    const QPoint origin = button->mapTo(w->client, QPoint(0, 0));
    return RECT{origin.x() + room.left(), origin.y() + room.top(), origin.x() + room.right() + 1,
                origin.y() + room.bottom() + 1};
}

RECT listTextRoom(HWND hwnd) {
    Window* w = window(hwnd);
    auto* list = w && w->client ? qobject_cast<QListWidget*>(w->client->content()) : nullptr;
    if (!list)
        return {};
    // An item's text is set in from the item's edges by the style's margin (Qt's item views
    // draw it so) and cut at the viewport's edge.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect viewport = list->viewport()->geometry();
    const QPoint origin = list->mapTo(w->client, viewport.topLeft());
    return RECT{origin.x() + margin, origin.y(), origin.x() + viewport.width() - margin,
                origin.y() + viewport.height()};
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
    hooks::user().nextModal = nullptr;
}

} // namespace plmr::testing
