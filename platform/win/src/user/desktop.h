// What a window manager or compositor is told about the program's top-level
// windows, so that they behave there as the original's do: owned windows stay
// with their owner, modal ones above it, the style bits decide what the user
// may do to a window, and a window's rectangle is its outer one.
#pragma once

#include "win/windef.h"

#include <QMargins>
#include <QRect>

class QWidget;

namespace plmr::user {

struct Window;

enum class Modality { Modeless, Modal };

// Makes a top-level Qt window transient for the window of owner (0: none)
// and gives it the modal state when asked and owned. Called before it is first
// shown: a window manager reads both when the window is mapped.
void attachToOwner(QWidget& widget, HWND owner, Modality modality);

// Keeps a top-level window without a sizing border at the size it is given.
void limitSize(Window& w);

// Places a top-level window by its outer rectangle, decoration included:
// its corner where the window manager's frame begins, its client area
// smaller by the frame's extents, as far as they are known yet.
void placeOuter(Window& w, const QRect& outer);

// A top-level window's outer rectangle on the screen.
QRect outerRect(const Window& w);

// Called when a top-level window moved, resized or showed: once the window
// manager has framed a window placed by its outer rectangle, the outer size
// stays what it was and the client area gives way.
void followFrameExtents(Window& w);

// The client size that keeps a window's outer size when the extents of its
// frame change from `before` to `after`.
QSize clientSizeForExtents(const QSize& client, const QMargins& before, const QMargins& after);

// Refuses minimising, maximising and full screen to top-level windows whose
// style offers no such box, and brings an owner's modal window forward when
// the owner is activated. Installed once, with the first top-level window.
void installDesktopRules();

// While one lives, a window's state changes at the program's own request
// (ShowWindow), which the style's boxes do not limit.
class StateChangeByProgram {
public:
    StateChangeByProgram();
    ~StateChangeByProgram();
    StateChangeByProgram(const StateChangeByProgram&) = delete;
    StateChangeByProgram& operator=(const StateChangeByProgram&) = delete;
};

} // namespace plmr::user
