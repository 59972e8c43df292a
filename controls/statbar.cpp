#include "statbar.h"

#include <cstring>

TStatbar::TStatbar(TWindowsObject* AParent) : TWindow(AParent, nullptr) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    // The library would make a window whose parent is the MDI frame an MDI child inside the
    // client; the bar belongs to the frame itself.
    SetFlags(WB_MDICHILD, FALSE);
    std::strcpy(text, "No Selections Made");
    // The window's text is what assistive tools read; the bar paints text.
    SetCaption(text);
}

void TStatbar::GetWindowClass(WNDCLASS& AWndClass) {
    TWindow::GetWindowClass(AWndClass);
    AWndClass.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
}

LPSTR TStatbar::GetClassName() {
    return const_cast<LPSTR>("TStatbar");
}

void TStatbar::MoveBar(int w, int h) {
    MoveWindow(HWindow, 0, h - STATBARHEIGHT, w, STATBARHEIGHT, TRUE);
}

void TStatbar::SetText(const char* t) {
    std::strncpy(text, t, sizeof(text) - 1);
    text[sizeof(text) - 1] = '\0';
    SetCaption(text);
    InvalidateRect(HWindow, nullptr, TRUE);
    UpdateWindow(HWindow);
}

void TStatbar::Paint(HDC DC, PAINTSTRUCT&) {
    RECT r;
    GetClientRect(HWindow, &r);

    // A sunken bevel two pixels inside the client edge: dark above and left, light below and
    // right.
    HGDIOBJ oldPen = SelectObject(DC, GetStockObject(BLACK_PEN));
    MoveTo(DC, r.left + 2, r.bottom - 2);
    LineTo(DC, r.left + 2, r.top + 2);
    LineTo(DC, r.right - 2, r.top + 2);

    SelectObject(DC, GetStockObject(WHITE_PEN));
    MoveTo(DC, r.left + 2, r.bottom - 2);
    LineTo(DC, r.right - 2, r.bottom - 2);
    LineTo(DC, r.right - 2, r.top + 2);

    int oldMode = SetBkMode(DC, TRANSPARENT);
    TextOut(DC, r.left + 10, r.top + 2, text, int(std::strlen(text)));

    SelectObject(DC, oldPen);
    SetBkMode(DC, oldMode);
}
