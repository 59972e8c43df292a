// What the end-to-end tests' stand-ins for other X programs share: a window of their own
// that owns a selection, the answer to a request for it, and the loop that serves them.
#pragma once

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2e {

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// An unmapped input-only window, as a selection's owner needs one.
inline xcb_window_t ownerWindow(xcb_connection_t* c) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    return window;
}

// Takes the selection for the window; true once the server says the window owns it.
inline bool takeSelection(xcb_connection_t* c, xcb_window_t window, xcb_atom_t selection) {
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owns = owner && owner->owner == window;
    std::free(owner);
    return owns;
}

// Tells the requestor its request is answered in `property` (XCB_NONE: refused).
inline void answer(xcb_connection_t* c, const xcb_selection_request_event_t& request,
                   xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
}

// Says "ready" once the selection is owned, then hands every request for it to `answerOf`,
// which returns the property it answered in (XCB_NONE: refused), until the connection ends.
template <typename AnswerOf> int serveSelection(xcb_connection_t* c, AnswerOf answerOf) {
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
            auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            answer(c, *request, answerOf(*request));
        }
        std::free(event);
    }
    return 0;
}

} // namespace e2e
