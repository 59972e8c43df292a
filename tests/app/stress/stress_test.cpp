// The program under a long session, in one process on the real frame: two hundred unit
// windows opened one by one and closed together, conversions through the whole road from the
// click to the closed result dialog, and the dialog's Copy and Print, in rounds. The first two
// rounds fill the toolkit's caches (how much the second adds depends on how the loop's work
// falls, so it varies on a loaded machine); after them the peak resident memory may grow by no
// more than 256 KiB over the eight rounds left, so a leak on that road shows as growth (and, in
// the sanitizer build, as a report from LeakSanitizer at exit).
#include "frame_fixture.h"

#include <plmr_testing/kernel.h>
#include <plmr_testing/profilefolder.h>
#include <plmr_testing/textfile.h>
#include <plmrbwnd.h>
#include <plmrcalc.h>
#include <plmrfrme.h>
#include <toolbar.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PELMORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELMORA_SANITIZED 1
#endif
#endif

namespace {

constexpr UINT FIRST_DIMENSION_COMMAND = 106;
constexpr UINT DIMENSION_COMMANDS = 22;

constexpr int ROUNDS = 10;
constexpr int WINDOWS_OPENED = 200;
constexpr int CONVERSIONS_PER_ROUND = 1000;
constexpr int COPIES_PER_ROUND = 10;
constexpr int PRINTS_PER_ROUND = 10;
constexpr long ALLOWED_GROWTH_KIB = 256;
constexpr int WARM_UP_ROUNDS = 2;

// The process's peak resident memory so far, in KiB.
long peakResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Runs each step from a message loop, as the program's own handlers run from its loop: one
// posted message each, with the loop's own work in between (the toolkit frees what a
// destroyed window leaves behind only there).
class MessageLoopSteps {
public:
    explicit MessageLoopSteps(HINSTANCE instance) {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.lpszClassName = "PlmrStressSteps";
        RegisterClass(&wc);
        m_hwnd = CreateWindow("PlmrStressSteps", "", WS_POPUP, 0, 0, 1, 1, 0, 0, instance, nullptr);
    }
    ~MessageLoopSteps() { DestroyWindow(m_hwnd); }
    bool ready() const { return m_hwnd != 0; }

    // Runs the steps in order until one fails fatally; returns when they are done.
    void run(std::vector<std::function<void()>> steps) {
        current() = {std::move(steps), 0, m_hwnd};
        PostMessage(m_hwnd, WM_USER, 0, 0);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0))
            DispatchMessage(&msg);
    }

private:
    struct Queue {
        std::vector<std::function<void()>> steps;
        std::size_t next = 0;
        HWND hwnd = 0;
    };
    static Queue& current() {
        static Queue queue;
        return queue;
    }
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg != WM_USER)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        Queue& q = current();
        if (q.next < q.steps.size() && !::testing::Test::HasFatalFailure())
            q.steps[q.next++]();
        if (q.next < q.steps.size() && !::testing::Test::HasFatalFailure())
            PostMessage(q.hwnd, WM_USER, 0, 0);
        else
            PostQuitMessage(0);
        return 0;
    }

    HWND m_hwnd = 0;
};

