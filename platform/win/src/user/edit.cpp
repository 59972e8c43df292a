// "EDIT": the single-line edit control.
#include "accessible.h"
#include "bridge.h"
#include "controls.h"
#include "windows.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace plmr::user {

namespace {

// The original's default limit is 30000 characters.
constexpr int defaultLimit = 30000;

struct EditState : ControlState {
    QLineEdit* edit = nullptr;
};

// Tells the parent when the field gains and loses the keyboard focus. A field
// that gets the focus back as its window is activated has its text selected,
// as the original's dialog manager selects a field it gives the focus to, so
// the first key typed replaces the text; Qt selects it itself for Tab,
// Shift+Tab and a mnemonic, and a click places the caret.
class FocusNotifier : public QObject {
public:
    FocusNotifier(HWND hwnd, QLineEdit* parent) : QObject(parent), m_hwnd(hwnd) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
                static_cast<QLineEdit*>(parent())->selectAll();
            notifyParent(m_hwnd, EN_SETFOCUS);
        } else if (event->type() == QEvent::FocusOut)
            notifyParent(m_hwnd, EN_KILLFOCUS);
        return false;
    }

private:
    HWND m_hwnd;
};

void create(Window& w) {
    auto state = std::make_unique<EditState>();
    auto* edit = new QLineEdit;
    // The window draws the border (WS_BORDER); the field has none of its own.
    edit->setFrame(false);
    edit->setMaxLength(defaultLimit);
    edit->setTextMargins(1, 0, 1, 0);
    switch (w.style & 0x03) {
    case ES_CENTER:
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    case ES_RIGHT:
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    if (w.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    edit->setReadOnly(w.style & ES_READONLY);
    edit->setText(fromAnsi(w.text.c_str()));
    const HWND hwnd = w.hwnd;
    QObject::connect(edit, &QLineEdit::textChanged, edit, [hwnd](const QString& text) {
        if (Window* self = window(hwnd))
            self->text = toAnsi(text);
        notifyParent(hwnd, EN_UPDATE);
        notifyParent(hwnd, EN_CHANGE);
    });
    edit->installEventFilter(new FocusNotifier(hwnd, edit));
    state->edit = edit;
    installControlWidget(w, edit);
    edit->setAccessibleName(accessibleLabelFor(w));
    w.control = std::move(state);
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    auto* s = dynamic_cast<EditState*>(w->control.get());
    switch (msg) {
    case WM_CREATE:
        create(*w);
        return 0;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (s)
            s->edit->setText(fromAnsi(w->text.c_str()));
        return TRUE;
    case EM_LIMITTEXT:
        // 0 asks for the largest limit there is.
        if (s)
            s->edit->setMaxLength(wParam ? int(wParam) : 32767);
        return 0;
    case EM_GETSEL: {
        if (!s)
            return 0;
        const int start =
            s->edit->hasSelectedText() ? s->edit->selectionStart() : s->edit->cursorPosition();
        const int end = start + int(s->edit->selectedText().size());
        return MAKELONG(start, end);
    }
    case EM_SETSEL:
        if (s) {
            const int length = int(s->edit->text().size());
            int start = short(LOWORD(lParam));
            int end = short(HIWORD(lParam));
            if (start < 0 || start > length)
                start = length;
            if (end < 0 || end > length)
                end = length;
            s->edit->setSelection(start, end - start);
        }
        return 0;
    case EM_REPLACESEL:
        if (s && lParam)
            s->edit->insert(fromAnsi(reinterpret_cast<const char*>(lParam)));
        return 0;
    case EM_GETMODIFY:
        return s && s->edit->isModified();
    case EM_SETMODIFY:
        if (s)
            s->edit->setModified(wParam != 0);
        return 0;
    case EM_SETREADONLY:
        if (s)
            s->edit->setReadOnly(wParam != 0);
        return TRUE;
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINELENGTH:
        return LRESULT(w->text.size());
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace plmr::user
