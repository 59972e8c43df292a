/*
 * Runs programs against an X server it starts itself and times their windows through the events
 * that server sends. Screen's waiting methods loop on pump(), which takes one event at a time and
 * records what it means in m_windows, m_complete, m_lastDamage and m_pong; the loops then look
 * there for their answer or give up at a deadline. Because that state is shared, events that
 * arrive while one method waits are kept for the next. Check connected() before other calls on a
 * Screen, since they use its connection, and create it before spawn() so that the program's
 * windows count as new.
 */
#include "xprobe.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace plmr::probe {

namespace {

// Owns a reply, which XCB allocates with malloc and leaves to the caller to free. Copying is
// deleted because two owners would free the same block; a failed request gives null, so test it
// before using the arrow.
template <typename T> struct Reply {
    T* p;
    explicit Reply(T* reply) : p(reply) {}
    ~Reply() { std::free(p); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

} // namespace

// Deadlines and event times share this clock, so they can be subtracted from each other, and a
// change of the wall clock does not disturb them.
long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

Xvfb::Xvfb(const char* screen) {
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        // The write end stays open across exec under the same number, so the server can be told it
        // as text.
        const std::string fd = std::to_string(fds[1]);
        // -noreset: each program starts as the one before ends, when the server would
        // otherwise reset and, on a loaded machine, refuse the next one.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails. The exit closes the child's write end, which the parent's
        // read sees as end of file.
        _exit(127);
    }
    // Without this the parent would hold a write end itself, and read() would never report the end
    // of a server that died early.
    close(fds[1]);
    // Zero-filled, and reads stop one byte short, so atoi() below finds a terminator: "99" and a
    // newline become ":99".
    char buffer[32] = {};
    std::size_t used = 0;
    // Xvfb writes its display number once it accepts clients.
    while (used < sizeof buffer - 1) {
        const ssize_t n = read(fds[0], buffer + used, sizeof buffer - 1 - used);
        if (n <= 0 || std::memchr(buffer, '\n', used + std::size_t(n)))
            break;
        used += std::size_t(n);
    }
    close(fds[0]);
    if (buffer[0] < '0' || buffer[0] > '9') {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }
    // Set only once a display number has arrived, so running() stays false after any earlier
    // return.
    m_pid = pid;
    m_display = ":" + std::to_string(std::atoi(buffer));
}

Xvfb::~Xvfb() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waiting collects the exit status, so no zombie is left behind.
        waitpid(m_pid, nullptr, 0);
    }
}

Screen::Screen(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    // xcb_connect() returns an object even on failure, and that too has to be released with
    // xcb_disconnect().
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    // These answers are cached by the connection and belong to it, so they are not freed.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(c, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present) {
        xcb_disconnect(c);
        return;
    }
    // DAMAGE requires the client to announce its version before other requests; the answer itself
    // is not used.
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    // Assigned only after both extensions are found, so connected() also means that they are
    // there.
    m_connection = c;
    // The server assigns extension event numbers at run time, so the number is computed from its
    // base.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Structure events of the root bring the answers to pings, which go there.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Asked for before the tree is queried, so a window created in between is not missed.
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
    // Windows already there are watched for settled(), never reported as new.
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, m_root), nullptr));
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.p);
        for (int i = 0; i < xcb_query_tree_children_length(tree.p); ++i) {
            watch(children[i]);
            Watched& w = m_windows[children[i]];
            w.drawn = w.reported = w.mapped = true;
        }
    }
    xcb_flush(c);
}

