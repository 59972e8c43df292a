// A small program written the way Pelmora is: an MDI frame with a bar of its
// own, MDI children with grouped radio buttons that report to the frame,
// and a modal dialog opened from the frame, driven through its menu.
#include "owl_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

const int CM_CHOSEN = 201;
const int ID_GROUP = 301;
const int CM_NEWCHILD = 401;
const int CM_DIALOG = 402;
const int BAR_HEIGHT = 38;

std::vector<std::string> g_log;

class TSampleBar : public TWindow {
public:
    explicit TSampleBar(TWindowsObject* parent) : TWindow(parent, nullptr) {
        Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
        SetFlags(WB_MDICHILD, FALSE);
        Label = new TStatic(this, 102, "Units", 10, 10, 149, 18, 0);
    }
    LPSTR GetClassName() override { return const_cast<LPSTR>("SampleBar"); }
    TStatic* Label;
};

class TSampleChild : public TWindow {
public:
    TSampleChild(TWindowsObject* parent, const char* title) : TWindow(parent, title) {
        Attr.Style |= WS_VSCROLL;
        Scroller = new TScroller(this, 5, 5, 6, 8);
        GroupBox = new TGroupBox(this, ID_GROUP, "Length", 16, 2, 276, 82);
        const char* units[] = {"metre", "inch"};
        for (int i = 0; i < 2; ++i)
            Buttons[i] =
                new TRadioButton(this, 101 + i, units[i], 20, 22 + 28 * i, 240, 28, GroupBox);
    }
    ~TSampleChild() override {
        g_log.push_back("child deleted");
        // Like the program's unit window, it deletes its controls itself.
        for (TRadioButton* button : Buttons)
            delete button;
        delete GroupBox;
    }
    LPSTR GetClassName() override { return const_cast<LPSTR>("SampleChild"); }
    void GetWindowClass(WNDCLASS& wc) override {
        TWindow::GetWindowClass(wc);
        wc.hIcon = LoadIcon(0, IDI_ASTERISK);
    }
    void HandleGroupBoxMsg(TMessage&) {
        for (int i = 0; i < 2; ++i) {
            if (Buttons[i]->GetCheck() == BF_CHECKED) {
                chosen = i;
                SendMessage(Parent->HWindow, WM_COMMAND, CM_CHOSEN, 0);
            }
        }
    }
    static int chosen;
    TRadioButton* Buttons[2];
    TGroupBox* GroupBox;
    DECLARE_RESPONSE_TABLE(TSampleChild);
};
int TSampleChild::chosen = -1;

RESPONSE_TABLE(TSampleChild, TWindow)
ON_CHILD_NOTIFY(ID_GROUP, HandleGroupBoxMsg)
END_RESPONSE_TABLE

class TSampleDialog : public TDialog {
public:
    explicit TSampleDialog(TWindowsObject* parent) : TDialog(parent, "controls") {
        List = new TListBox(this, 102);
        running = this;
    }
    ~TSampleDialog() override {
        g_log.push_back("dialog deleted");
        running = nullptr;
    }
    void CloseWindow(int result) override {
        ended = true;
        TDialog::CloseWindow(result);
    }
    using TDialog::CloseWindow;
    static TSampleDialog* running;
    bool ended = false;
    void SetupWindow() override {
        TDialog::SetupWindow();
        List->AddString(TSampleChild::chosen == 0 ? "metre chosen" : "inch chosen");
    }
    TListBox* List;
};

TSampleDialog* TSampleDialog::running = nullptr;

class TSampleFrame : public TMDIFrame {
public:
    explicit TSampleFrame(const char* title) : TMDIFrame(title, "sample") {
        Attr.X = 40;
        Attr.Y = 40;
        Attr.W = 640;
        Attr.H = 480;
        Bar = new TSampleBar(this);
        ChildMenuPos = 2;
    }
    void WMSize(TMessage& msg) {
        TWindow::WMSize(msg);
        int w = msg.LP.Lo;
        int h = msg.LP.Hi;
        MoveWindow(GetClient()->HWindow, 0, BAR_HEIGHT, w, h - BAR_HEIGHT, TRUE);
        MoveWindow(Bar->HWindow, 0, 0, w, BAR_HEIGHT, TRUE);
    }
    TWindowsObject* CreateChild() override {
        return GetApplication()->MakeWindow(new TSampleChild(this, "Sample Child"));
    }
    TWindowsObject* NewChild(TMessage&) { return CreateChild(); }
    void OpenDialog(TMessage&) {
        int result = GetModule()->ExecDialog(new TSampleDialog(this));
        g_log.push_back("dialog result " + std::to_string(result));
    }
    void ProcessButton(TMessage& msg) {
        g_log.push_back("chosen " + std::to_string(TSampleChild::chosen));
        Bar->Label->SetText(TSampleChild::chosen == 0 ? "metre" : "inch");
        OpenDialog(msg);
    }
    void RunScript(TMessage&) {
        if (script)
            script(this);
    }
    std::function<void(TSampleFrame*)> script;
    TSampleBar* Bar;
    DECLARE_RESPONSE_TABLE(TSampleFrame);
};

