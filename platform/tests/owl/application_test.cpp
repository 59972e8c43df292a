// The application: its initialisation steps, the main window, and Run
// ending when the main window closes.
#include "owl_fixture.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

// A main window that asks to be closed as soon as it exists, refusing the
// first refusals requests.
class TClosingWindow : public TWindow {
public:
    TClosingWindow(const char* title, int closes, int refusals)
        : TWindow(nullptr, title), m_closes(closes), m_refusals(refusals) {}
    ~TClosingWindow() override { g_log.push_back("main window deleted"); }
    void SetupWindow() override {
        TWindow::SetupWindow();
        for (int i = 0; i < m_closes; ++i)
            PostMessage(HWindow, WM_CLOSE, 0, 0);
    }
    BOOL CanClose() override {
        g_log.push_back("asked");
        if (m_refusals > 0) {
            --m_refusals;
            return FALSE;
        }
        return TRUE;
    }

private:
    int m_closes;
    int m_refusals;
};

class TMissingClassControl : public TControl {
public:
    explicit TMissingClassControl(TWindowsObject* parent)
        : TControl(parent, 40, "missing", 0, 0, 10, 10) {}
    LPSTR GetClassName() override { return const_cast<LPSTR>("NoSuchControlClass"); }
};

// A main window whose child cannot be made, so it cannot be made either.
class TBrokenWindow : public TWindow {
public:
    TBrokenWindow() : TWindow(nullptr, "broken") { new TMissingClassControl(this); }
};

class TTestApp : public TApplication {
public:
    TTestApp(HINSTANCE prev, int closes, int refusals, bool broken = false)
        : TApplication("Test Application", g_testInstance, prev, nullptr, SW_SHOWNORMAL),
          m_closes(closes), m_refusals(refusals), m_broken(broken) {}
    void InitApplication() override { g_log.push_back("InitApplication"); }
    void InitMainWindow() override {
        g_log.push_back("InitMainWindow");
        if (m_broken)
            MainWindow = new TBrokenWindow;
        else
            MainWindow = new TClosingWindow(Name, m_closes, m_refusals);
    }

private:
    int m_closes;
    int m_refusals;
    bool m_broken;
};

class OwlApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::recordMessageBoxes();
    }
    void TearDown() override {
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::destroyAllWindows();
    }
};

TEST_F(OwlApplicationTest, RunEndsWhenTheMainWindowCloses) {
    TTestApp app(0, 1, 0);
    app.Run();
    EXPECT_EQ(app.Status, 0);
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"InitApplication", "InitMainWindow", "asked",
                                               "main window deleted"}));
}

TEST_F(OwlApplicationTest, AMainWindowThatRefusesToCloseKeepsTheLoopRunning) {
    TTestApp app(0, 3, 2);
    app.Run();
    EXPECT_EQ(app.Status, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"InitApplication", "InitMainWindow", "asked",
                                               "asked", "asked", "main window deleted"}));
}

TEST_F(OwlApplicationTest, OnlyTheFirstInstanceInitialisesTheApplication) {
    TTestApp app(HINSTANCE(1), 1, 0);
    app.Run();
    EXPECT_EQ(g_log, (std::vector<std::string>{"InitMainWindow", "asked", "main window deleted"}));
}

TEST_F(OwlApplicationTest, TheMainWindowCarriesTheApplicationsNameAsTitle) {
    TTestApp app(0, 0, 0);
    app.InitInstance();
    ASSERT_NE(app.MainWindow, nullptr);
    char title[80] = "";
    GetWindowText(app.MainWindow->HWindow, title, sizeof title);
    EXPECT_STREQ(title, "Test Application");
    EXPECT_TRUE(IsWindowVisible(app.MainWindow->HWindow));
}

TEST_F(OwlApplicationTest, AMainWindowThatCannotBeMadeEndsRunWithAnErrorStatus) {
    TTestApp app(0, 0, 0, true);
    app.Run();
    EXPECT_EQ(app.Status, EM_INVALIDMAINWINDOW);
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_EQ(plmr::testing::recordedMessageBoxes().size(), 1u);
    // The window that failed was never the main window: no quit is left
    // behind to end the next message loop.
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
