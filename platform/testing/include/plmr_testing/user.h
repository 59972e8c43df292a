// Seams through which tests stand in for the user and the screen. They change
// where output goes and who answers, never what the program computes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace plmr::testing {

// The screen size GetSystemMetrics reports; {0, 0} restores the real one.
void setScreenSize(int width, int height);

// Runs callback once, when the next modal dialog or message box has opened
// and is waiting for the user. It receives the dialog's window, or 0 for a
// message box (end that with endMessageBox).
void runOnNextModal(std::function<void(HWND)> callback);

// Ends the message box that is open, as if button id had been pressed.
// False when no message box is open.
bool endMessageBox(int id);

// While recording, MessageBox shows nothing: it records the call and returns
// what answer gives (by default the box's first button: IDOK, IDABORT,
// IDYES or IDRETRY).
struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};
void recordMessageBoxes(std::function<int(const MessageBoxCall&)> answer = {});
void stopRecordingMessageBoxes();
const std::vector<MessageBoxCall>& recordedMessageBoxes();
void clearRecordedMessageBoxes();

// Simulated input, delivered through Qt to the window's widget, so it takes
// the same road as the user's.
void click(HWND hwnd);                    // a left click in the middle of the window
void pressKey(HWND hwnd, int virtualKey); // key press and release (VK_TAB, VK_RETURN, ...)
void typeText(HWND hwnd, const char* text);
void closeBox(HWND hwnd); // the title bar's close box or system-menu Close
// Chooses the menu item with id in hwnd's menu bar, as a click on it does.
// False when the menu has no enabled item with that id.
bool chooseMenuItem(HWND hwnd, UINT id);

// Renders the window (and its children) as it appears on the screen.
// Returns an empty image for a stale handle.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // row by row
    COLORREF pixel(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
Image grabWindow(HWND hwnd);

// The part of a button control's client area that its caption can fill:
// right of a radio button's or check box's mark, inside a push button's
// face. The caption is drawn in the control's font, which for a control
// outside a dialog is the system font a DC from GetDC(button) measures with.
// An empty rectangle for a group box and for a window that is no button.
RECT buttonTextRoom(HWND hwnd);

// The part of a list box's client area in which its lines show before it is
// scrolled across: right of the style's margin, left of the vertical scroll
// bar. Empty for a window that is no list box.
RECT listTextRoom(HWND hwnd);

// Destroys every window left behind by a test, so the next starts clean.
void destroyAllWindows();

} // namespace plmr::testing