Screen::~Screen() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_atom_t Screen::atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
        nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void Screen::watch(xcb_window_t window) {
    // The server gives the ids of a client that ended to the next one.
    Watched& w = m_windows[window] = Watched{};
    // Raw rectangles report every drawing operation without the damage having to be cleared in
    // between, which pump() relies on to see each one.
    w.damage = xcb_generate_id(m_connection);
    // An input-only window refuses a damage object: the error is ignored in pump().
    xcb_damage_create(m_connection, w.damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(m_connection);
}

// Handles at most one event and returns true even if it was of no interest, so callers recheck
// their condition after each call. False also means a broken connection. An event already queued
// is handled even when the deadline has passed, which is how drain() uses a deadline of 0.
bool Screen::pump(long long deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
    while (!event) {
        if (xcb_connection_has_error(m_connection))
            return false;
        // Whole milliseconds, cut toward zero, so one is added below: 2.4 ms left polls for 3
        // rather than waking early and spinning. The cap of 1000 keeps the value within an int;
        // the loop simply polls again.
        const long long left = (deadline - nowNs()) / 1000000;
        if (left < 0)
            return false;
        pollfd p{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&p, 1, int(std::min<long long>(left + 1, 1000)));
        event = xcb_poll_for_event(m_connection);
    }
    const long long at = nowNs();
    // The top bit marks events sent by another client, as ping answers are, so it is masked off.
    // Errors have type 0, match no branch and are just freed.
    const int type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
        const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (e->parent == m_root)
            watch(e->window);
    } else if (type == XCB_MAP_NOTIFY) {
        // Mapping damages the whole window before its program has drawn anything: what the
        // server reports before it answers a request sent now is the mapping's.
        if (const auto w = m_windows.find(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            w != m_windows.end() && !w->second.mapped) {
            // The request serves only as a mark in the sequence. If it is number 57, damage
            // stamped 56 belongs to the mapping and is dropped, while 57 and later counts.
            const xcb_get_input_focus_cookie_t sync = xcb_get_input_focus(m_connection);
            xcb_discard_reply(m_connection, sync.sequence);
            // Sent at once, because a request left in the buffer would reach the server later and
            // more real drawing would fall before the mark.
            xcb_flush(m_connection);
            w->second.mapped = true;
            w->second.drawnFrom = sync.sequence;
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        m_windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
    } else if (type == m_damageEvent) {
        const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        // The signed difference keeps the order right when sequence numbers wrap: 2 against a mark
        // of 4294967294 gives 4, so the damage counts.
        const auto found = m_windows.find(e->drawable);
        if (found != m_windows.end() && found->second.mapped &&
            int32_t(event->full_sequence - found->second.drawnFrom) >= 0) {
            Watched& w = found->second;
            const int l = e->area.x, t = e->area.y;
            const int r = l + e->area.width, b = t + e->area.height;
            // Equal edges mean an empty box, so the first rectangle replaces it instead of being
            // joined with the origin.
            if (w.right == w.left) {
                w.left = l, w.top = t, w.right = r, w.bottom = b;
            } else {
                w.left = std::min(w.left, l), w.top = std::min(w.top, t);
                w.right = std::max(w.right, r), w.bottom = std::max(w.bottom, b);
            }
            // The box is compared with the size carried by this event, so a resize is followed. In
            // a 400 x 300 window, rows 0 to 150 and then 150 to 300 complete it on the second
            // event, whose time becomes that of the frame.
            if (!w.drawn && w.left <= 0 && w.top <= 0 && w.right >= e->geometry.width &&
                w.bottom >= e->geometry.height) {
                w.drawn = true;
                m_complete.push_back(
                    Painted{e->drawable, at, int(e->geometry.width), int(e->geometry.height)});
            }
            m_lastDamage = at;
            m_lastDamaged = e->drawable;
        }
    } else if (type == XCB_CLIENT_MESSAGE) {
        const auto* e = reinterpret_cast<xcb_client_message_event_t*>(event);
        // A program answers a ping by sending the same message back with the window field changed
        // to the root.
        if (e->window == m_root && e->data.data32[0] == atom("_NET_WM_PING"))
            m_pong = at;
    }
    std::free(event);
    return true;
}

std::optional<Painted> Screen::firstFrame(int timeoutMs, int minWidth, int minHeight) {
    const long long deadline = nowNs() + timeoutMs * 1000000LL;
    for (;;) {
        // Frames recorded during earlier calls are looked at before waiting. Those below the
        // minimum size stay in the list, so a later call with smaller limits can still return
        // them.
        for (auto p = m_complete.begin(); p != m_complete.end(); ++p) {
            // A window destroyed since it was completed is no longer in the map and is passed
            // over.
            const auto w = m_windows.find(p->window);
            if (w != m_windows.end() && !w->second.reported && p->width >= minWidth &&
                p->height >= minHeight) {
                w->second.reported = true;
                // Copied first, because erase() invalidates the iterator.
                const Painted found = *p;
                m_complete.erase(p);
                return found;
            }
        }
        if (!pump(deadline))
            return std::nullopt;
    }
}

// timeoutMs limits only the wait for the first drawing; after that each drawing moves the end to
// quietMs later. With quietMs 200 and drawings at 1000 and 1150 ms, it waits until 1350 and
// returns 1150.
std::optional<long long> Screen::settled(xcb_window_t window, int quietMs, int timeoutMs) {
    const long long start = nowNs();
    std::optional<long long> last;
    for (;;) {
        // pump() may handle an event that is not damage, so a changed time is what shows that
        // something was drawn.
        const long long seen = m_lastDamage;
        const long long deadline =
            last ? *last + quietMs * 1000000LL : start + timeoutMs * 1000000LL;
        if (!pump(deadline))
            return last;
        if (m_lastDamage != seen && (window == 0 || m_lastDamaged == window))
            last = m_lastDamage;
    }
}

void Screen::drain() {
    // A round trip: every event the server sent before is in.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (pump(0)) {
    }
    // Windows complete by now are no longer new to firstFrame(); one only partly drawn can still
    // be returned later.
    for (const Painted& p : m_complete)
        if (const auto w = m_windows.find(p.window); w != m_windows.end())
            w->second.reported = true;
    m_complete.clear();
}

// Searches every column of the keyboard map, so a keysym that needs Shift gives its key but not
// the Shift, which the caller must pass as a modifier. Returns 0, which is no valid keycode, when
// nothing matches.
xcb_keycode_t Screen::keycode(unsigned keysym) {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, xcb_keycode_t(first), uint8_t(count)),
        nullptr));
    if (!map)
        return 0;
    // One flat table with `per` entries a key: with 7 entries and a first keycode of 8, a match at
    // index 212 is k = 30, keycode 38.
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.p);
    const int per = map->keysyms_per_keycode;
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < per; ++i)
            if (syms[k * per + i] == keysym)
                return xcb_keycode_t(first + k);
    return 0;
}

