#include "plmrsess.h"

#include "plmrfrme.h"

#include <plmrbwnd.h>
#include <plmrcalc.h>
#include <toolbar.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

// The file holds one [Frame] section and one [WindowN] section per unit window, N from 1 at
// the bottom of the stack to the count at its top; windows are opened again in that order, so
// the stack comes back as it was.
namespace {

constexpr const char* FRAME_SECTION = "Frame";
// More windows than anyone keeps open; a file that announces more is not believed.
constexpr int MAX_SESSION_WINDOWS = 64;
// Smaller than this, a frame is taken for a corrupt entry and the start-up size stays.
constexpr int MIN_FRAME_EXTENT = 100;
constexpr int MIN_CHILD_EXTENT = 16;
// The input field's capacity, terminator included: the text is kept whole, not only the part
// that Value reads.
constexpr int INPUT_TEXT_SIZE = 100;

struct Place {
    int x = 0, y = 0, w = 0, h = 0;
};

std::string readEntry(const char* section, const char* key) {
    char text[256];
    GetPrivateProfileString(section, key, "", text, sizeof text, SESSION_FILE);
    return text;
}

void writeEntry(const char* section, const char* key, const std::string& value) {
    WritePrivateProfileString(section, key, value.c_str(), SESSION_FILE);
}

// A whole number and nothing else.
bool parseNumber(const std::string& text, int& n) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    n = int(value);
    return true;
}

// Four whole numbers, x, y, width and height, each after one blank, within the 16-bit range the
// window system's places keep.
bool parsePlace(const std::string& text, Place& p) {
    int values[4];
    std::size_t at = 0;
    for (int& v : values) {
        if (at > text.size())
            return false;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (!parseNumber(text.substr(at, end - at), v) || v < -32768 || v > 32767)
            return false;
        at = end + 1;
    }
    if (at <= text.size())
        return false;
    p = Place{values[0], values[1], values[2], values[3]};
    return true;
}

std::string placeText(const RECT& r) {
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' +
           std::to_string(r.right - r.left) + ' ' + std::to_string(r.bottom - r.top);
}

// Keeps a place inside an area of width aw and height ah: no larger than the area, and moved
// in until it lies wholly inside (a smaller monitor now, a client that shrank).
Place fitInto(Place p, int aw, int ah) {
    p.w = std::min(p.w, aw);
    p.h = std::min(p.h, ah);
    p.x = std::max(0, std::min(p.x, aw - p.w));
    p.y = std::max(0, std::min(p.y, ah - p.h));
    return p;
}

const char* stateName(UINT showCmd) {
    switch (showCmd) {
    case SW_SHOWMINIMIZED:
        return "minimized";
    case SW_SHOWMAXIMIZED:
        return "maximized";
    default:
        return "normal";
    }
}

UINT showCommand(const std::string& state) {
    if (state == "minimized")
        return SW_SHOWMINIMIZED;
    if (state == "maximized")
        return SW_SHOWMAXIMIZED;
    return SW_SHOWNORMAL;
}

