// "STATIC": text labels.
#include "bridge.h"
#include "controls.h"
#include "windows.h"

#include <QLabel>

namespace plmr::user {

namespace {

struct StaticState : ControlState {
    QLabel* label = nullptr;
};

// Statics show "&x" as an underlined x, "&&" as "&"; SS_NOPREFIX shows them as they stand.
QString labelText(const Window& w) {
    return w.style & SS_NOPREFIX ? fromAnsi(w.text.c_str()) : withoutPrefixes(w.text);
}

void create(Window& w) {
    auto state = std::make_unique<StaticState>();
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(0);
    label->setContentsMargins(0, 0, 0, 0);
    switch (w.style & 0x0F) {
    case SS_CENTER:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_RIGHT:
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        // One line, flush left, cut off at the right edge.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(false);
        break;
    default:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    }
    label->setText(labelText(w));
    state->label = label;
    installControlWidget(w, label);
    label->setFocusPolicy(Qt::NoFocus);
    w.control = std::move(state);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_CREATE:
        create(*w);
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if (auto* s = controlState<StaticState>(hwnd)) {
            s->label->setText(labelText(*w));
            s->label->repaint();
        }
        return r;
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace plmr::user
