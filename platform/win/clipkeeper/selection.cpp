#include "selection.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace plmr::x11 {

namespace {

// An xcb reply, which the caller frees with free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

} // namespace

xcb_atom_t selectionAtom(xcb_connection_t* connection, const char* selection) {
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(selection)), selection),
        nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t selectionOwner(xcb_connection_t* connection, const char* selection) {
    const xcb_atom_t atom = selectionAtom(connection, selection);
    if (atom == XCB_ATOM_NONE)
        return XCB_NONE;
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom), nullptr));
    return owner ? owner->owner : XCB_NONE;
}

bool isOwnWindow(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return window != XCB_NONE && setup &&
           (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

} // namespace plmr::x11
