// What a user sees on a real X server, measured from outside the program: a private Xvfb, the
// first painted frame of a new window and the end of a burst of painting (DAMAGE), synthetic
// keys (XTEST), and how long a program takes to answer the window manager's ping.
// Every time is CLOCK_MONOTONIC nanoseconds as this process reads the server's events.
#pragma once

#include <xcb/xcb.h>

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plmr::probe {

long long nowNs();

// Xvfb on a display of its own (1280 x 1024 unless told), stopped with the object.
class Xvfb {
public:
    explicit Xvfb(const char* screen = "1280x1024x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool running() const { return m_pid > 0; }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

struct Painted {
    xcb_window_t window = 0;
    long long at = 0; // when the painting was seen
    int width = 0, height = 0;
};

// A connection to the server that watches every top-level window: each one created gets a
// damage object, so the first time its whole area has been drawn is seen.
class Screen {
public:
    explicit Screen(const std::string& display);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    bool connected() const { return m_connection != nullptr; }

    // The first new top-level window at least minWidth x minHeight whose whole area has been
    // drawn since this was last asked, within timeoutMs; windows already complete are skipped.
    std::optional<Painted> firstFrame(int timeoutMs, int minWidth = 100, int minHeight = 100);
    // The last drawing into `window` (or any top-level window, with 0) before quietMs pass
    // without any, or none when nothing was drawn within timeoutMs.
    std::optional<long long> settled(xcb_window_t window, int quietMs, int timeoutMs);
    // Forgets drawing seen so far, so the next settled() counts only what follows.
    void drain();

    // Synthetic input through XTEST, as a user's: a key by its X keysym with the modifiers'
    // keysyms held.
    void key(unsigned keysym, const std::vector<unsigned>& modifiers = {});
    // The round trip of a _NET_WM_PING to the window: how long its program's event loop takes
    // to answer, or none within timeoutMs.
    std::optional<double> pingMs(xcb_window_t window, int timeoutMs);
    // Gives the window the keyboard, as a window manager does on a click.
    void focus(xcb_window_t window);

private:
    struct Watched {
        unsigned damage = 0;
        int left = 0, top = 0, right = 0, bottom = 0; // damage seen so far, bounding box
        bool mapped = false;
        unsigned drawnFrom = 0; // the first request whose damage counts
        bool drawn = false;     // once seen whole
        bool reported = false;
    };
    xcb_atom_t atom(const char* name);
    // Handles one event; false when the wait timed out.
    bool pump(long long deadline);
    void watch(xcb_window_t window);
    xcb_keycode_t keycode(unsigned keysym);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_damageEvent = -1;
    std::map<xcb_window_t, Watched> m_windows;
    std::vector<Painted> m_complete;
    long long m_lastDamage = 0;
    xcb_window_t m_lastDamaged = 0;
    std::optional<long long> m_pong;
};

// Starts a program with the given environment additions, its output to /dev/null.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment);
// Stops it (SIGTERM, then SIGKILL after a second) and gives its peak resident memory in MiB.
double stop(pid_t pid);

double median(std::vector<double> values);
double percentile(std::vector<double> values, double p);

} // namespace plmr::probe
