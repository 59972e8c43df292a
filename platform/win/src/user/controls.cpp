// Registration of the predefined classes and what the controls share.
#include "controls.h"

#include "bridge.h"
#include "dialog.h"
#include "windows.h"

namespace plmr::user {

namespace {

// A class stores a system colour as its index + 1.
constexpr HBRUSH windowColourBrush = COLOR_WINDOW + 1;
constexpr HBRUSH appWorkspaceBrush = COLOR_APPWORKSPACE + 1;

void registerSystemClass(const char* name, WNDPROC proc, UINT style, HBRUSH background,
                         int wndExtra = 0) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = wndExtra;
    wc.hbrBackground = background;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    registerClass(wc, true);
}

} // namespace

void registerSystemClasses() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerSystemClass("BUTTON", ButtonProc, CS_DBLCLKS | CS_PARENTDC, 0);
    registerSystemClass("EDIT", EditProc, CS_DBLCLKS | CS_PARENTDC, 0);
    registerSystemClass("STATIC", StaticProc, CS_PARENTDC, 0);
    registerSystemClass("LISTBOX", ListBoxProc, CS_DBLCLKS | CS_PARENTDC, 0);
    registerSystemClass("MDICLIENT", MdiClientProc, 0, appWorkspaceBrush);
    registerSystemClass(dialogClassName, DefDlgProc, CS_SAVEBITS, windowColourBrush, 30);
}

void notifyParent(HWND control, WORD code) {
    Window* w = window(control);
    if (!w || !w->isChild())
        return;
    SendMessage(w->parent, WM_COMMAND, WPARAM(w->id), MAKELPARAM(control, code));
}

void installControlWidget(Window& w, QWidget* widget) {
    widget->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    w.client->setContent(widget);
}

QString mnemonicText(const std::string& ansi) {
    return fromAnsi(ansi.c_str());
}

QString plainText(const std::string& ansi) {
    return fromAnsi(ansi.c_str()).replace('&', QStringLiteral("&&"));
}

QString withoutPrefixes(const std::string& ansi) {
    const QString text = fromAnsi(ansi.c_str());
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace plmr::user
