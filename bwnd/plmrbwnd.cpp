#include "plmrbwnd.h"

#include <statbar.h>

#include <algorithm>
#include <string>
#include <vector>

const char* const IconGroup[ICON_GROUP_SIZE] = {
    "ICON_LENGTH",       "ICON_AREA",        "ICON_VOLUME",     "ICON_TIME",
    "ICON_FREQUENCY",    "ICON_VELOCITY",    "ICON_VOLUMEFLOW", "ICON_ACCELERATION",
    "ICON_MASS",         "ICON_FORCE",       "ICON_PRESSURE",   "ICON_DENSITY",
    "ICON_ENERGY",       "ICON_POWER",       "ICON_ENTROPY",    "ICON_THERMALCONDUCTIVITY",
    "ICON_HEATCAPACITY", "ICON_CURRENT",     "ICON_POTENTIAL",  "ICON_CAPACITANCE",
    "ICON_RESISTANCE",   "ICON_TEMPERATURE",
};

namespace {

WNDPROC buttonProc = nullptr;

// A button takes no letters and no Enter; passed on to the unit window, they find a unit there
// whichever button has the focus.
LRESULT CALLBACK unitButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR && (wParam == '\r' || wParam > ' '))
        return SendMessage(GetParent(hwnd), WM_CHAR, wParam, lParam);
    return CallWindowProc(buttonProc, hwnd, msg, wParam, lParam);
}

} // namespace

const char* dimensionIconName(int d) {
    if (d < 0 || d >= ICON_GROUP_SIZE)
        return "ICON_1";
    return IconGroup[d];
}

RESPONSE_TABLE(TPlmrBwnd, TWindow)
ON_CHILD_NOTIFY(ID_GROUPBOX, HandleGroupBoxMsg)
ON_MESSAGE(WM_SIZE, WMSize)
ON_MESSAGE(WM_CHAR, WMChar)
END_RESPONSE_TABLE

TPlmrBwnd::TPlmrBwnd(TWindowsObject* AParent, char* ATitle, int d_choice)
    : TWindow(AParent, ATitle), RTButton{}, GroupBox(nullptr) {
    dim_type = std::int16_t(d_choice);
    Pwv->Set(d_choice);
    Attr.Style |= WS_VSCROLL | WS_HSCROLL;
    Title = ATitle;
    Scroller = new TScroller(this, 5, 5, 6, 8);
    number_buttons = 0;
    chosen_button = 0;
    ShowButtons(d_choice);
}

TPlmrBwnd::~TPlmrBwnd() {
    for (int i = 0; i < number_buttons; i++) {
        if (RTButton[i])
            delete RTButton[i];
    }
    if (GroupBox)
        delete GroupBox;
}

void TPlmrBwnd::ShowButtons(int n) {
    auto* D = new DimensionClass;
    *D = Pwv->Dimension(n);

    const int bxorigin = 20;
    const int byorigin = 22;
    const int bwidth = 240;
    const int bheight = 28;

    // The tables hold at most MAX_CONVERSIONS units a dimension; RTButton has no more room.
    number_buttons = std::int16_t(D->NumberOfConversions());
    if (number_buttons > MAX_CONVERSIONS)
        number_buttons = MAX_CONVERSIONS;
    if (number_buttons < 0)
        number_buttons = 0;

    int groupbox_width = bwidth + 36;
    if (number_buttons > 10)
        groupbox_width = 2 * bwidth + 46;
    int groupbox_height = bheight * number_buttons + 26;
    if (number_buttons > 10)
        groupbox_height = bheight * 10 + 26;

    GroupBox = new TGroupBox(this, ID_GROUPBOX, D->Name(), 16, 2, groupbox_width, groupbox_height);
    for (int i = 0; i < number_buttons; i++) {
        int x = bxorigin;
        int y = byorigin + i * bheight;
        if (i >= 10) {
            x = bxorigin + bwidth + 5;
            y = byorigin + (i - 10) * bheight;
        }
        RTButton[i] = new TRadioButton(this, 101 + i, D->Units(i), x, y, bwidth, bheight, GroupBox);
    }
    delete D;
}