bool startsWithoutSession() {
    const TApplication* app = TApplication::current();
    const char* line = app && app->lpCmdLine ? app->lpCmdLine : "";
    const std::string options(line);
    std::size_t at = 0;
    while (at < options.size()) {
        const std::size_t end = std::min(options.find(' ', at), options.size());
        if (options.compare(at, end - at, NO_RESTORE_OPTION) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

std::string windowSection(int n) {
    return "Window" + std::to_string(n);
}

// The unit windows from the bottom of the stack to its top.
std::vector<TPlmrBwnd*> unitWindowsInStack(TPlmrFrmeWnd* frame) {
    std::vector<TPlmrBwnd*> stack;
    if (!frame->ClientWnd || !frame->ClientWnd->HWindow)
        return stack;
    for (HWND h = GetWindow(frame->ClientWnd->HWindow, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        for (TWindowsObject* child : frame->Children())
            if (auto* unitWindow = dynamic_cast<TPlmrBwnd*>(child);
                unitWindow && unitWindow->HWindow == h)
                stack.insert(stack.begin(), unitWindow);
    return stack;
}

void restoreFrame(TPlmrFrmeWnd* frame) {
    Place p;
    if (parsePlace(readEntry(FRAME_SECTION, "Place"), p) && p.w >= MIN_FRAME_EXTENT &&
        p.h >= MIN_FRAME_EXTENT) {
        p = fitInto(p, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        MoveWindow(frame->HWindow, p.x, p.y, p.w, p.h, FALSE);
    }
    // A frame closed as an icon opens as a window: a program that starts minimised is easily
    // taken for one that did not start.
    TApplication* app = frame->GetApplication();
    if (app && (app->nCmdShow == SW_SHOWNORMAL || app->nCmdShow == SW_SHOW) &&
        showCommand(readEntry(FRAME_SECTION, "State")) == SW_SHOWMAXIMIZED)
        app->nCmdShow = SW_SHOWMAXIMIZED;
    const std::string input = readEntry(FRAME_SECTION, "Input");
    if (!input.empty() && frame->ptoolbar->InputField && frame->ptoolbar->InputField->HWindow)
        SetWindowText(frame->ptoolbar->InputField->HWindow,
                      input.substr(0, INPUT_TEXT_SIZE - 1).c_str());
}

// Opens the unit window of one section, when its dimension is that of this run's tables;
// returns it, or null.
TPlmrBwnd* restoreUnitWindow(TPlmrFrmeWnd* frame, const std::string& section) {
    const char* s = section.c_str();
    int d;
    if (!parseNumber(readEntry(s, "Dimension"), d) || d < 0 || d >= Pwv->number_of_dimensions ||
        d >= MAX_DIMENSIONS || readEntry(s, "Name") != Pwv->Name(d))
        return nullptr;
    auto* unitWindow = dynamic_cast<TPlmrBwnd*>(frame->CreateChild(d));
    if (!unitWindow || !unitWindow->HWindow)
        return nullptr;
    const HWND hwnd = unitWindow->HWindow;

    int unit;
    if (parseNumber(readEntry(s, "Unit"), unit) && unit >= 0 && unit < unitWindow->number_buttons &&
        readEntry(s, "UnitName") == Pwv->Dimension(d).Units(unit))
        unitWindow->RTButton[unit]->Check();

    Place p;
    if (parsePlace(readEntry(s, "Place"), p) && p.w >= MIN_CHILD_EXTENT &&
        p.h >= MIN_CHILD_EXTENT) {
        RECT client{};
        GetClientRect(frame->ClientWnd->HWindow, &client);
        if (client.right > 0 && client.bottom > 0)
            p = fitInto(p, client.right, client.bottom);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        placement.showCmd = SW_SHOWNORMAL;
        placement.rcNormalPosition = RECT{p.x, p.y, p.x + p.w, p.y + p.h};
        SetWindowPlacement(hwnd, &placement);
    }
    int scroll;
    if (unitWindow->Scroller && parseNumber(readEntry(s, "Scroll"), scroll))
        unitWindow->Scroller->ScrollTo(0, scroll);
    return unitWindow;
}

} // namespace

void RestoreSession(TPlmrFrmeWnd* frame) {
    if (startsWithoutSession())
        return;
    restoreFrame(frame);
    PostMessage(frame->HWindow, WM_COMMAND, CM_RESTORESESSION, 0);
}

void RestoreSessionWindows(TPlmrFrmeWnd* frame) {
    if (!frame->ClientWnd || !frame->ClientWnd->HWindow)
        return;
    int count = 0, active = 0;
    if (!parseNumber(readEntry(FRAME_SECTION, "Windows"), count))
        return;
    count = std::min(count, MAX_SESSION_WINDOWS);
    parseNumber(readEntry(FRAME_SECTION, "Active"), active);
    // States come last: a window minimised or maximised before the next one opens would be
    // cascaded over or maximised with it.
    std::vector<std::pair<HWND, UINT>> states;
    HWND activeWindow = 0;
    for (int n = 1; n <= count; ++n) {
        const std::string section = windowSection(n);
        if (TPlmrBwnd* unitWindow = restoreUnitWindow(frame, section)) {
            states.emplace_back(unitWindow->HWindow,
                                showCommand(readEntry(section.c_str(), "State")));
            if (n == active)
                activeWindow = unitWindow->HWindow;
        }
    }
    for (const auto& [hwnd, state] : states)
        if (state != SW_SHOWNORMAL && IsWindow(hwnd))
            ShowWindow(hwnd, state == SW_SHOWMINIMIZED ? SW_SHOWMINNOACTIVE : SW_SHOWMAXIMIZED);
    if (activeWindow && IsWindow(activeWindow))
        SendMessage(frame->ClientWnd->HWindow, WM_MDIACTIVATE, activeWindow, 0);
}

void SaveSession(TPlmrFrmeWnd* frame) {
    if (!frame->HWindow)
        return;
    // The sections of the last run go first: fewer windows now leave none of theirs behind.
    char sections[4096];
    std::vector<std::string> old;
    for (int n = 1; n <= MAX_SESSION_WINDOWS; ++n)
        if (GetPrivateProfileString(windowSection(n).c_str(), nullptr, "", sections,
                                    sizeof sections, SESSION_FILE) > 0)
            old.push_back(windowSection(n));
    for (const std::string& section : old)
        WritePrivateProfileString(section.c_str(), nullptr, nullptr, SESSION_FILE);
    WritePrivateProfileString(FRAME_SECTION, nullptr, nullptr, SESSION_FILE);

    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(frame->HWindow, &placement)) {
        writeEntry(FRAME_SECTION, "Place", placeText(placement.rcNormalPosition));
        writeEntry(FRAME_SECTION, "State", stateName(placement.showCmd));
    }
    char input[INPUT_TEXT_SIZE] = "";
    if (frame->ptoolbar->InputField && frame->ptoolbar->InputField->HWindow)
        GetWindowText(frame->ptoolbar->InputField->HWindow, input, sizeof input);
    writeEntry(FRAME_SECTION, "Input", input);

    const std::vector<TPlmrBwnd*> stack = unitWindowsInStack(frame);
    const HWND active =
        frame->ClientWnd
            ? HWND(LOWORD(SendMessage(frame->ClientWnd->HWindow, WM_MDIGETACTIVE, 0, 0)))
            : HWND(0);
    int n = 0;
    for (TPlmrBwnd* unitWindow : stack) {
        const std::string section = windowSection(++n);
        const char* s = section.c_str();
        const int d = unitWindow->dim_type;
        writeEntry(s, "Dimension", std::to_string(d));
        writeEntry(s, "Name", Pwv->Name(d));
        if (GetWindowPlacement(unitWindow->HWindow, &placement)) {
            writeEntry(s, "Place", placeText(placement.rcNormalPosition));
            writeEntry(s, "State", stateName(placement.showCmd));
        }
        if (unitWindow->Scroller)
            writeEntry(s, "Scroll", std::to_string(unitWindow->Scroller->YPos));
        for (int i = 0; i < unitWindow->number_buttons; ++i)
            if (unitWindow->RTButton[i]->GetCheck() == BF_CHECKED) {
                writeEntry(s, "Unit", std::to_string(i));
                writeEntry(s, "UnitName", Pwv->Dimension(d).Units(i));
            }
        if (unitWindow->HWindow == active)
            writeEntry(FRAME_SECTION, "Active", std::to_string(n));
    }
    writeEntry(FRAME_SECTION, "Windows", std::to_string(n));
    WritePrivateProfileString(nullptr, nullptr, nullptr, SESSION_FILE);
}
