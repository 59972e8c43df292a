// The X clipboard as the program and its clipboard keeper see it: who owns a
// selection, and whether that is a window of this connection. X keeps no
// clipboard data of its own; a selection is only the name of the client that
// answers for it.
#pragma once

#include <xcb/xcb.h>

#include <cstddef>

namespace plmr::x11 {

// The window that owns the selection named (such as "CLIPBOARD" or
// "CLIPBOARD_MANAGER"), XCB_NONE when none does or the server does not answer.
xcb_window_t selectionOwner(xcb_connection_t* connection, const char* selection);

// The atom of a selection's name, XCB_ATOM_NONE when the server has none of that name.
xcb_atom_t selectionAtom(xcb_connection_t* connection, const char* selection);

// True when window was made by this connection: X gives each client a range of
// resource ids of its own.
bool isOwnWindow(xcb_connection_t* connection, xcb_window_t window);

// The most text the keeper takes over; the program's own copies are far shorter.
constexpr std::size_t maxKeptText = std::size_t(1) << 20;

} // namespace plmr::x11
