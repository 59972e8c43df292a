// Dialogs made from templates, modal and modeless, and DefDlgProc.
#include "dialog.h"

#include "bridge.h"
#include "desktop.h"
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

DialogState* dialogState(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? w->dialog.get() : nullptr;
}

namespace {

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

// The width of a dialog unit comes from the average width of the 52 letters,
// rounded, as later versions of Windows take it: the faces that stand in for
// the original's fonts are wider in their letters than their average width
// says, so a text sized to fit the original would not fit here. For a
// fixed-pitch face this is its one character width.
int averageLetterWidth(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return (letters / 26 + 1) / 2;
}

HWND createDialog(HINSTANCE hinst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init,
                  Modality modality) {
    const DialogTemplate* t = findDialogTemplate(hinst, name);
    if (!t)
        return 0;
    const QFont font = templateFont(*t);
    const QFontMetrics metrics(font);
    const int cx = averageLetterWidth(font);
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
                                   py(t->cy), owner, 0, hinst, nullptr, TopLevelRect::Client);
    Window* w = window(hdlg);
    if (!w)
        return 0;
    // createWindow has made it transient for its owner; a modal one also takes the modal state.
    if (!w->isChild() && modality == Modality::Modal)
        attachToOwner(*w->host, w->owner, modality);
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
} // namespace plmr::user

using namespace plmr::user;

HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return createDialog(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0, Modality::Modeless);
}

HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit) {
    return createDialog(hinst, lpszDlgTemp, hwndOwner, dlgprc, lParamInit, Modality::Modeless);
}

int DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxParam(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0);
}

int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                   LPARAM lParamInit) {
    const HWND owner = topLevelOf(hwndOwner);
    const HWND hdlg = createDialog(hinst, lpszDlgTemp, owner, dlgprc, lParamInit, Modality::Modal);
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
    return DWORD(MAKELONG(averageLetterWidth(plmr::gdi::systemFont()), metrics.height()));
}
