// The window record behind an HWND and the window class behind it.
#pragma once

#include "accessible.h"
#include "user_internal.h"
#include "win/windef.h"
#include "win/winuser.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCursor;
class QPainter;
class QScrollBar;

namespace plmr::user {

class HostWidget;
class ClientWidget;

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName; // "#123" for a numbered menu
    bool hasMenuName = false;
    ATOM atom = 0;
    bool system = false;
    int windowCount = 0;
};

// What a predefined control keeps beside its window.
struct ControlState {
    virtual ~ControlState() = default;
};

struct DialogState;
struct MdiClientState;

struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    bool visible = true;
    QScrollBar* bar = nullptr;
};

// The painter of the paint event that is being delivered as WM_PAINT.
struct PaintSession {
    QPainter* painter = nullptr;
    HDC hdc = 0;
    bool erased = false;
};

struct Window {
    HWND hwnd = 0;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HWND parent = 0;
    HWND owner = 0;
    HMENU menu = 0;
    HINSTANCE instance = 0;
    std::string text;
    std::vector<HWND> children; // in creation order, which is the tab and group order
    std::vector<unsigned char> extra;
    LPARAM userData = 0;
    ScrollBarState vscroll;
    ScrollBarState hscroll;
    QPointer<HostWidget> host;
    QPointer<ClientWidget> client;
    QPointer<QWidget> mdiFrame; // the QMdiSubWindow of an MDI child
    int reportedWidth = -1;
    int reportedHeight = -1;
    // A top-level window placed by its outer rectangle, and the extents of the
    // window manager's frame that its client size allows for.
    bool outerPlaced = false;
    QMargins frameExtents;
    bool destroying = false;
    bool enabled = true;
    AccessibleKind accessibleKind = AccessibleKind::Plain;
    std::string accessibleName; // empty: the text names it
    PaintSession* paint = nullptr;
    std::unique_ptr<ControlState> control;
    std::unique_ptr<DialogState> dialog;
    std::unique_ptr<MdiClientState> mdiClient;

    Window();
    ~Window();
    bool isChild() const { return (style & 0x40000000L) != 0; }
};

// The one lookup of a window: null for 0, a stale handle or another kind.
Window* window(HWND hwnd);

void forEachWindow(const std::function<void(Window&)>& f);

// The window class registered under name, regardless of case; null if none.
std::shared_ptr<WindowClass> findClass(const char* name);
void registerSystemClasses();
ATOM registerClass(const WNDCLASS& wc, bool system);

// Sends WM_SIZE when the client size differs from the one last reported.
void reportClientSize(Window& w);
// Sends WM_SIZE after the window was minimised (0 x 0), maximised or restored.
void reportWindowState(Window& w);
// Lays out the window's menu bar, scroll bars and client area in its widget.
void layoutWindow(Window& w);
// Shows the window's enabled state: a disabled control is greyed, a
// disabled top-level window only stops taking input.
void showEnabled(Window& w);
// Whether the window and all its ancestors are enabled.
bool acceptsInput(HWND hwnd);
// Gives the client widget's text or title to Qt after a text change.
void showWindowText(Window& w);

LRESULT defaultPaint(Window& w);
// Fills the client area with the class brush; 0 when the class has none.
LRESULT eraseBackground(Window& w, HDC hdc);

// Runs Qt's events until done() holds: the loop of a modal dialog or
// message box. A WM_QUIT posted meanwhile stays for the outer loop.
void runModalLoop(const std::function<bool()>& done);

// The top-level window that contains hwnd (hwnd itself when it is one).
HWND topLevelOf(HWND hwnd);
// What the rectangle given for a new top-level window is: its outer one, as
// CreateWindow takes it, or its client area, as a dialog template gives it.
enum class TopLevelRect { Outer, Client };

// Creates a window; mdiCreate is the record of an MDI child (its WM_CREATE
// carries it), null otherwise.
HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param,
                  TopLevelRect rect = TopLevelRect::Outer);

// What a test asked to run when the next modal dialog or message box opens
// (hooks.h); empty when nothing.
std::function<void(HWND)> takeNextModalCallback();

// The cursor behind an HCURSOR; null for a stale handle.
const QCursor* cursorFromHandle(HCURSOR cursor);

// Hooks of the MDI client, called by the window code.
void mdiChildCreated(Window& client, Window& child);
void mdiChildDestroyed(Window& client, HWND child);
void mdiChildTextChanged(Window& client);
// Hooks of menus: builds or refreshes a window's menu bar from its menu.
void showMenuBar(Window& w);
void destroyMenuOf(Window& w);

} // namespace plmr::user
