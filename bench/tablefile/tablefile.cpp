// Table files of any length cost what the shipped one does: plmr-check's wall time and peak
// resident memory (a child process each, measured by wait4) and the time of the program's
// reader, on the shipped file and on it followed by 10 MB and by 100 MB of short lines, each
// holding a control character, so that every line is a problem to report; and on a file whose
// first dimension announces a billion units, 100 MB of unit records the reader must read past
// (as far as its bound). Prints the benchmark table's rows ("name<TAB>value<TAB>unit") with
// --rows, else a sentence each.
#include "plmrcalc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    double milliseconds;
    long peakKiB;
};

enum class Extra { ProblemLines, SkippedUnits };

fs::path writeFile(const fs::path& folder, std::size_t extraBytes, Extra extra) {
    const fs::path path = folder / "plmr.dat";
    std::ofstream out(path, std::ios::binary);
    if (extra == Extra::SkippedUnits) {
        out << "22\nLength                     1000000000\n";
    } else {
        std::ifstream shipped(PELMORA_SOURCE_DIR "/data/plmr.dat", std::ios::binary);
        out << shipped.rdbuf();
    }
    const std::string lines = [extra] {
        std::string block;
        while (block.size() < (1 << 20))
            block += extra == Extra::SkippedUnits ? "metre                                1\n"
                                                  : "x\x01\n";
        return block;
    }();
    for (std::size_t written = 0; written < extraBytes; written += lines.size())
        out.write(lines.data(), std::streamsize(std::min(lines.size(), extraBytes - written)));
    return path;
}

Run checkOnce(const fs::path& file) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(PLMR_CHECK, PLMR_CHECK, file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "plmr-check failed on %s\n", file.c_str());
        std::exit(1);
    }
    return {ms, usage.ru_maxrss};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Run check(const fs::path& file, int runs) {
    std::vector<double> times;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        const Run r = checkOnce(file);
        times.push_back(r.milliseconds);
        peak = std::max(peak, r.peakKiB);
    }
    return {median(times), peak};
}

double readerMilliseconds(const fs::path& file, int runs) {
    PelmoraClass tables("");
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        tables.Open(file.c_str());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv) {
    const bool rows = argc > 1 && std::strcmp(argv[1], "--rows") == 0;
    const char* tmp = std::getenv("TMPDIR");
    const fs::path folder = fs::path(tmp && *tmp ? tmp : "/tmp") /
                            ("pelmora-bench-tablefile-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const struct {
        const char* name;
        std::size_t bytes;
        Extra extra;
    } files[] = {{"shipped", 0, Extra::ProblemLines},
                 {"10 MB", 10u << 20, Extra::ProblemLines},
                 {"100 MB", 100u << 20, Extra::ProblemLines},
                 {"100 MB of skipped units", 100u << 20, Extra::SkippedUnits}};
    for (const auto& f : files) {
        const fs::path path = writeFile(folder, f.bytes, f.extra);
        const Run c = check(path, 5);
        const double reader = readerMilliseconds(path, 21);
        if (rows) {
            std::printf("plmr-check, %s file: time\t%.1f\tms\n", f.name, c.milliseconds);
            std::printf("plmr-check, %s file: peak memory\t%.1f\tMiB\n", f.name,
                        c.peakKiB / 1024.0);
            std::printf("load plmr.dat, %s file\t%.2f\tms\n", f.name, reader);
        } else {
            std::printf(
                "%s file: plmr-check %.1f ms, peak %.1f MiB; the program's reader %.2f ms\n",
                f.name, c.milliseconds, c.peakKiB / 1024.0, reader);
        }
        fs::remove(path);
    }
    fs::remove_all(folder);
    return 0;
}
