// The session in pelmora.ini: written when the frame closes, by each way it is closed, and
// restored by the next frame; files that do not fit restore what they can.
#include "frame_fixture.h"

#include <plmrsess.h>
#include <toolbar.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A frame made only when the test has laid out the configuration folder it starts from.
class SessionTest : public FrameTest {
protected:
    // Calls ProgramTest's version directly, so FrameTest::SetUp does not run and frame must not be
    // used before startFrame.
    void SetUp() override { ProgramTest::SetUp(); }

    // The frame as the program starts it: shown, then the remembered windows it posts itself.
    void startFrame() {
        showFrame();
        // The restored unit windows exist only once their posted messages are handled; without
        // this, unitWindows() would be read too early.
        processPendingEvents();
    }

    std::string sessionPath() const { return configFolder + "/pelmora/pelmora.ini"; }

    void writeSession(const std::string& text) const {
        fs::create_directories(configFolder + "/pelmora");
        // The temporary stream is flushed and closed at the end of the statement, so a startFrame
        // that follows sees the whole text. Binary mode keeps the control bytes of the noise row
        // as they are.
        std::ofstream(sessionPath(), std::ios::binary) << text;
    }

    std::string readFile(const std::string& path) const {
        // A file that cannot be opened gives an empty string, not a failure.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Closes the frame as the user does and lets the loop see its end.
    void closeFrame(UINT message, WPARAM wParam) {
        // SendMessage returns only after the window procedure has run, so MainWindow can be
        // checked at once. From here until the next startFrame, helpers that go through frame must
        // not be called.
        SendMessage(frame->HWindow, message, wParam, 0);
        ASSERT_EQ(app->MainWindow, nullptr) << "the frame did not close";
        frame = nullptr;
        MSG msg;
        // Messages are taken out without being dispatched, so nothing left by the closed frame is
        // waiting when the next startFrame works through the queue.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        }
    }

    std::string inputText() const { return windowText(frame->ptoolbar->InputField->HWindow); }

    // Uses the normal position, which Windows keeps while a window is minimised or maximised, so
    // the result can be compared with the earlier MoveWindow in either state.
    Placement placeInClient(TPlmrBwnd* w) const {
        WINDOWPLACEMENT p{};
        p.length = sizeof p;
        GetWindowPlacement(w->HWindow, &p);
        const RECT& r = p.rcNormalPosition;
        // Turns edges into a size: left 12 and right 432 give x 12 and width 420.
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    HWND activeChild() const {
        // The 16-bit reply packs the window handle in the low word and the maximised flag in the
        // high word, so the flag has to be cut off before handles are compared.
        return HWND(LOWORD(SendMessage(frame->ClientWnd->HWindow, WM_MDIGETACTIVE, 0, 0)));
    }

    // The unit windows from the top of the stack down.
    std::vector<TPlmrBwnd*> stackTopDown() const {
        std::vector<TPlmrBwnd*> stack;
        // GW_CHILD gives the topmost child and GW_HWNDNEXT the one beneath it. Children of the
        // client window that match no unit window are skipped.
        for (HWND h = GetWindow(frame->ClientWnd->HWindow, GW_CHILD); h;
             h = GetWindow(h, GW_HWNDNEXT))
            for (TPlmrBwnd* w : unitWindows())
                if (w->HWindow == h)
                    stack.push_back(w);
        return stack;
    }

    // Gives the index of the first checked button, or -1 when none is checked.
    int checkedUnit(TPlmrBwnd* w) const {
        for (int i = 0; i < w->number_buttons; ++i)
            if (w->RTButton[i]->GetCheck() == BF_CHECKED)
                return i;
        return -1;
    }
};

TEST_F(SessionTest, AFirstStartShowsTheStartUpAndTheFrameClosedReopensAsItWas) {
    struct Route {
        const char* name;
        UINT message;
        WPARAM wParam;
    } routes[] = {
        {"close message", WM_CLOSE, 0},
        {"Close of the system menu, Alt+F4", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Each route needs a first start of its own; the second would otherwise restore the
        // session saved at the end of the first.
        fs::remove_all(configFolder + "/pelmora");
        startFrame();
        EXPECT_TRUE(unitWindows().empty());
        EXPECT_EQ(inputText(), "1.0");
        RECT r;
        GetWindowRect(frame->HWindow, &r);
        EXPECT_EQ(r.right - r.left, 930);
        EXPECT_EQ(r.bottom - r.top, 698);

        // Length, Pressure and Energy; Length moved, Pressure minimised, Energy with a unit
        // checked and scrolled, Length on top.
        ASSERT_TRUE(choose(106));
        // The command less 106 is the dimension: 116 gives 10 and 118 gives 12, the dim_type
        // values expected after the restart.
        ASSERT_TRUE(choose(116));
        ASSERT_TRUE(choose(118));
        std::vector<TPlmrBwnd*> opened = unitWindows();
        ASSERT_EQ(opened.size(), 3u);
        TPlmrBwnd *length = opened[0], *pressure = opened[1], *energy = opened[2];
        MoveWindow(length->HWindow, 12, 14, 420, 300, TRUE);
        MoveWindow(pressure->HWindow, 200, 40, 380, 260, TRUE);
        ShowWindow(pressure->HWindow, SW_MINIMIZE);
        energy->RTButton[3]->Check();
        energy->Scroller->ScrollTo(0, 5);
        // Energy was opened last and lay above Pressure, so raising Length makes the stack Length,
        // Energy, Pressure: dimensions 0, 12, 10.
        SendMessage(frame->ClientWnd->HWindow, WM_MDIACTIVATE, length->HWindow, 0);
        // Longer than the 29 characters Value reads: the field's text is kept whole.
        SetWindowText(frame->ptoolbar->InputField->HWindow, "2.5e3 is what I want in Pascal units");
        closeFrame(route.message, route.wParam);
        ASSERT_TRUE(fs::is_regular_file(sessionPath()));

        startFrame();
        const std::vector<TPlmrBwnd*> stack = stackTopDown();
        ASSERT_EQ(stack.size(), 3u);
        EXPECT_EQ(stack[0]->dim_type, 0);
        EXPECT_EQ(activeChild(), stack[0]->HWindow);
        EXPECT_EQ(placeInClient(stack[0]), (Placement{12, 14, 420, 300}));
        EXPECT_FALSE(IsIconic(stack[0]->HWindow));
        // Energy was above Pressure before Length was activated.
        EXPECT_EQ(stack[1]->dim_type, 12);
        EXPECT_EQ(checkedUnit(stack[1]), 3);
        EXPECT_EQ(stack[1]->Scroller->YPos, 5);
        EXPECT_EQ(stack[2]->dim_type, 10);
        EXPECT_TRUE(IsIconic(stack[2]->HWindow));
        EXPECT_EQ(placeInClient(stack[2]), (Placement{200, 40, 380, 260}));
        EXPECT_EQ(checkedUnit(stack[2]), -1);
        EXPECT_EQ(inputText(), "2.5e3 is what I want in Pascal units");

        // Fewer windows the next time leave none of the earlier ones behind.
        SendMessage(frame->ClientWnd->HWindow, WM_MDIDESTROY, stack[1]->HWindow, 0);
        // Energy is gone, so this save has two windows to put over a file that held three.
        closeFrame(route.message, route.wParam);
        startFrame();
        EXPECT_EQ(unitWindows().size(), 2u);
        closeFrame(route.message, route.wParam);
    }
}

TEST_F(SessionTest, FilesThatDoNotFitRestoreWhatTheyCanAndNoMore) {
    // Being Window2, this entry is reached only when the count is at least 2. The rows with a
    // count of -4 or no [Frame] section therefore expect no window at all.
    const std::string good = "[Window2]\nDimension=10\nName=Pressure\nPlace=30 30 300 200\n";
    struct Row {
        const char* name;
        std::string text;
        std::vector<int> dimensions; // top of the stack first
        std::string input;
    } rows[] = {
        {"lines of noise around the entries",
         "\x01\x02garbage\n[Frame]\nWindows=3\nInput=7\n= =\n[Window1]\nDimension=zero\n" + good +
             "[Window3]\nDimension=999\nName=Length\n",
         {10},
         "7"},
        {"a table with other dimensions: a name that does not match",
         "[Frame]\nWindows=2\n[Window1]\nDimension=0\nName=Lengths\n" + good,
         {10},
         "1.0"},
        {"more windows announced than are there", "[Frame]\nWindows=99999\n" + good, {10}, "1.0"},
        {"a negative count", "[Frame]\nWindows=-4\n" + good, {}, "1.0"},
        {"no frame section", good, {}, "1.0"},
        {"places of too few, too many or too large numbers",
         "[Frame]\nWindows=3\nPlace=1 2 3\n"
         "[Window1]\nDimension=0\nName=Length\nPlace=10 10 300 200 5\n"
         "[Window2]\nDimension=1\nName=Area\nPlace=10 10 99999999999999999999 200\n"
         "[Window3]\nDimension=2\nName=Volume\nPlace=10 10\n",
         {2, 1, 0},
         "1.0"},
        {"a unit past the dimension's end",
         "[Frame]\nWindows=2\n[Window1]\nDimension=0\nName=Length\nUnit=40\nUnitName=metre\n" +
             good,
         {10, 0},
         "1.0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to come after the previous row's closeFrame, which saves a session of its own to the
        // same path.
        writeSession(row.text);
        startFrame();
        std::vector<int> dimensions;
        for (TPlmrBwnd* w : stackTopDown()) {
            dimensions.push_back(w->dim_type);
            // Holds for the row with Unit=40 too: its window comes back, but with no button
            // checked.
            EXPECT_EQ(checkedUnit(w), -1);
        }
        // A later section ends up above an earlier one, so Window1 to Window3 with dimensions 0,
        // 1, 2 give {2, 1, 0}. An unusable Place does not cost the window; an unusable dimension
        // or a wrong name does.
        EXPECT_EQ(dimensions, row.dimensions);
        EXPECT_EQ(inputText(), row.input);
        RECT r;
        GetWindowRect(frame->HWindow, &r);
        // The default width, also for the row whose frame has Place=1 2 3: three numbers are not
        // used in part.
        EXPECT_EQ(r.right - r.left, 930);
        closeFrame(WM_CLOSE, 0);
    }
}

TEST_F(SessionTest, AFileTooLargeIsNotReadButReplaced) {
    writeSession("[Frame]\nWindows=1\n[Window1]\nDimension=0\nName=Length\n");
    // Growing the file to 2 MiB pads it with zero bytes and leaves the valid entries at its start,
    // so a Length window would show that it had been read.
    fs::resize_file(sessionPath(), std::uintmax_t(2) << 20);
    startFrame();
    EXPECT_TRUE(unitWindows().empty());
    // Opens dimension 1, where the oversized file names 0, so the last check tells which session
    // was restored.
    ASSERT_TRUE(choose(107));
    closeFrame(WM_CLOSE, 0);
    EXPECT_LT(fs::file_size(sessionPath()), 4096u);
    startFrame();
    ASSERT_EQ(unitWindows().size(), 1u);
    EXPECT_EQ(unitWindows()[0]->dim_type, 1);
}

TEST_F(SessionTest, ALinkAtTheFilesNameIsNeitherReadNorWrittenThrough) {
    fs::create_directories(configFolder + "/pelmora");
    const std::string elsewhere = configFolder + "/elsewhere.ini";
    const std::string text = "[Frame]\nWindows=1\n[Window1]\nDimension=0\nName=Length\n";
    std::ofstream(elsewhere) << text;
    // The folder must exist and the name be free, or create_symlink throws. The target is a valid
    // session, so following the link would open a Length window.
    fs::create_symlink(elsewhere, sessionPath());
    startFrame();
    EXPECT_TRUE(unitWindows().empty());
    // Gives the frame a state that differs from the target's text, so a save through the link
    // would change that text.
    ASSERT_TRUE(choose(107));
    closeFrame(WM_CLOSE, 0);
    EXPECT_TRUE(fs::is_symlink(sessionPath()));
    EXPECT_EQ(readFile(elsewhere), text);
}

TEST_F(SessionTest, WindowsOutsideTheScreenAreMovedIntoIt) {
    // Places from a larger monitor, on the fixture's 1024 x 768 screen.
    writeSession("[Frame]\nPlace=1800 1200 900 700\nWindows=2\n"
                 "[Window1]\nDimension=0\nName=Length\nPlace=2000 1500 300 200\n"
                 "[Window2]\nDimension=1\nName=Area\nPlace=-500 -400 5000 4000\n");
    startFrame();
    RECT r;
    GetWindowRect(frame->HWindow, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 1024);
    EXPECT_LE(r.bottom, 768);
    // 900 x 700 fits the screen, so the frame is moved but keeps its width; a left edge of 1800
    // has to come down to 124 or less.
    EXPECT_EQ(r.right - r.left, 900);
    RECT client;
    GetClientRect(frame->ClientWnd->HWindow, &client);
    for (TPlmrBwnd* w : unitWindows()) {
        SCOPED_TRACE(w->Title);
        const Placement p = placeInClient(w);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        // Area's 5000 x 4000 exceeds the client area, so moving it is not enough: it must shrink
        // as well.
        EXPECT_LE(p.x + p.w, client.right);
        EXPECT_LE(p.y + p.h, client.bottom);
    }
    // Without this count the loop above would also pass if no window had been restored.
    EXPECT_EQ(unitWindows().size(), 2u);
    closeFrame(WM_CLOSE, 0);
}

TEST_F(SessionTest, NoRestoreStartsAsAFirstStart) {
    writeSession("[Frame]\nWindows=1\nInput=42\n[Window1]\nDimension=0\nName=Length\n");
    char commandLine[] = "--no-restore";
    app->lpCmdLine = commandLine;
    startFrame();
    EXPECT_TRUE(unitWindows().empty());
    EXPECT_EQ(inputText(), "1.0");
    // The application outlives this block's use of commandLine, a local array, so the pointer is
    // cleared before the array goes out of scope.
    app->lpCmdLine = nullptr;
}

TEST_F(SessionTest, AMaximisedFrameAndAMaximisedUnitWindowComeBackMaximised) {
    startFrame();
    ASSERT_TRUE(choose(106));
    ASSERT_TRUE(choose(107));
    TPlmrBwnd* area = unitWindows()[1];
    // Sized before it is maximised, so that 20, 30, 400, 250 becomes the normal place to be
    // remembered behind the maximised state.
    MoveWindow(area->HWindow, 20, 30, 400, 250, TRUE);
    ShowWindow(area->HWindow, SW_SHOWMAXIMIZED);
    ShowWindow(frame->HWindow, SW_SHOWMAXIMIZED);
    closeFrame(WM_CLOSE, 0);

    startFrame();
    // The application shows its main window with nCmdShow, after the frame's set-up.
    EXPECT_EQ(app->nCmdShow, SW_SHOWMAXIMIZED);
    const std::vector<TPlmrBwnd*> stack = stackTopDown();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0]->dim_type, 1);
    EXPECT_TRUE(IsZoomed(stack[0]->HWindow));
    // Comes after the IsZoomed check, since restoring ends the maximised state.
    ShowWindow(stack[0]->HWindow, SW_RESTORE);
    EXPECT_EQ(placeInClient(stack[0]), (Placement{20, 30, 400, 250}));
    closeFrame(WM_CLOSE, 0);
}

} // namespace
