// Message boxes: a QMessageBox with the original's buttons, modal to its
// owner, which is disabled until the box closes.
#include "messagebox.h"

#include "desktop.h"
#include "hooks.h"
#include "window.h"
#include "windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <map>

namespace plmr::user {

namespace {

QPointer<QMessageBox>& currentBox() {
    static QPointer<QMessageBox> box;
    return box;
}

struct ButtonKind {
    QMessageBox::StandardButton qt;
    int id;
};

std::vector<ButtonKind> buttonsOf(UINT style) {
    using B = QMessageBox;
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{B::Yes, IDYES}, {B::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}};
    default:
        return {{B::Ok, IDOK}};
    }
}

QMessageBox::Icon iconOf(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box with neither Cancel nor OK alone takes no Escape and no close from its
// title bar, as the original's; Qt would take its No or Abort for them.
class NoEscape : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        return false;
    }
};

} // namespace

QMessageBox* openMessageBox() {
    return currentBox();
}

} // namespace plmr::user

using namespace plmr::user;

int MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    if (hwndParent && !IsWindow(hwndParent))
        hwndParent = 0;
    const std::vector<ButtonKind> buttons = buttonsOf(fuStyle);
    if (const auto hook = plmr::hooks::user().messageBox)
        return hook(hwndParent, lpszText ? lpszText : "", lpszTitle ? lpszTitle : "Error", fuStyle,
                    buttons.front().id);
    const HWND owner = topLevelOf(hwndParent);
    QMessageBox box(iconOf(fuStyle), fromAnsi(lpszTitle ? lpszTitle : "Error"),
                    fromAnsi(lpszText ? lpszText : ""), QMessageBox::NoButton);
    // The text is shown as it stands, never as markup.
    box.setTextFormat(Qt::PlainText);
    // A box has a caption with a close box and nothing else; one without an
    // owner is a top-level window of its own, one with an owner belongs to it.
    box.setWindowFlags((owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    attachToOwner(box, owner, Modality::Modal);
    installDesktopRules();
    std::map<QAbstractButton*, int> ids;
    QPushButton* escape = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box.addButton(buttons[i].qt);
        b->setProperty("plmrId", buttons[i].id);
        ids[b] = buttons[i].id;
        if (i == ((fuStyle & MB_DEFMASK) >> 8))
            box.setDefaultButton(b);
        if (buttons[i].id == IDCANCEL || buttons.size() == 1)
            escape = b;
    }
    if (escape)
        box.setEscapeButton(escape);
    else
        box.installEventFilter(new NoEscape(&box));
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    bool done = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&done]() { done = true; });
    QPointer<QMessageBox> outer = currentBox();
    currentBox() = &box;
    box.show();
    if (auto callback = takeNextModalCallback())
        QTimer::singleShot(0, qApp, [callback]() { callback(0); });
    runModalLoop([&done]() { return done; });
    currentBox() = outer;
    if (disableOwner)
        EnableWindow(owner, TRUE);
    const auto it = ids.find(box.clickedButton());
    if (it != ids.end())
        return it->second;
    return escape ? ids[escape] : IDCANCEL;
}
