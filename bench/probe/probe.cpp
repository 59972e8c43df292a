// plmr-probe: what a user of Pelmora waits for, on a real X server (a private Xvfb), each
// beside a plain Qt program doing the same work in the same run (bench/baseline):
//   - a unit chosen (Space on its button) to the result dialog painted, with 1 and with 200
//     unit windows open;
//   - Window > Close All of 200 windows to the frame painted again and still;
//   - a help topic (Conversion Tables) from a cold `pelmora-help --context N` and in a running
//     viewer, to the viewer painted and still, beside a QTextBrowser showing the same text;
//   - how long the program's Help command keeps its event loop from answering (a
//     _NET_WM_PING sent right after the command), with the viewer open.
// The program is driven only through its public ways in (keys, its command line), so the
// figures follow whatever its code does. Windows and the help file come from the stage.
//
// plmr-probe [--runs N] [--rows 1] [--only dialog|closeall|help|winhelp] [--verbose 1]
//            STAGE BASELINE TOPIC.md
// --verbose 1 tells on standard error what each step saw.
#include "xprobe.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace plmr::probe;

constexpr unsigned ALT = 0xffe9, RETURN = 0xff0d, ESCAPE = 0xff1b, TAB = 0xff09, F5 = 0xffc2;
constexpr int CONVERSION_TABLES = 272;
constexpr int QUIET_MS = 150; // painting that stops this long is done

bool verbose = false;

void note(const char* what, double value = 0) {
    if (verbose)
        std::fprintf(stderr, "plmr-probe: %s %.1f\n", what, value);
}

struct Figure {
    std::string what;
    std::vector<double> program, baseline;
};

struct Probe {
    Screen& screen;
    std::string display;
    std::string stage;
    std::string baseline;
    std::string topic;
    int runs;
    std::string runtime;

    // The session each start writes stays out of the user's own folder.
    std::vector<std::string> environment() const {
        return {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtime,
                "XDG_CONFIG_HOME=" + runtime};
    }

    // The program as a first start shows it: no windows of an earlier probe brought back.
    std::vector<std::string> program() const { return {stage + "/bin/pelmora", "--no-restore"}; }

    // Starts a program and waits for its frame, which then has the keyboard.
    std::optional<xcb_window_t> launch(const std::vector<std::string>& command, pid_t* pid) {
        screen.drain();
        *pid = spawn(command, environment());
        const auto frame = screen.firstFrame(30000, 600, 400);
        if (!frame)
            return std::nullopt;
        screen.focus(frame->window);
        screen.settled(0, QUIET_MS, 5000);
        return frame->window;
    }

    // Convert > Length, as many times as asked, each once the one before is painted.
    void openUnitWindows(int count) {
        for (int i = 0; i < count; ++i) {
            screen.key('c', {ALT});
            screen.key(RETURN);
            screen.key(RETURN);
            screen.settled(0, 20, 5000);
        }
        screen.settled(0, QUIET_MS, 10000);
    }

