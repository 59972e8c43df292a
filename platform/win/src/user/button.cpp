// "BUTTON": push buttons, check boxes, radio buttons and group boxes.
#include "bridge.h"
#include "controls.h"
#include "windows.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <vector>

namespace plmr::user {

namespace {

// A button of the original takes a click anywhere in its window, not only
// on its check mark and text, and shows its focus rectangle whenever it has the
// focus: the style draws it only after a Tab in the window, but the arrow keys
// and a unit found by typing move the focus too, and the user must see where.
template <typename Base> class WholeRectButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

    void initStyleOption(QStyleOptionButton* option) const override {
        Base::initStyleOption(option);
        if (option->state & QStyle::State_HasFocus)
            option->state |= QStyle::State_KeyboardFocusChange;
    }
};

struct ButtonState : ControlState {
    QAbstractButton* button = nullptr;
    QGroupBox* groupBox = nullptr;
    int check = BST_UNCHECKED;
};

int kindOf(const Window& w) {
    return int(w.style & 0x0F);
}

bool isRadio(int kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool isCheckBox(int kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

void showCheck(ButtonState& s) {
    if (auto* box = qobject_cast<QCheckBox*>(s.button))
        box->setCheckState(s.check == BST_CHECKED         ? Qt::Checked
                           : s.check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
    else if (s.button && s.button->isCheckable())
        s.button->setChecked(s.check == BST_CHECKED);
}

void setCheck(HWND hwnd, int check) {
    if (auto* s = controlState<ButtonState>(hwnd)) {
        s->check = check;
        showCheck(*s);
    }
}

// The group of a control runs from the nearest sibling at or before it with
// WS_GROUP up to, not including, the next sibling with WS_GROUP.
std::vector<HWND> groupOf(const Window& w) {
    Window* parent = window(w.parent);
    if (!parent)
        return {};
    const auto& siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), w.hwnd);
    if (self == siblings.end())
        return {};
    auto first = self;
    while (first != siblings.begin()) {
        Window* s = window(*first);
        if (s && (s->style & WS_GROUP))
            break;
        --first;
    }
    std::vector<HWND> group;
    for (auto it = first; it != siblings.end(); ++it) {
        Window* s = window(*it);
        if (!s)
            continue;
        if (it != first && (s->style & WS_GROUP))
            break;
        group.push_back(*it);
    }
    return group;
}

bool isRadioLike(const Window& w, const Window& other) {
    return other.windowClass == w.windowClass && isRadio(kindOf(other));
}

void uncheckOthersInGroup(Window& w) {
    for (const HWND h : groupOf(w)) {
        Window* s = window(h);
        if (h != w.hwnd && s && s->windowClass == w.windowClass && kindOf(*s) == BS_AUTORADIOBUTTON)
            setCheck(h, BST_UNCHECKED);
    }
}

// The radio buttons of the group that can take the focus, in their order.
std::vector<HWND> focusableRadios(const Window& w) {
    std::vector<HWND> radios;
    for (const HWND h : groupOf(w)) {
        Window* s = window(h);
        if (s && isRadioLike(w, *s) && s->enabled && IsWindowVisible(h))
            radios.push_back(h);
    }
    return radios;
}

QWidget* buttonWidget(HWND hwnd) {
    auto* s = controlState<ButtonState>(hwnd);
    return s ? s->button : nullptr;
}

// The original's radio buttons take the keyboard only in dialogs, and only
// where the program gives them WS_TABSTOP; its unit window, which is no
// dialog, gives none, so a keyboard could not choose a unit. Here a radio
// button takes the focus by Tab and click everywhere: Tab enters its group at
// the checked button (else the first) and leaves it after the last, the arrow
// keys move the focus within the group, and Space clicks. Unlike a dialog's
// arrow keys these only move the focus: checking a button is the program's
// cue to act on the choice.
class RadioButton : public WholeRectButton<QRadioButton> {
public:
    RadioButton(const QString& text, HWND hwnd) : WholeRectButton(text), m_hwnd(hwnd) {}

protected:
    bool focusNextPrevChild(bool next) override {
        const std::vector<HWND> radios = radiosOfGroup();
        if (radios.size() < 2)
            return WholeRectButton::focusNextPrevChild(next);
        std::vector<QWidget*> members;
        for (const HWND h : radios)
            members.push_back(buttonWidget(h));
        QWidget* edge = next ? members.back() : members.front();
        const auto isMember = [&](QWidget* c) {
            return std::find(members.begin(), members.end(), c) != members.end();
        };
        if (QWidget* to = nextTabStop(edge, next, isMember)) {
            to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return WholeRectButton::focusNextPrevChild(next);
    }

    void focusInEvent(QFocusEvent* event) override {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            const std::vector<HWND> radios = radiosOfGroup();
            HWND entry = radios.empty() ? m_hwnd : radios.front();
            for (const HWND h : radios)
                if (SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                    entry = h;
                    break;
                }
            if (entry != m_hwnd) {
                if (QWidget* target = buttonWidget(entry)) {
                    target->setFocus(reason);
                    return;
                }
            }
        }
        WholeRectButton::focusInEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        if (!(back || forward) || event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
            WholeRectButton::keyPressEvent(event);
            return;
        }
        const std::vector<HWND> radios = radiosOfGroup();
        const auto self = std::find(radios.begin(), radios.end(), m_hwnd);
        if (self != radios.end() && radios.size() > 1) {
            const int n = int(radios.size());
            const int at = int(self - radios.begin());
            const HWND target = radios[std::size_t(((at + (back ? -1 : 1)) % n + n) % n)];
            if (QWidget* widget = buttonWidget(target))
                widget->setFocus(Qt::OtherFocusReason);
        }
        event->accept();
    }

private:
    std::vector<HWND> radiosOfGroup() const {
        Window* w = user::window(m_hwnd);
        return w ? focusableRadios(*w) : std::vector<HWND>{};
    }

    HWND m_hwnd;
};

void clicked(HWND hwnd) {
    Window* w = window(hwnd);
    auto* s = controlState<ButtonState>(hwnd);
    if (!w || !s)
        return;
    switch (kindOf(*w)) {
    case BS_AUTORADIOBUTTON:
        // Clicking a checked one leaves it checked and notifies again.
        s->check = BST_CHECKED;
        uncheckOthersInGroup(*w);
        break;
    case BS_AUTOCHECKBOX:
        s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTO3STATE:
        s->check = (s->check + 1) % 3;
        break;
    default:
        // The other kinds change only when their owner says so.
        break;
    }
    showCheck(*s);
    notifyParent(hwnd, BN_CLICKED);
}

void create(Window& w) {
    auto state = std::make_unique<ButtonState>();
    const int kind = kindOf(w);
    const QString text = mnemonicText(w.text);
    const HWND hwnd = w.hwnd;
    if (kind == BS_GROUPBOX) {
        state->groupBox = new QGroupBox(text);
        // A group box takes no clicks: they reach what lies under it.
        w.host->setAttribute(Qt::WA_TransparentForMouseEvents);
        installControlWidget(w, state->groupBox);
        state->groupBox->setFocusPolicy(Qt::NoFocus);
    } else {
        QAbstractButton* button = nullptr;
        if (isRadio(kind)) {
            auto* radio = new RadioButton(text, hwnd);
            radio->setAutoExclusive(false);
            button = radio;
        } else if (isCheckBox(kind)) {
            auto* box = new WholeRectButton<QCheckBox>(text);
            box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            button = box;
        } else {
            auto* push = new QPushButton(text);
            push->setAutoDefault(false);
            push->setDefault(kind == BS_DEFPUSHBUTTON);
            button = push;
        }
        state->button = button;
        QObject::connect(button, &QAbstractButton::clicked, button, [hwnd]() { clicked(hwnd); });
        installControlWidget(w, button);
        if (isRadio(kind))
            button->setFocusPolicy(Qt::StrongFocus);
    }
    w.control = std::move(state);
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    auto* s = dynamic_cast<ButtonState*>(w->control.get());
    switch (msg) {
    case WM_CREATE:
        create(*w);
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if (s && s->button)
            s->button->setText(mnemonicText(w->text));
        if (s && s->groupBox)
            s->groupBox->setTitle(mnemonicText(w->text));
        return r;
    }
    case BM_GETCHECK:
        return s && (isRadio(kindOf(*w)) || isCheckBox(kindOf(*w))) ? s->check : 0;
    case BM_SETCHECK:
        if (s && (isRadio(kindOf(*w)) || isCheckBox(kindOf(*w))))
            setCheck(hwnd, int(wParam) > 2 ? BST_CHECKED : int(wParam));
        return 0;
    case BM_GETSTATE:
        return s ? (s->check | (s->button && s->button->isDown() ? 0x0004 : 0) |
                    (s->button && s->button->hasFocus() ? 0x0008 : 0))
                 : 0;
    case BM_SETSTATE:
        if (s && s->button)
            s->button->setDown(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        w->style = (w->style & ~DWORD(0x0F)) | (wParam & 0x0F);
        if (auto* push = s ? qobject_cast<QPushButton*>(s->button) : nullptr)
            push->setDefault(kindOf(*w) == BS_DEFPUSHBUTTON);
        if (lParam && w->host)
            w->host->update();
        return 0;
    case WM_GETDLGCODE: {
        const int kind = kindOf(*w);
        if (kind == BS_GROUPBOX)
            return DLGC_STATIC;
        if (isRadio(kind))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace plmr::user
