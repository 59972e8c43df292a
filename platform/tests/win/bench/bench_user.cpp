// USER: the cost of a message and of a unit window's worth of controls.
#include <windows.h>

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Answers WM_USER with the sum of its two parameters, so the 1 and 2 sent below give 3 and almost
// all the measured time is the dispatch itself. Creation, painting and destruction messages fall
// through to DefWindowProc.
LRESULT plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER)
        return LRESULT(wParam) + lParam;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Both benchmarks call this, and the library may run a benchmark function more than once, so the
// static flag keeps the class registered once per process.
void registerPlain() {
    static bool done = false;
    if (done)
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = plainProc;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "BenchWindow";
    RegisterClass(&wc);
    done = true;
}

// SendMessage is a direct call of the window procedure.
void sendMessage(benchmark::State& state) {
    registerPlain();
    const HWND hwnd =
        CreateWindow("BenchWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
    LRESULT sum = 0;
    // The window is made and destroyed outside the loop, so only the sends are timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += SendMessage(hwnd, WM_USER, 1, 2));
    DestroyWindow(hwnd);
}
BENCHMARK(sendMessage);

// A unit selection window's controls: a group box and 20 radio buttons.
void windowWithTwentyRadioButtons(benchmark::State& state) {
    registerPlain();
    for (auto _ : state) {
        const HWND hwnd = CreateWindow("BenchWindow", "Length", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0,
                                       0, 600, 400, 0, 0, 0, nullptr);
        CreateWindow("BUTTON", "Length", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, 16, 2, 526,
                     306, hwnd, HMENU(301), 0, nullptr);
        // Two columns of ten: i = 13 lands at x 265, y 22 + 28 * 3 = 106, with id 114.
        for (int i = 0; i < 20; ++i)
            CreateWindow("BUTTON", "metre", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON,
                         i < 10 ? 20 : 265, 22 + 28 * (i % 10), 240, 28, hwnd, HMENU(101 + i), 0,
                         nullptr);
        DestroyWindow(hwnd);
        // No event loop runs here, so objects left to deleteLater are released by hand, inside the
        // timed region; otherwise they could pile up over the iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(windowWithTwentyRadioButtons)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication constructor, which picks the platform plugin; a non-empty
    // value from the environment wins.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