class StressTest : public FrameTest, protected plmr::testing::ProfileFolder {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(frameTablesMade);
        ASSERT_TRUE(ProfileFolder::setUp("plmr-stress", PELMORA_TEST_MODULES));
        printLog = useRecorder();
        bwcc = LoadLibrary("bwcc.dll");
        ASSERT_GE(unsigned(bwcc), 32u) << "bwcc.dll did not load from " << PELMORA_TEST_MODULES;
        showFrame();
    }
    void TearDown() override {
        FrameTest::TearDown();
        if (unsigned(bwcc) >= 32)
            FreeLibrary(bwcc);
        ProfileFolder::tearDown();
    }

    // Opens WINDOWS_OPENED unit windows through the dimension commands, one a turn of the
    // loop as a user opens them, then Close All.
    void openAndCloseWindows(std::vector<std::function<void()>>& steps) {
        for (int i = 0; i < WINDOWS_OPENED; ++i)
            steps.push_back([this, i] {
                ASSERT_TRUE(choose(FIRST_DIMENSION_COMMAND + UINT(i) % DIMENSION_COMMANDS));
            });
        steps.push_back([this] {
            ASSERT_EQ(unitWindows().size(), std::size_t(WINDOWS_OPENED));
            ASSERT_TRUE(choose(CM_CLOSECHILDREN));
            ASSERT_TRUE(unitWindows().empty());
        });
    }

    // Clicks a unit of the window; inside runs in the result dialog, then OK ends it. Returns
    // the number of lines the dialog listed, or -1 when no dialog opened.
    int convert(TPlmrBwnd* window, int unit, const std::function<void(HWND)>& inside = {}) {
        int lines = -1;
        plmr::testing::runOnNextModal([&](HWND dlg) {
            lines = int(SendMessage(GetDlgItem(dlg, ID_LISTBOX), LB_GETCOUNT, 0, 0));
            if (inside)
                inside(dlg);
            plmr::testing::click(GetDlgItem(dlg, IDOK));
        });
        plmr::testing::click(window->RTButton[unit]->HWindow);
        return lines;
    }

    // Copies (or prints) from the result dialog; the confirmation names the dialog's lines.
    void fromDialog(TPlmrBwnd* window, int button, const std::string& confirmation) {
        plmr::testing::clearRecordedMessageBoxes();
        const int lines =
            convert(window, 0, [&](HWND dlg) { plmr::testing::click(GetDlgItem(dlg, button)); });
        ASSERT_GT(lines, 0);
        const auto& boxes = plmr::testing::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, std::to_string(lines) + confirmation);
        plmr::testing::clearRecordedMessageBoxes();
        if (button == ID_PRINT) {
            // The recording driver writes each document afresh.
            const std::string log = plmr::testing::readFile(printLog);
            EXPECT_EQ(log.find("STARTDOC"), log.rfind("STARTDOC")) << log;
            EXPECT_NE(log.find("STARTDOC"), std::string::npos) << log;
            EXPECT_EQ(log.size() - std::min(log.size(), log.rfind("ENDDOC\n")), 7u) << log;
            std::ofstream(printLog, std::ios::trunc);
        }
    }

    // One round of windows, conversions, copies and prints, as steps of the message loop.
    void addRound(std::vector<std::function<void()>>& steps, int r) {
        openAndCloseWindows(steps);
        // One window of every dimension for the conversions.
        steps.push_back([this] {
            for (UINT d = 0; d < DIMENSION_COMMANDS; ++d)
                ASSERT_TRUE(choose(FIRST_DIMENSION_COMMAND + d));
            windows = unitWindows();
            ASSERT_EQ(windows.size(), std::size_t(DIMENSION_COMMANDS));
        });
        for (int i = 0; i < CONVERSIONS_PER_ROUND; ++i)
            steps.push_back([this, i, r] { convertOne(i, r); });
        for (int i = 0; i < COPIES_PER_ROUND; ++i)
            steps.push_back([this, i] {
                fromDialog(windows[std::size_t(i) % windows.size()], ID_COPY,
                           " Fields Sent To Clipboard");
            });
        for (int i = 0; i < PRINTS_PER_ROUND; ++i)
            steps.push_back([this, i] {
                fromDialog(windows[std::size_t(i) % windows.size()], ID_PRINT,
                           " Fields Sent To Printer");
            });
        steps.push_back([this] {
            ASSERT_TRUE(choose(CM_CLOSECHILDREN));
            windows.clear();
        });
    }

    // Conversion i of round r, spread over every unit of the open windows.
    void convertOne(int i, int r) {
        TPlmrBwnd* window = windows[std::size_t(i) % windows.size()];
        const int units = window->number_buttons;
        const int unit = (i / int(windows.size()) + r) % units;
        const std::string value = std::to_string(i % 997) + "." + std::to_string(r);
        SetWindowText(frame->ptoolbar->InputField->HWindow, value.c_str());
        ASSERT_EQ(convert(window, unit), units) << "conversion " << i << " of round " << r;
    }

    std::vector<TPlmrBwnd*> windows;
    std::string printLog;
    HINSTANCE bwcc = 0;
};

TEST_F(StressTest, ALongSessionKeepsItsPeakMemory) {
    MessageLoopSteps loop(g_testInstance);
    ASSERT_TRUE(loop.ready());
    std::vector<std::function<void()>> steps;
    long afterWarmUp = 0;
    for (int r = 0; r < WARM_UP_ROUNDS; ++r)
        addRound(steps, r);
    steps.push_back([&] { afterWarmUp = peakResidentKib(); });
    for (int r = WARM_UP_ROUNDS; r < ROUNDS; ++r)
        addRound(steps, r);
    long afterAll = 0;
    steps.push_back([&] { afterAll = peakResidentKib(); });
    loop.run(std::move(steps));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(afterWarmUp, 0);
    std::printf("peak resident memory: %ld KiB after the second round, %ld KiB after the last\n",
                afterWarmUp, afterAll);
#ifndef PELMORA_SANITIZED
    EXPECT_LE(afterAll - afterWarmUp, ALLOWED_GROWTH_KIB);
#endif
    // Under the sanitizers freed memory is held in quarantine, so the peak grows without a
    // leak; LeakSanitizer's report at exit stands in for the bound there.
}

} // namespace