    // Space on the focused unit to the dialog's first frame, then Escape; milliseconds each.
    std::vector<double> choices() {
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            screen.drain();
            const long long before = nowNs();
            screen.key(' ');
            const auto dialog = screen.firstFrame(10000, 100, 100);
            if (!dialog)
                return {};
            times.push_back((dialog->at - before) / 1e6);
            screen.settled(0, QUIET_MS, 5000);
            screen.key(ESCAPE);
            screen.settled(0, QUIET_MS, 5000);
        }
        return times;
    }

    Figure dialog(int windows) {
        Figure f{"unit chosen to the result dialog painted, " + std::to_string(windows) +
                     (windows == 1 ? " unit window" : " unit windows"),
                 {},
                 {}};
        pid_t pid = 0;
        if (launch(program(), &pid)) {
            openUnitWindows(windows);
            screen.key(TAB); // from the input field to the unit window's first button
            screen.settled(0, QUIET_MS, 2000);
            f.program = choices();
        }
        stop(pid);
        if (launch({baseline, "--windows", std::to_string(windows)}, &pid))
            f.baseline = choices();
        stop(pid);
        return f;
    }

    // Alt+W, then L (Close All) once the popup is painted, to the frame painted and still.
    std::optional<double> closeAll(xcb_window_t frame) {
        screen.drain();
        screen.key('w', {ALT});
        if (!screen.firstFrame(5000, 10, 10))
            return std::nullopt;
        screen.settled(0, QUIET_MS, 2000);
        const long long before = nowNs();
        screen.key('l');
        const auto done = screen.settled(frame, QUIET_MS * 2, 30000);
        if (!done)
            return std::nullopt;
        return (*done - before) / 1e6;
    }

    Figure closeAllOf(int windows) {
        Figure f{"Window > Close All of " + std::to_string(windows) + " windows, painted", {}, {}};
        const int rounds = std::max(1, runs / 3);
        for (int r = 0; r < rounds; ++r) {
            pid_t pid = 0;
            if (const auto frame = launch(program(), &pid)) {
                openUnitWindows(windows);
                if (const auto t = closeAll(*frame))
                    f.program.push_back(*t);
            }
            stop(pid);
            if (const auto frame = launch({baseline, "--windows", std::to_string(windows)}, &pid))
                if (const auto t = closeAll(*frame))
                    f.baseline.push_back(*t);
            stop(pid);
        }
        return f;
    }

    // From the start of a command to the painting it causes having stopped.
    std::optional<double> untilStill(const std::vector<std::string>& command, xcb_window_t window,
                                     pid_t* pid) {
        screen.drain();
        const long long before = nowNs();
        *pid = spawn(command, environment());
        const auto done = screen.settled(window, QUIET_MS, 10000);
        if (!done)
            return std::nullopt;
        return (*done - before) / 1e6;
    }

    std::vector<std::string> viewer(const std::string& what) const {
        const std::string file = stage + "/share/pelmora/PLMRHELP.HLP";
        if (what == "contents")
            return {stage + "/bin/pelmora-help", "--contents", file};
        return {stage + "/bin/pelmora-help", "--context", what, file};
    }

    std::vector<Figure> help() {
        Figure cold{"Conversion Tables from a cold pelmora-help --context, painted", {}, {}};
        Figure running{"Conversion Tables in a running viewer, painted", {}, {}};
        const std::string tables = std::to_string(CONVERSION_TABLES);
        for (int r = 0; r < runs; ++r) {
            pid_t pid = 0;
            if (const auto t = untilStill(viewer(tables), 0, &pid))
                cold.program.push_back(*t);
            stop(pid);
            if (const auto t = untilStill({baseline, "--topic", topic}, 0, &pid))
                cold.baseline.push_back(*t);
            stop(pid);
        }
        pid_t viewerPid = 0;
        if (const auto window = launch(viewer("contents"), &viewerPid)) {
            for (int r = 0; r < runs; ++r) {
                pid_t request = 0;
                if (const auto t = untilStill(viewer(tables), *window, &request))
                    running.program.push_back(*t);
                stop(request);
                untilStill(viewer("contents"), *window, &request);
                stop(request);
            }
        }
        stop(viewerPid);
        pid_t pid = 0;
        if (const auto window = launch({baseline, "--topic", topic}, &pid)) {
            for (int r = 0; r < runs; ++r) {
                screen.drain();
                const long long before = nowNs();
                screen.key(F5); // the baseline shows the topic again from its text
                if (const auto done = screen.settled(*window, QUIET_MS, 10000))
                    running.baseline.push_back((*done - before) / 1e6);
            }
        }
        stop(pid);
        return {cold, running};
    }

    // Alt+H and a key of the Help popup, then a ping: how long the command holds the loop.
    std::vector<double> helpBlocks(xcb_window_t frame, const std::vector<unsigned>& items) {
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            screen.drain();
            screen.key('h', {ALT});
            if (!screen.firstFrame(5000, 10, 10)) {
                note("no Help popup");
                return {};
            }
            screen.settled(0, QUIET_MS, 2000);
            screen.key(items[std::size_t(r) % items.size()]);
            if (const auto t = screen.pingMs(frame, 10000)) {
                times.push_back(*t);
                note("held", *t);
            } else
                note("no answer to the ping");
            // The viewer is left to finish laying out the topic (a caret blinking in the
            // frame keeps the screen from ever staying still for long).
            usleep(1500000);
            screen.focus(frame);
        }
        return times;
    }

    Figure winHelp() {
        Figure f{
            "Help > Conversion Tables or Using Pelmora, viewer open: the program held", {}, {}};
        pid_t pid = 0;
        if (const auto frame = launch(program(), &pid)) {
            // The first request starts the viewer; the ones measured find it open.
            helpBlocks(*frame, {'c'});
            f.program = helpBlocks(*frame, {'c', 'u'});
        }
        stop(pid);
        if (const auto frame = launch({baseline}, &pid))
            f.baseline = helpBlocks(*frame, {RETURN});
        stop(pid);
        return f;
    }
};

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    bool rows = false;
    std::string only;
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rows") == 0)
            rows = std::atoi(argv[i + 1]) != 0;
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = std::atoi(argv[i + 1]) != 0;
    }
    if (argc - i != 3) {
        std::fprintf(stderr, "usage: %s [--runs N] [--rows 1] STAGE BASELINE TOPIC.md\n", argv[0]);
        return 2;
    }
    const Xvfb xvfb;
    Screen screen(xvfb.display());
    if (!xvfb.running() || !screen.connected()) {
        std::fprintf(stderr, "cannot start Xvfb with DAMAGE and XTEST\n");
        return 1;
    }
    char runtimeTemplate[] = "/tmp/plmr-probe-XXXXXX";
    const char* runtime = mkdtemp(runtimeTemplate);
    if (!runtime) {
        std::perror("mkdtemp");
        return 1;
    }
    Probe probe{screen, xvfb.display(), argv[i], argv[i + 1], argv[i + 2], runs, runtime};

    std::vector<Figure> figures;
    const auto wanted = [&](const char* name) { return only.empty() || only == name; };
    if (wanted("dialog")) {
        figures.push_back(probe.dialog(1));
        figures.push_back(probe.dialog(200));
    }
    if (wanted("closeall"))
        figures.push_back(probe.closeAllOf(200));
    if (wanted("help"))
        for (Figure& f : probe.help())
            figures.push_back(f);
    if (wanted("winhelp"))
        figures.push_back(probe.winHelp());
    std::string clean = "rm -rf '" + std::string(runtime) + "'";
    if (std::system(clean.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", runtime);

    int status = 0;
    for (const Figure& f : figures) {
        if (f.program.empty() || f.baseline.empty()) {
            std::fprintf(stderr, "no figure from %s for: %s\n",
                         f.program.empty() ? "the program" : "the baseline", f.what.c_str());
            status = 1;
            continue;
        }
        const double p = median(f.program), b = median(f.baseline);
        if (rows) {
            std::printf("%s, median\t%.1f\tms\n", f.what.c_str(), p);
            std::printf("%s, Qt baseline, median\t%.1f\tms\n", f.what.c_str(), b);
            std::printf("%s, ratio to Qt\t%.2f\t\n", f.what.c_str(), b > 0 ? p / b : 0.0);
        } else {
            std::printf("%-78s %8.1f ms  Qt %8.1f ms  ratio %5.2f  (%zu, %zu runs)\n",
                        f.what.c_str(), p, b, b > 0 ? p / b : 0.0, f.program.size(),
                        f.baseline.size());
        }
    }
    return status;
}
