// bench_click: a click on a unit button to the result dialog's first paint, in-process on the
// real frame (offscreen). The dialog's class procedure is wrapped, so the dialog's own paint
// message marks the end; the dialog is then ended through the modal-dialog seam. Prints the
// median and the 95th percentile over the measured clicks, as the benchmark table's rows
// ("name<TAB>value<TAB>unit") with --rows, else as a sentence each.
#include <owl.h>
#include <plmr_testing/kernel.h>
#include <plmr_testing/user.h>
#include <plmrbwnd.h>
#include <plmrcalc.h>
#include <plmrfrme.h>
#include <toolbar.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int THERMAL_CONDUCTIVITY = 15;
constexpr int LIST_ID = 323;
constexpr int WARM_UP_CLICKS = 10;
constexpr int MEASURED_CLICKS = 200;

WNDPROC dialogClassProc = nullptr;
bool armed = false;
long long clickedAt = 0;
long long paintedAt = 0;

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

LRESULT CALLBACK timedDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT && armed && paintedAt == 0)
        paintedAt = nowNs();
    return CallWindowProc(dialogClassProc, hwnd, msg, wParam, lParam);
}

// The custom controls' dialog class again, with the timing procedure in front of its own.
bool wrapDialogClass() {
    WNDCLASS wc{};
    if (!GetClassInfo(0, "BorDlg", &wc) || !UnregisterClass("BorDlg", wc.hInstance))
        return false;
    dialogClassProc = wc.lpfnWndProc;
    wc.lpfnWndProc = timedDialogProc;
    return RegisterClass(&wc) != 0;
}

// Nearest rank, on sorted values.
double percentile(const std::vector<double>& sorted, double p) {
    const std::size_t rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

} // namespace

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
    const bool rows = lpCmdLine && std::strstr(lpCmdLine, "--rows");
    if (chdir(PELMORA_STAGE_DATA) != 0) {
        std::fprintf(stderr, "bench_click: no data folder %s\n", PELMORA_STAGE_DATA);
        return 1;
    }
    Pwv = new PelmoraClass("plmr.dat");
    plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);
    const HINSTANCE bwcc = LoadLibrary("bwcc.dll");
    if (unsigned(bwcc) < 32u || !wrapDialogClass()) {
        std::fprintf(stderr, "bench_click: the custom controls did not load\n");
        return 1;
    }
    plmr::testing::recordMessageBoxes();

    std::vector<double> ms;
    int failures = 0;
    {
        // The frame starts as a first start does, whatever session the user's folder holds.
        char noRestore[] = "--no-restore";
        TApplication app("PELMORA Windows Conversion", hInstance, 0, noRestore, SW_SHOW);
        auto* frame = new TPlmrFrmeWnd(const_cast<char*>("PELMORA Windows Conversion"));
        app.MainWindow = frame;
        if (!app.MakeWindow(frame)) {
            std::fprintf(stderr, "bench_click: no frame\n");
            return 1;
        }
        ShowWindow(frame->HWindow, SW_SHOW);
        auto* window = dynamic_cast<TPlmrBwnd*>(frame->CreateChild(THERMAL_CONDUCTIVITY));
        if (!window) {
            std::fprintf(stderr, "bench_click: no unit window\n");
            return 1;
        }
        SetWindowText(frame->ptoolbar->InputField->HWindow, "2.5");

        for (int i = 0; i < WARM_UP_CLICKS + MEASURED_CLICKS; ++i) {
            bool listed = false;
            plmr::testing::runOnNextModal([&](HWND dlg) {
                listed = SendMessage(GetDlgItem(dlg, LIST_ID), LB_GETCOUNT, 0, 0) > 0;
                plmr::testing::click(GetDlgItem(dlg, IDOK));
            });
            paintedAt = 0;
            armed = true;
            clickedAt = nowNs();
            plmr::testing::click(window->RTButton[i % window->number_buttons]->HWindow);
            armed = false;
            if (!listed || paintedAt == 0) {
                ++failures;
                continue;
            }
            if (i >= WARM_UP_CLICKS)
                ms.push_back(double(paintedAt - clickedAt) / 1e6);
        }
        plmr::testing::destroyAllWindows();
    }
    FreeLibrary(bwcc);
    if (failures > 0 || ms.empty()) {
        std::fprintf(stderr, "bench_click: %d clicks showed no painted dialog with its lines\n",
                     failures);
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    const double median = percentile(ms, 50);
    const double p95 = percentile(ms, 95);
    if (rows) {
        std::printf("click to the result dialog's paint message, offscreen: median\t%.2f\tms\n",
                    median);
        std::printf(
            "click to the result dialog's paint message, offscreen: 95th percentile\t%.2f\tms\n",
            p95);
    } else {
        std::printf("click to result dialog painted over %zu clicks: median %.2f ms, "
                    "95th percentile %.2f ms\n",
                    ms.size(), median, p95);
    }
    return 0;
}
