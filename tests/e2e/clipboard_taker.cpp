// Another program that takes the clipboard, for the end-to-end tests of the clipboard keeper:
// it first gives the clipboard up to nobody (SetSelectionOwner None), waits GAP milliseconds,
// then takes it and offers TEXT as UTF8_STRING and STRING. Prints "ready" once it owns the
// clipboard, then answers requests until killed.
//   e2e_clipboard_taker GAP TEXT
#include "selection_owner.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAP-MS TEXT\n", argv[0]);
        return 2;
    }
    const int gapMs = std::atoi(argv[1]);
    const char* text = argv[2];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t window = e2e::ownerWindow(c);
    const xcb_atom_t clipboard = e2e::atom(c, "CLIPBOARD");
    const xcb_atom_t targets = e2e::atom(c, "TARGETS");
    const xcb_atom_t utf8 = e2e::atom(c, "UTF8_STRING");

    xcb_set_selection_owner(c, XCB_NONE, clipboard, XCB_CURRENT_TIME);
    xcb_flush(c);
    if (gapMs > 0)
        usleep(useconds_t(gapMs) * 1000);
    if (!e2e::takeSelection(c, window, clipboard))
        return 1;
    return e2e::serveSelection(c, [&](const xcb_selection_request_event_t& request) {
        const xcb_atom_t property = request.property ? request.property : request.target;
        if (request.target == targets) {
            const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, 3, offered);
            return property;
        }
        if (request.target == utf8 || request.target == XCB_ATOM_STRING) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target, 8, uint32_t(std::strlen(text)), text);
            return property;
        }
        return xcb_atom_t(XCB_NONE);
    });
}
