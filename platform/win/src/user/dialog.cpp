// Dialogs made from templates, and the dialog manager: Tab between tab stops,
// Enter for the default button, Escape and the system menu's Close for IDCANCEL.
#include "dialog.h"

#include "bridge.h"
#include "gdi_link.h"
#include "resources.h"
#include "windows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace plmr::user {

namespace {

DialogState* dialogState(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? w->dialog.get() : nullptr;
}

// The template's font. "Courier New" is not installed here: Liberation Mono
// has its metrics. Points are taken at the original's 96 pixels per inch.
QFont templateFont(const DialogTemplate& t) {
    if (!t.hasFont)
        return gdi::systemFont();
    QString face = QString::fromStdString(t.faceName);
    if (face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return gdi::systemFont();
    QStringList families{face};
    if (face.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("Liberation Mono");
    else if (face.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("Liberation Serif");
    else
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    QFont font;
    font.setFamilies(families);
    font.setPixelSize((t.pointSize * 96 + 36) / 72);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

class DialogKeyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        HWND hwnd = handleFromWidget(widget);
        while (hwnd && !dialogState(hwnd)) {
            Window* w = window(hwnd);
            hwnd = w && w->isChild() ? w->parent : 0;
        }
        if (!hwnd)
            return false;
        const HWND focus = handleFromWidget(widget);
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = virtualKeyFromQt(key->key());
        if (vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE)
            return false;
        return dialogKey(hwnd, focus, vk, key->modifiers() & Qt::ShiftModifier);
    }
};

void installKeyFilter() {
    static DialogKeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new DialogKeyFilter;
        qApp->installEventFilter(filter);
    }
}

bool isTabStop(HWND hwnd) {
    Window* w = window(hwnd);
    return w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && w->enabled;
}

HWND createDialog(HINSTANCE hinst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
    const DialogTemplate* t = findDialogTemplate(hinst, name);
    if (!t)
        return 0;
    const QFont font = templateFont(*t);
    const QFontMetrics metrics(font);
    const int cx = metrics.averageCharWidth();
    const int cy = metrics.height();
    // Dialog units: a quarter of the font's average character width across,
    // an eighth of its height down.
    auto px = [cx](int x) { return x * cx / 4; };
    auto py = [cy](int y) { return y * cy / 8; };

    POINT origin{px(t->x), py(t->y)};
    if (owner && !(t->style & DS_ABSALIGN))
        ClientToScreen(owner, &origin);
    const std::string className = t->className.empty() ? dialogClassName : t->className;
    const HWND hdlg = createWindow(t->exStyle, className.c_str(), t->caption.c_str(),
                                   t->style & ~DWORD(WS_VISIBLE), origin.x, origin.y, px(t->cx),
                                   py(t->cy), owner, 0, hinst, nullptr);
    Window* w = window(hdlg);
    if (!w)
        return 0;
    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    state->font = font;
    state->baseUnitX = cx;
    state->baseUnitY = cy;
    w->dialog = std::move(state);
    w->host->setFont(font);
    installKeyFilter();

    for (const DialogControl& c : t->controls) {
        const HWND control = createWindow(c.exStyle, c.className.c_str(), c.text.c_str(),
                                          c.style | WS_CHILD, px(c.x), py(c.y), px(c.cx), py(c.cy),
                                          hdlg, HMENU(WORD(c.id)), hinst, nullptr);
        if (!control) {
            // A control that cannot be made (its class is not registered) fails the dialog.
            DestroyWindow(hdlg);
            return 0;
        }
    }
    const HWND first = GetNextDlgTabItem(hdlg, 0, FALSE);
    const LRESULT focus = SendMessage(hdlg, WM_INITDIALOG, first, init);
    if (!window(hdlg))
        return 0;
    if (focus && first)
        SetFocus(first);
    if (t->style & WS_VISIBLE)
        ShowWindow(hdlg, SW_SHOW);
    return hdlg;
}

} // namespace

LPARAM dialogLong(const Window& w, int offset) {
    switch (offset) {
    case DWL_MSGRESULT:
        return w.dialog->msgResult;
    case DWL_DLGPROC:
        return reinterpret_cast<LPARAM>(w.dialog->proc);
    case DWL_USER:
        return w.dialog->user;
    default:
        return 0;
    }
}

void setDialogLong(Window& w, int offset, LPARAM value) {
    switch (offset) {
    case DWL_MSGRESULT:
        w.dialog->msgResult = value;
        break;
    case DWL_DLGPROC:
        w.dialog->proc = reinterpret_cast<DLGPROC>(value);
        break;
    case DWL_USER:
        w.dialog->user = value;
        break;
    default:
        break;
    }
}

bool dialogKey(HWND hdlg, HWND focus, int virtualKey, bool shift) {
    if (!dialogState(hdlg))
        return false;
    const LRESULT code = focus && focus != hdlg ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
    switch (virtualKey) {
    case VK_TAB: {
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return false;
        const HWND next = GetNextDlgTabItem(hdlg, focus == hdlg ? 0 : focus, shift);
        if (next) {
            SetFocus(next);
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessage(next, EM_SETSEL, 0, MAKELPARAM(0, -1));
        }
        return true;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return false;
        int id = IDOK;
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            id = GetDlgCtrlID(focus);
        } else {
            const LRESULT def = SendMessage(hdlg, DM_GETDEFID, 0, 0);
            if (HIWORD(def) == DC_HASDEFID)
                id = LOWORD(def);
        }
        const HWND button = GetDlgItem(hdlg, id);
        if (button && !IsWindowEnabled(button)) {
            MessageBeep(0);
            return true;
        }
        SendMessage(hdlg, WM_COMMAND, WPARAM(id), MAKELPARAM(button, BN_CLICKED));
        return true;
    }
    case VK_ESCAPE:
        SendMessage(hdlg, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(hdlg, IDCANCEL), BN_CLICKED));
        return true;
    default:
        return false;
    }
}

} // namespace plmr::user