RESPONSE_TABLE(TSampleFrame, TMDIFrame)
ON_MESSAGE(WM_SIZE, WMSize)
ON_COMMAND(CM_CHOSEN, ProcessButton)
ON_COMMAND(CM_NEWCHILD, NewChild)
ON_COMMAND(CM_DIALOG, OpenDialog)
ON_MESSAGE(WM_USER + 1, RunScript)
END_RESPONSE_TABLE

class TSampleApp : public TApplication {
public:
    explicit TSampleApp(std::function<void(TSampleFrame*)> script)
        : TApplication("Sample Program", g_testInstance, 0, nullptr, SW_SHOWNORMAL),
          m_script(std::move(script)) {}
    void InitMainWindow() override {
        auto* frame = new TSampleFrame(Name);
        frame->script = m_script;
        MainWindow = frame;
    }
    void InitInstance() override {
        TApplication::InitInstance();
        if (MainWindow)
            PostMessage(MainWindow->HWindow, WM_USER + 1, 0, 0);
    }

private:
    std::function<void(TSampleFrame*)> m_script;
};

std::vector<TWindowsObject*> mdiChildren(TSampleFrame* frame) {
    std::vector<TWindowsObject*> children;
    for (TWindowsObject* child : frame->Children())
        if (child->IsFlagSet(WB_MDICHILD))
            children.push_back(child);
    return children;
}

std::string text(HWND hwnd) {
    char buffer[100] = "";
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

RECT placeIn(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(GetParent(hwnd), &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
}

class OwlSampleProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        TSampleChild::chosen = -1;
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::recordMessageBoxes();
    }
    void TearDown() override {
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::destroyAllWindows();
    }
};