void TPlmrBwnd::HandleGroupBoxMsg(TMessage&) {
    for (int i = 0; i < number_buttons; i++) {
        if (RTButton[i]->GetCheck() == BF_CHECKED) {
            // Another window may have made its own dimension current since this one opened.
            Pwv->Set(dim_type);
            Pwv->SetConversion(i);
            SendMessage(Parent->HWindow, WM_COMMAND, CM_UNITCHOSEN, 0);
        }
    }
}

// The scroller reaches every unit whatever the window's size: its range covers the group box
// and a margin as wide as the one at its left, and never falls below the 40 pixels down it
// always had. Across, the bar shows only while the box does not fit.
void TPlmrBwnd::WMSize(TMessage& Msg) {
    TWindow::WMSize(Msg);
    if (!GroupBox || !Scroller)
        return;
    RECT client{};
    GetClientRect(HWindow, &client);
    const int margin = GroupBox->Attr.X;
    const int right = GroupBox->Attr.X + GroupBox->Attr.W + margin;
    const int bottom = GroupBox->Attr.Y + GroupBox->Attr.H + margin;
    const auto unitsBeyond = [](int extent, int room, int unit) {
        return extent > room ? long((extent - room + unit - 1) / unit) : 0L;
    };
    const long across = unitsBeyond(right, client.right, Scroller->XUnit);
    const long down = std::max(8L, unitsBeyond(bottom, client.bottom, Scroller->YUnit));
    if (across != Scroller->XRange || down != Scroller->YRange)
        Scroller->SetRange(across, down);
}

void TPlmrBwnd::SetupWindow() {
    TWindow::SetupWindow();
    for (int i = 0; i < number_buttons; i++) {
        const HWND button = RTButton[i]->HWindow;
        if (!button)
            continue;
        const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(button, GWL_WNDPROC));
        if (previous == unitButtonProc)
            continue;
        buttonProc = previous;
        SetWindowLongPtr(button, GWL_WNDPROC, reinterpret_cast<LPARAM>(unitButtonProc));
    }
}

// Typed letters move the focus to the unit they begin, Enter converts from the focused unit as
// a click does; Space never comes here, the focused button takes it itself as a click.
void TPlmrBwnd::WMChar(TMessage& msg) {
    const char c = char(msg.WParam);
    int focused = -1;
    for (int i = 0; i < number_buttons; i++)
        if (RTButton[i]->HWindow && RTButton[i]->HWindow == GetFocus())
            focused = i;
    if (c == '\r') {
        if (focused >= 0) {
            for (int i = 0; i < number_buttons; i++)
                RTButton[i]->SetCheck(i == focused ? BF_CHECKED : BF_UNCHECKED);
            GroupBox->SelectionChanged(RTButton[focused]->Attr.Id);
        }
        return;
    }
    if (static_cast<unsigned char>(c) <= ' ') {
        DefWndProc(msg);
        return;
    }
    std::vector<std::string> names;
    for (int i = 0; i < number_buttons; i++)
        names.emplace_back(Pwv->Dimension(dim_type).Units(i));
    const int found = typeAhead.Type(c, GetTickCount(), names, focused);
    if (found >= 0)
        SetFocus(RTButton[found]->HWindow);
    TWindowsObject* bar =
        Parent ? Parent->FirstThat([](TWindowsObject* w) { return dynamic_cast<TStatbar*>(w); })
               : nullptr;
    if (bar)
        static_cast<TStatbar*>(bar)->SetText(("Find: " + typeAhead.Typed()).c_str());
}

void TPlmrBwnd::GetWindowClass(WNDCLASS& AWndClass) {
    TWindow::GetWindowClass(AWndClass);
    HINSTANCE instance = GetApplication() ? GetApplication()->hInstance : 0;
    AWndClass.hIcon = LoadIcon(instance, dimensionIconName(dim_type));
}

LPSTR TPlmrBwnd::GetClassName() {
    return Title;
}