using namespace plmr::user;

HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return createDialog(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0);
}

HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit) {
    return createDialog(hinst, lpszDlgTemp, hwndOwner, dlgprc, lParamInit);
}

int DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxParam(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0);
}

int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                   LPARAM lParamInit) {
    const HWND owner = topLevelOf(hwndOwner);
    const HWND hdlg = createDialog(hinst, lpszDlgTemp, owner, dlgprc, lParamInit);
    if (!hdlg)
        return -1;
    DialogState* state = dialogState(hdlg);
    if (!state)
        return -1;
    state->modal = true;
    // The owner takes no input while its modal dialog is open.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    if (!state->ended)
        ShowWindow(hdlg, SW_SHOW);
    if (auto callback = takeNextModalCallback())
        QTimer::singleShot(0, qApp, [callback, hdlg]() {
            if (IsWindow(hdlg))
                callback(hdlg);
        });
    int result = IDCANCEL;
    runModalLoop([hdlg, &result]() {
        DialogState* s = dialogState(hdlg);
        if (s)
            result = s->result;
        return !s || s->ended;
    });
    if (disableOwner)
        EnableWindow(owner, TRUE);
    DestroyWindow(hdlg);
    return result;
}

void EndDialog(HWND hwndDlg, int nResult) {
    DialogState* state = dialogState(hwndDlg);
    if (!state)
        return;
    state->result = nResult;
    state->ended = true;
    if (!state->modal)
        ShowWindow(hwndDlg, SW_HIDE);
    if (auto* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwndDlg);
    if (!w)
        return 0;
    if (DialogState* state = w->dialog.get(); state && state->proc) {
        state->msgResult = 0;
        const BOOL handled = state->proc(hwndDlg, uMsg, wParam, lParam);
        switch (uMsg) {
        case WM_INITDIALOG:
        case WM_CTLCOLOR:
        case WM_COMPAREITEM:
        case WM_QUERYDRAGICON:
            if (handled || uMsg == WM_INITDIALOG)
                return handled;
            break;
        default:
            if (handled) {
                DialogState* still = dialogState(hwndDlg);
                return still ? still->msgResult : 0;
            }
            break;
        }
        if (!window(hwndDlg))
            return 0;
    }
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        // Closing a dialog is cancelling it.
        SendMessage(hwndDlg, WM_COMMAND, IDCANCEL,
                    MAKELPARAM(GetDlgItem(hwndDlg, IDCANCEL), BN_CLICKED));
        return 0;
    case DM_GETDEFID:
        for (HWND child : w->children)
            if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                return MAKELONG(GetDlgCtrlID(child), DC_HASDEFID);
        return 0;
    case DM_SETDEFID:
        for (HWND child : w->children) {
            const LRESULT code = SendMessage(child, WM_GETDLGCODE, 0, 0);
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
                SendMessage(child, BM_SETSTYLE,
                            GetDlgCtrlID(child) == int(wParam) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                            TRUE);
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        const HWND target =
            LOWORD(lParam) ? HWND(wParam) : GetNextDlgTabItem(hwndDlg, GetFocus(), wParam != 0);
        if (target)
            SetFocus(target);
        return 0;
    }
    default:
        return DefWindowProc(hwndDlg, uMsg, wParam, lParam);
    }
}

BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg) {
    if (!lpmsg || !dialogState(hwndDlg))
        return FALSE;
    if (lpmsg->hwnd != hwndDlg && !IsChild(hwndDlg, lpmsg->hwnd))
        return FALSE;
    if (lpmsg->message == WM_KEYDOWN &&
        dialogKey(hwndDlg, lpmsg->hwnd, int(lpmsg->wParam),
                  QApplication::keyboardModifiers() & Qt::ShiftModifier))
        return TRUE;
    DispatchMessage(lpmsg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    Window* w = window(hwndDlg);
    if (!w || w->children.empty())
        return 0;
    const auto& list = w->children;
    const int n = int(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[std::size_t(i)] == hwndCtrl)
            start = i;
    if (start < 0)
        start = fPrevious ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        const int i = ((start + (fPrevious ? -step : step)) % n + n) % n;
        if (isTabStop(list[std::size_t(i)]))
            return list[std::size_t(i)];
    }
    return hwndCtrl && isTabStop(hwndCtrl) ? hwndCtrl : 0;
}

HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    Window* w = window(hwndDlg);
    if (!w)
        return 0;
    const auto& list = w->children;
    const auto self = std::find(list.begin(), list.end(), hwndCtrl);
    if (self == list.end())
        return 0;
    auto first = self;
    while (first != list.begin() && !(window(*first)->style & WS_GROUP))
        --first;
    auto last = self + 1;
    while (last != list.end() && !(window(*last)->style & WS_GROUP))
        ++last;
    const int n = int(last - first);
    const int at = int(self - first);
    for (int step = 1; step <= n; ++step) {
        const int i = ((at + (fPrevious ? -step : step)) % n + n) % n;
        Window* c = window(*(first + i));
        if (c && c->enabled && (c->style & WS_VISIBLE))
            return c->hwnd;
    }
    return hwndCtrl;
}

LRESULT SendDlgItemMessage(HWND hwndDlg, int idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(hwndDlg, idDlgItem);
    return item ? SendMessage(item, uMsg, wParam, lParam) : 0;
}

int GetDlgItemText(HWND hwndDlg, int idDlgItem, LPSTR lpsz, int cbMax) {
    const HWND item = GetDlgItem(hwndDlg, idDlgItem);
    if (!item) {
        if (lpsz && cbMax > 0)
            lpsz[0] = '\0';
        return 0;
    }
    return GetWindowText(item, lpsz, cbMax);
}

void SetDlgItemText(HWND hwndDlg, int idDlgItem, LPCSTR lpsz) {
    if (const HWND item = GetDlgItem(hwndDlg, idDlgItem))
        SetWindowText(item, lpsz);
}

UINT GetDlgItemInt(HWND hwndDlg, int idControl, BOOL* lpfTranslated, BOOL fSigned) {
    char text[64];
    if (lpfTranslated)
        *lpfTranslated = FALSE;
    if (!GetDlgItemText(hwndDlg, idControl, text, int(sizeof text)))
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    while (end && *end == ' ')
        ++end;
    if (end == text || (end && *end) || (!fSigned && value < 0) || value > 0xFFFF || value < -32768)
        return 0;
    if (lpfTranslated)
        *lpfTranslated = TRUE;
    return UINT(value);
}

void SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned) {
    char text[16];
    if (fSigned)
        std::snprintf(text, sizeof text, "%d", int(short(uValue)));
    else
        std::snprintf(text, sizeof text, "%u", unsigned(uValue));
    SetDlgItemText(hwndDlg, idControl, text);
}

void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck) {
    SendDlgItemMessage(hwndDlg, idButton, BM_SETCHECK, uCheck, 0);
}

UINT IsDlgButtonChecked(HWND hwndDlg, int idButton) {
    return UINT(SendDlgItemMessage(hwndDlg, idButton, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton) {
    for (int id = idFirstButton; id <= idLastButton; ++id)
        SendDlgItemMessage(hwndDlg, id, BM_SETCHECK, id == idCheckButton, 0);
}

void MapDialogRect(HWND hwndDlg, RECT* lprc) {
    DialogState* state = dialogState(hwndDlg);
    if (!state || !lprc)
        return;
    lprc->left = lprc->left * state->baseUnitX / 4;
    lprc->right = lprc->right * state->baseUnitX / 4;
    lprc->top = lprc->top * state->baseUnitY / 8;
    lprc->bottom = lprc->bottom * state->baseUnitY / 8;
}

DWORD GetDialogBaseUnits() {
    const QFontMetrics metrics(plmr::gdi::systemFont());
    return DWORD(MAKELONG(metrics.averageCharWidth(), metrics.height()));
}
