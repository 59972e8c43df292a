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

xcb_window_t selectionOwner(xcb_connection_t* connection, const char* selection) {
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(selection)), selection),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return XCB_NONE;
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner ? owner->owner : XCB_NONE;
}

bool isOwnWindow(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return window != XCB_NONE && setup &&
           (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

} // namespace plmr::x11