void Screen::key(unsigned keysym, const std::vector<unsigned>& modifiers) {
    std::vector<xcb_keycode_t> held;
    // All lookups come before the first press, so no round trip falls between the synthetic
    // events.
    for (unsigned m : modifiers)
        held.push_back(keycode(m));
    const xcb_keycode_t code = keycode(keysym);
    for (xcb_keycode_t m : held)
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, m, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Released in reverse, as a hand would: Control, Shift, key down, then key, Shift, Control up.
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *m, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

std::optional<double> Screen::pingMs(xcb_window_t window, int timeoutMs) {
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    ping.type = atom("WM_PROTOCOLS");
    ping.data.data32[0] = atom("_NET_WM_PING");
    ping.data.data32[1] = XCB_CURRENT_TIME;
    ping.data.data32[2] = window;
    // Clears an earlier answer, which would otherwise end the loop below at once.
    m_pong.reset();
    // Taken after the atoms are looked up, so those round trips are not part of the result.
    const long long sent = nowNs();
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&ping));
    xcb_flush(m_connection);
    const long long deadline = sent + timeoutMs * 1000000LL;
    while (!m_pong)
        if (!pump(deadline))
            return std::nullopt;
    return (*m_pong - sent) / 1e6;
}

void Screen::focus(xcb_window_t window) {
    // The window must be viewable or the server refuses the request. If it later goes away, the
    // focus falls back to the window under the pointer.
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

// Returns without waiting for exec, so a program that cannot be started shows only as a child that
// exits with 127. command[0] must be a path, as execv() does not search PATH.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        // putenv() keeps the pointer instead of copying; the strings live in the child's memory
        // until exec takes them over.
        for (const std::string& e : environment)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The pid must be a child not yet waited for, because the memory figure comes from the same
// wait4() that collects it.
double stop(pid_t pid) {
    rusage usage{};
    int status = 0;
    kill(pid, SIGTERM);
    bool ended = false;
    // 100 tries of 10 ms make up the second of grace.
    for (int waited = 0; waited < 100 && !ended; ++waited) {
        ended = wait4(pid, &status, WNOHANG, &usage) == pid;
        if (!ended)
            usleep(10000);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        // Can block without a limit, since SIGKILL cannot be caught or ignored.
        wait4(pid, &status, 0, &usage);
    }
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// Interpolates between neighbours, with p from 0 to 1: for 10, 20, 40 and p = 0.75 the index is
// 1.5, halfway from 20 to 40, giving 30. An empty list gives 0, the same as a measured zero.
double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double index = p * double(values.size() - 1);
    const std::size_t low = std::size_t(index);
    // At p = 1 low is already the last element, so high is held there.
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (index - double(low));
}

double median(std::vector<double> values) {
    // With an even count this is the mean of the middle two: 1, 2, 3, 10 gives 2.5.
    return percentile(std::move(values), 0.5);
}

} // namespace plmr::probe
