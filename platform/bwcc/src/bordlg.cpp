// "BorDlg": the dialog class of the custom controls. It is a dialog in every
// respect but its face, which is light grey instead of the window colour.
#include "bwcc.h"

namespace plmr::bwcc {

namespace {

LRESULT BorDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

} // namespace

bool registerDialogClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = BorDlgProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = dialogClass;
    return RegisterClass(&wc) != 0;
}

} // namespace plmr::bwcc
