// A stand-in for a desktop's clipboard manager, for the end-to-end tests: it
// owns CLIPBOARD_MANAGER, as a manager announces itself, and answers every
// request for it (the SAVE_TARGETS a program sends as it ends) at once as
// done, without keeping anything. Prints "ready" once it owns the selection,
// then one line "SAVE_TARGETS" per such request; runs until killed.
#include "selection_owner.h"

#include <cstdio>
#include <cstdlib>

int main() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t window = e2e::ownerWindow(c);
    const xcb_atom_t manager = e2e::atom(c, "CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = e2e::atom(c, "SAVE_TARGETS");
    if (!e2e::takeSelection(c, window, manager))
        return 1;
    return e2e::serveSelection(c, [&](const xcb_selection_request_event_t& request) {
        if (request.target == saveTargets) {
            std::printf("SAVE_TARGETS\n");
            std::fflush(stdout);
        }
        return request.property;
    });
}
