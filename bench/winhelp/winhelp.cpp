// bench_winhelp: how long WinHelp keeps the program waiting, with the real viewer and the
// shipped help file: a request to a viewer at rest, and one sent while the viewer lays out
// Conversion Tables (the request just before asked for it). Prints the median and the
// largest of each over the rounds, and how many viewers were started in all (1 when the
// viewer is never taken for hung), as the benchmark table's rows ("name<TAB>value<TAB>unit")
// with --rows, else as a sentence each.
#include <windows.h>

#include <plmr_testing/help.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr DWORD USING_PELMORA = 265;
constexpr DWORD CONVERSION_TABLES = 272;
constexpr int ROUNDS = 15;

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double timedWinHelp(DWORD context) {
    const double start = nowMs();
    WinHelp(0, "PLMRHELP.HLP", HELP_CONTEXT, context);
    return nowMs() - start;
}

// Waits (at most 30 s) until the viewer shows topic; false when it never does.
bool viewerShows(const std::string& topic) {
    const double until = nowMs() + 30000;
    while (nowMs() < until) {
        if (plmr::testing::queryHelpViewer().topicId == topic)
            return true;
        usleep(20000);
    }
    return false;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int) {
    const bool rows = lpCmdLine && std::strstr(lpCmdLine, "--rows");
    plmr::testing::setHelpViewerProgram(PELMORA_HELP_VIEWER);
    plmr::testing::setHelpDataFolder(PELMORA_STAGE_DATA);
    int viewers = 0;
    long long lastViewer = 0;
    auto countViewer = [&] {
        if (plmr::testing::lastStartedHelpViewer() != lastViewer) {
            lastViewer = plmr::testing::lastStartedHelpViewer();
            ++viewers;
        }
    };
    timedWinHelp(USING_PELMORA);
    countViewer();
    if (!viewerShows("using-pelmora")) {
        std::fprintf(stderr, "bench_winhelp: the viewer does not show Using Pelmora\n");
        return 1;
    }
    std::vector<double> atRest;
    std::vector<double> whileLayingOut;
    for (int round = 0; round < ROUNDS; ++round) {
        atRest.push_back(timedWinHelp(CONVERSION_TABLES));
        countViewer();
        whileLayingOut.push_back(timedWinHelp(USING_PELMORA));
        countViewer();
        if (!viewerShows("using-pelmora")) {
            std::fprintf(stderr, "bench_winhelp: the viewer does not show Using Pelmora\n");
            return 1;
        }
    }
    WinHelp(0, "PLMRHELP.HLP", HELP_QUIT, 0);
    const double restMax = *std::max_element(atRest.begin(), atRest.end());
    const double busyMax = *std::max_element(whileLayingOut.begin(), whileLayingOut.end());
    if (rows) {
        std::printf("WinHelp blocks, viewer at rest (median)\t%.2f\tms\n", median(atRest));
        std::printf("WinHelp blocks, viewer at rest (largest)\t%.2f\tms\n", restMax);
        std::printf("WinHelp blocks, viewer laying out Conversion Tables (median)\t%.2f\tms\n",
                    median(whileLayingOut));
        std::printf("WinHelp blocks, viewer laying out Conversion Tables (largest)\t%.2f\tms\n",
                    busyMax);
        std::printf("help viewers started for %d requests\t%d\tprocesses\n", 1 + 2 * ROUNDS,
                    viewers);
    } else {
        std::printf("WinHelp blocked %.2f ms (median; largest %.2f) with the viewer at rest and "
                    "%.2f ms (largest %.2f) while it laid out Conversion Tables; %d viewers were "
                    "started for %d requests.\n",
                    median(atRest), restMax, median(whileLayingOut), busyMax, viewers,
                    1 + 2 * ROUNDS);
    }
    return 0;
}
