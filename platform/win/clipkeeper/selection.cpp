#include "selection.h"

#include <cstdlib>
#include <cstring>

namespace plmr::x11 {

xcb_window_t selectionOwner(xcb_connection_t* connection, const char* selection) {
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(selection)), selection),
        nullptr);
    if (!atom)
        return XCB_NONE;
    const xcb_atom_t name = atom->atom;
    std::free(atom);
    if (name == XCB_ATOM_NONE)
        return XCB_NONE;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, name), nullptr);
    if (!owner)
        return XCB_NONE;
    const xcb_window_t window = owner->owner;
    std::free(owner);
    return window;
}

bool isOwnWindow(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return window != XCB_NONE && setup &&
           (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

} // namespace plmr::x11
