// Start-up harness: starts a program and a baseline alternately under a private Xvfb server
// and measures, for each start, the time from just before the start to the first painted frame
// and the peak resident memory. A program reports its first frame by printing
// "first-paint <CLOCK_MONOTONIC nanoseconds>" on its standard output when PELMORA_FIRST_PAINT is
// set; one that never does is stopped after the time-out and shows no start time.
//
// plmr-startup [--runs N] [--timeout SECONDS] [--rows 1] BASELINE PROGRAM [ARGUMENTS...]
// With --rows 1 the results are printed as "measure<TAB>value<TAB>unit" lines for a larger table.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Run {
    std::optional<double> startMs;
    double peakMiB = 0;
};

struct Subject {
    std::string name;
    std::vector<std::string> command;
    std::vector<Run> runs;
};

pid_t startXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        // -noreset: each start follows the end of the one before, when the server
        // would otherwise reset and, on a loaded machine, refuse the next one.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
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
    const int number = std::atoi(buffer);
    if (buffer[0] < '0' || buffer[0] > '9') {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    display = ":" + std::to_string(number);
    return pid;
}

Run startOnce(const std::vector<std::string>& command, const std::string& display,
              const std::string& runtimeDir, int timeoutSeconds) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long before = monotonicNanoseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        dup2(out[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        // The session the program writes as it is stopped stays out of the user's own folder.
        setenv("XDG_CONFIG_HOME", runtimeDir.c_str(), 1);
        setenv("PELMORA_FIRST_PAINT", "1", 1);
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);

    Run run;
    std::string text;
    const long long deadline = before + timeoutSeconds * 1000000000LL;
    bool open = true;
    while (open && !run.startMs) {
        const long long left = (deadline - monotonicNanoseconds()) / 1000000;
        if (left <= 0)
            break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            open = false;
            break;
        }
        text.append(buffer, std::size_t(n));
        const std::size_t at = text.find("first-paint ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            run.startMs = (std::atoll(text.c_str() + at + 12) - before) / 1e6;
    }
    close(out[0]);
    // The baseline quits by itself; a program that goes on is stopped once its frame is seen.
    int status = 0;
    rusage usage{};
    bool exited = false;
    for (int waited = 0; waited < 200 && !exited; ++waited) {
        exited = wait4(pid, &status, WNOHANG, &usage) == pid;
        if (!exited)
            usleep(10000);
    }
    if (!exited) {
        kill(pid, SIGTERM);
        if (wait4(pid, &status, 0, &usage) != pid)
            std::perror("wait4");
    }
    run.peakMiB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    return run;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double index = p * double(values.size() - 1);
    const std::size_t low = std::size_t(index);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (index - double(low));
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

    std::string display;
    const pid_t xvfb = startXvfb(display);
    if (xvfb < 0) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    char runtimeTemplate[] = "/tmp/plmr-startup-XXXXXX";
    const char* runtimeDir = mkdtemp(runtimeTemplate);
    if (!runtimeDir) {
        std::perror("mkdtemp");
        return 1;
    }

    // One start of each that is not counted: the first pays for cold caches.
    for (Subject& s : subjects)
        startOnce(s.command, display, runtimeDir, timeoutSeconds);
    for (int r = 0; r < runs; ++r)
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            Subject& s = subjects[(k + std::size_t(r)) % subjects.size()];
            s.runs.push_back(startOnce(s.command, display, runtimeDir, timeoutSeconds));
        }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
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
    std::printf("%-10s %5s %12s %12s %14s  %s\n", "start", "runs", "median ms", "p95 ms",
                "peak RSS MiB", "command");
    for (std::size_t k = 0; k < subjects.size(); ++k)
        std::printf("%-10s %5zu %12s %12s %14.1f  %s\n", subjects[k].name.c_str(),
                    subjects[k].runs.size(), shown(medians[k], "%.1f").c_str(),
                    shown(p95s[k], "%.1f").c_str(), memory[k], subjects[k].command[0].c_str());
    std::printf("start ratio (program / baseline, medians): %s\n", shown(ratio, "%.2f").c_str());
    std::printf("peak memory above the baseline: %.1f MiB\n", memory[1] - memory[0]);
    if (!medians[1])
        std::printf("the program printed no first-paint stamp in every run\n");
    return 0;
}
