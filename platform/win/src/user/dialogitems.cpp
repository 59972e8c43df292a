// The controls of a dialog, reached through the dialog and their ids.
#include "dialog.h"

#include "windows.h"

#include <cstdio>
#include <cstdlib>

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
