// Start-up harness: starts a program and a baseline alternately under a private Xvfb server
// and measures, for each start, the time from just before the start to its first painted
// frame, as the X server sees it (the first top-level window whose whole area has been drawn,
// bench/xprobe), and the peak resident memory until then. Nothing in the program helps: what
// is timed is what a user sees. A program that shows no frame is stopped after the time-out
// and shows no start time.
//
// plmr-startup [--runs N] [--timeout SECONDS] [--rows 1] BASELINE PROGRAM [ARGUMENTS...]
// With --rows 1 the results are printed as "measure<TAB>value<TAB>unit" lines for a larger table.
#include "xprobe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace plmr::probe;

struct Run {
    std::optional<double> startMs;
    double peakMiB = 0;
    int width = 0, height = 0;
};

struct Subject {
    std::string name;
    std::vector<std::string> command;
    std::vector<Run> runs;
};

Run startOnce(Screen& screen, const std::vector<std::string>& command, const std::string& display,
              const std::string& runtimeDir, int timeoutSeconds) {
    screen.drain();
    const long long before = nowNs();
    // The session the program writes as it is stopped stays out of the user's own folder.
    const pid_t pid = spawn(command, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                      "XDG_RUNTIME_DIR=" + runtimeDir,
                                      "XDG_CONFIG_HOME=" + runtimeDir});
    Run run;
    if (const auto frame = screen.firstFrame(timeoutSeconds * 1000, 200, 200)) {
        run.startMs = (frame->at - before) / 1e6;
        run.width = frame->width;
        run.height = frame->height;
    }
    run.peakMiB = stop(pid);
    return run;
}

std::string shown(const std::optional<double>& v, const char* format) {
    if (!v)
        return "n/a";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, *v);
    return buffer;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 20;
    int timeoutSeconds = 10;
    bool rows = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (i + 1 >= argc)
            break;
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--timeout") == 0)
            timeoutSeconds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rows") == 0)
            rows = std::atoi(argv[i + 1]) != 0;
    }
    if (argc - i < 2) {
        std::fprintf(
            stderr,
            "usage: %s [--runs N] [--timeout SECONDS] [--rows 1] BASELINE PROGRAM [ARGUMENTS...]\n",
            argv[0]);
        return 2;
    }
    std::vector<Subject> subjects(2);
    subjects[0].name = "baseline";
    subjects[0].command = {argv[i]};
    subjects[1].name = "program";
    for (int a = i + 1; a < argc; ++a)
        subjects[1].command.push_back(argv[a]);

    const Xvfb xvfb;
    Screen screen(xvfb.display());
    if (!xvfb.running() || !screen.connected()) {
        std::fprintf(stderr, "cannot start Xvfb with DAMAGE and XTEST\n");
        return 1;
    }
    const std::string& display = xvfb.display();
    char runtimeTemplate[] = "/tmp/plmr-startup-XXXXXX";
    const char* runtimeDir = mkdtemp(runtimeTemplate);
    if (!runtimeDir) {
        std::perror("mkdtemp");
        return 1;
    }

    // One start of each that is not counted: the first pays for cold caches.
    for (Subject& s : subjects)
        startOnce(screen, s.command, display, runtimeDir, timeoutSeconds);
    for (int r = 0; r < runs; ++r)
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            Subject& s = subjects[(k + std::size_t(r)) % subjects.size()];
            s.runs.push_back(startOnce(screen, s.command, display, runtimeDir, timeoutSeconds));
        }
    rmdir(runtimeDir);

    std::optional<double> medians[2], p95s[2];
    double memory[2] = {};
    for (std::size_t k = 0; k < subjects.size(); ++k) {
        const Subject& s = subjects[k];
        std::vector<double> times, peaks;
        for (const Run& run : s.runs) {
            if (run.startMs)
                times.push_back(*run.startMs);
            peaks.push_back(run.peakMiB);
        }
        if (times.size() == s.runs.size()) {
            medians[k] = percentile(times, 0.5);
            p95s[k] = percentile(times, 0.95);
        }
        memory[k] = percentile(peaks, 0.5);
    }
    std::optional<double> ratio;
    if (medians[0] && medians[1] && *medians[0] > 0)
        ratio = *medians[1] / *medians[0];

    if (rows) {
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            const char* name = subjects[k].name.c_str();
            std::printf("start to first frame, %s, median\t%s\tms\n", name,
                        shown(medians[k], "%.1f").c_str());
            std::printf("start to first frame, %s, 95th percentile\t%s\tms\n", name,
                        shown(p95s[k], "%.1f").c_str());
            std::printf("peak memory, %s, median\t%.1f\tMiB\n", name, memory[k]);
        }
        std::printf("start ratio, program / baseline medians\t%s\t\n",
                    shown(ratio, "%.2f").c_str());
        std::printf("peak memory above the baseline\t%.1f\tMiB\n", memory[1] - memory[0]);
        return 0;
    }
    std::printf("%-10s %5s %12s %12s %14s %10s  %s\n", "start", "runs", "median ms", "p95 ms",
                "peak RSS MiB", "frame", "command");
    for (std::size_t k = 0; k < subjects.size(); ++k) {
        const Run& last = subjects[k].runs.back();
        const std::string frame = std::to_string(last.width) + "x" + std::to_string(last.height);
        std::printf("%-10s %5zu %12s %12s %14.1f %10s  %s\n", subjects[k].name.c_str(),
                    subjects[k].runs.size(), shown(medians[k], "%.1f").c_str(),
                    shown(p95s[k], "%.1f").c_str(), memory[k], frame.c_str(),
                    subjects[k].command[0].c_str());
    }
    std::printf("start ratio (program / baseline, medians): %s\n", shown(ratio, "%.2f").c_str());
    std::printf("peak memory above the baseline: %.1f MiB\n", memory[1] - memory[0]);
    if (!medians[1])
        std::printf("the program showed no frame in every run\n");
    return 0;
}
