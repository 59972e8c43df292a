#include "toolbar.h"

#include "decimalnumber.h"

#include <plmrids.h>

#include <cstring>

namespace {

// The controls are laid out on a nominal bar width of 500 pixels and stay where they are
// whatever the real width.
constexpr int loc_p = 25;
constexpr int size_p = 225;
constexpr int loc_e = loc_p + size_p;
constexpr int size_e = 100;
constexpr int loc_u = loc_e + size_e + 5;
constexpr int size_u = 149;

// The input field holds 99 characters and its terminator.
constexpr WORD inputCapacity = 100;

COLORREF outlineColour(int pen_color) {
    switch (pen_color) {
    case BORDER_GREY:
        return RGB(128, 128, 128);
    case BORDER_LIGHTGREY:
        return RGB(192, 192, 192);
    default:
        return RGB(0, 0, 0);
    }
}

} // namespace

RESPONSE_TABLE(TToolbar, TWindow)
ON_MESSAGE(WM_DRAWITEM, WMDrawItem)
END_RESPONSE_TABLE

TToolbar::TToolbar(TWindowsObject* AParent) : TWindow(AParent, nullptr) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    // The library would make a window whose parent is the MDI frame an MDI child inside the
    // client; the bar belongs to the frame itself.
    SetFlags(WB_MDICHILD, FALSE);
    buffer[0] = '\0';
    Prompt = new TCStatic(this, 101, const_cast<char*>("Input Number for Conversion"), loc_p, 10,
                          size_p, 18, 0);
    InputField = new TEdit(this, ID_INPUTFIELD, "1.0", loc_e, 6, size_e, 25, inputCapacity, FALSE);
    Units = new TCStatic(this, 102, const_cast<char*>("Units"), loc_u, 10, size_u, 18, 0);
}

void TToolbar::GetWindowClass(WNDCLASS& AWndClass) {
    TWindow::GetWindowClass(AWndClass);
}

LPSTR TToolbar::GetClassName() {
    return const_cast<LPSTR>("ToolBar");
}

void TToolbar::MoveBar(int w) {
    MoveWindow(HWindow, 0, 0, w, TOOLBARHEIGHT, TRUE);
}

float TToolbar::Value() {
    InputField->GetText(buffer, sizeof(buffer));
    return readDecimalNumber(buffer);
}

void TToolbar::ProcessButton(const char* str) {
    Units->SetText("                              ");
    Units->SetText(str);
}

void TToolbar::Paint(HDC DC, PAINTSTRUCT&) {
    RECT r;
    GetClientRect(HWindow, &r);
    BorderPaint(DC, r, 4, BORDER_BLACK);
    BorderPaint(DC, r, 3, BORDER_GREY);
    BorderPaint(DC, r, 2, BORDER_LIGHTGREY);
}

void TToolbar::BorderPaint(HDC DC, RECT r, int offset, int pen_color) {
    const int o = offset;
    HPEN pen = CreatePen(PS_SOLID, 1, outlineColour(pen_color));
    HGDIOBJ oldPen = SelectObject(DC, pen);

    MoveTo(DC, r.left + o, r.bottom - o);
    LineTo(DC, r.left + o, r.top + o);
    LineTo(DC, r.right - o, r.top + o);

    MoveTo(DC, r.left + o, r.bottom - o);
    LineTo(DC, r.right - o, r.bottom - o);
    LineTo(DC, r.right - o, r.top + o);

    SelectObject(DC, oldPen);
    DeleteObject(pen);
}

void TToolbar::WMDrawItem(TMessage& msg) {
    // None of the toolbar's controls is owner-drawn: the record is taken and nothing is drawn.
    [[maybe_unused]] auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(msg.LParam);
}