TEST_F(OwlSampleProgramTest, FrameChildrenAndDialogWorkTogether) {
    bool scriptRan = false;
    TSampleApp app([&](TSampleFrame* frame) {
        scriptRan = true;
        HWND client = frame->GetClient()->HWindow;
        ASSERT_NE(client, 0);
        EXPECT_EQ(text(frame->HWindow), "Sample Program");

        // The bar is an ordinary child of the frame; the layout follows WM_SIZE.
        EXPECT_EQ(GetParent(frame->Bar->HWindow), frame->HWindow);
        RECT area{};
        GetClientRect(frame->HWindow, &area);
        RECT bar = placeIn(frame->Bar->HWindow);
        EXPECT_EQ(bar.top, 0);
        EXPECT_EQ(bar.bottom - bar.top, BAR_HEIGHT);
        EXPECT_EQ(bar.right - bar.left, area.right);
        EXPECT_EQ(placeIn(client).top, BAR_HEIGHT);

        // Two children from the menu, both MDI children listed in the Window popup.
        ASSERT_TRUE(plmr::testing::chooseMenuItem(frame->HWindow, CM_NEWCHILD));
        ASSERT_TRUE(plmr::testing::chooseMenuItem(frame->HWindow, CM_NEWCHILD));
        std::vector<TWindowsObject*> children = mdiChildren(frame);
        ASSERT_EQ(children.size(), 2u);
        for (TWindowsObject* child : children) {
            EXPECT_EQ(GetParent(child->HWindow), client);
            EXPECT_EQ(GetClassWord(child->HWindow, GCW_HICON), LoadIcon(0, IDI_ASTERISK));
        }
        HMENU windowMenu = GetSubMenu(GetMenu(frame->HWindow), 2);
        char entry[80] = "";
        GetMenuString(windowMenu, IDW_FIRSTMDICHILD + 1, entry, sizeof entry, MF_BYCOMMAND);
        EXPECT_NE(std::string(entry).find("Sample Child"), std::string::npos) << entry;

        // A unit click runs the road to the modal dialog and back.
        auto* second = static_cast<TSampleChild*>(children[1]);
        std::vector<std::string> listed;
        plmr::testing::runOnNextModal([&](HWND dlg) {
            EXPECT_FALSE(IsWindowEnabled(frame->HWindow));
            char line[40] = "";
            SendDlgItemMessage(dlg, 102, LB_GETTEXT, 0, LPARAM(line));
            listed.push_back(line);
            plmr::testing::click(GetDlgItem(dlg, IDOK));
            endIfStillRunning(dlg, TSampleDialog::running && TSampleDialog::running->ended);
        });
        plmr::testing::click(second->Buttons[1]->HWindow);
        EXPECT_EQ(listed, std::vector<std::string>{"inch chosen"});
        EXPECT_TRUE(IsWindowEnabled(frame->HWindow));
        EXPECT_EQ(text(frame->Bar->Label->HWindow), "inch");

        // A child's entry in the Window popup activates it through the
        // frame's default processing.
        ASSERT_TRUE(plmr::testing::chooseMenuItem(frame->HWindow, IDW_FIRSTMDICHILD));
        EXPECT_EQ(HWND(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), children[0]->HWindow);

        // Close All leaves the frame and its bar.
        ASSERT_TRUE(plmr::testing::chooseMenuItem(frame->HWindow, CM_CLOSECHILDREN));
        EXPECT_TRUE(mdiChildren(frame).empty());
        EXPECT_TRUE(IsWindow(frame->Bar->HWindow));
        EXPECT_TRUE(IsWindow(client));

        plmr::testing::closeBox(frame->HWindow);
    });
    app.Run();

    EXPECT_TRUE(scriptRan);
    EXPECT_EQ(app.Status, 0);
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"chosen 1", "dialog deleted", "dialog result 1",
                                               "child deleted", "child deleted"}));
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(OwlSampleProgramTest, TheFrameAnswersTheWindowCommandsItself) {
    bool scriptRan = false;
    TSampleApp app([&](TSampleFrame* frame) {
        scriptRan = true;
        SendMessage(frame->HWindow, WM_COMMAND, CM_CREATECHILD, 0);
        SendMessage(frame->HWindow, WM_COMMAND, CM_CREATECHILD, 0);
        std::vector<TWindowsObject*> children = mdiChildren(frame);
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(text(children[0]->HWindow), "Sample Child");

        SendMessage(frame->HWindow, WM_COMMAND, CM_TILECHILDREN, 0);
        RECT a = placeIn(children[0]->HWindow);
        RECT b = placeIn(children[1]->HWindow);
        bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        EXPECT_FALSE(overlap) << "tiled children overlap";

        SendMessage(frame->HWindow, WM_COMMAND, CM_CASCADECHILDREN, 0);
        a = placeIn(children[0]->HWindow);
        b = placeIn(children[1]->HWindow);
        EXPECT_NE(a.left, b.left);
        EXPECT_NE(a.top, b.top);
        EXPECT_EQ(a.left < b.left, a.top < b.top) << "cascade steps diagonally";

        SendMessage(frame->HWindow, WM_COMMAND, CM_ARRANGEICONS, 0);
        EXPECT_EQ(mdiChildren(frame).size(), 2u);
        HWND gone = children[0]->HWindow;
        SendMessage(frame->HWindow, WM_COMMAND, CM_CLOSECHILDREN, 0);
        EXPECT_TRUE(mdiChildren(frame).empty());
        EXPECT_FALSE(IsWindow(gone));
        PostMessage(frame->HWindow, WM_CLOSE, 0, 0);
    });
    app.Run();
    EXPECT_TRUE(scriptRan);
    EXPECT_EQ(app.Status, 0);
}

TEST_F(OwlSampleProgramTest, ClosingTheFrameTakesItsOpenChildrenWithIt) {
    HWND child = 0;
    TSampleApp app([&](TSampleFrame* frame) {
        TWindowsObject* opened = frame->CreateChild();
        ASSERT_NE(opened, nullptr);
        child = opened->HWindow;
        plmr::testing::closeBox(frame->HWindow);
    });
    app.Run();
    EXPECT_EQ(app.Status, 0);
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_NE(child, 0);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(g_log, std::vector<std::string>{"child deleted"});
}

} // namespace
