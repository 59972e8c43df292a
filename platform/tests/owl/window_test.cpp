// Window objects: class registration and its defaults, the MDI-child mark,
// MakeWindow's failure path, and the tree of child objects.
#include "owl_fixture.h"

#include <cctype>
#include <string>

namespace {

// A window whose class name and icon (0: the library's) the test chooses, counting how often
// the library asks for its class attributes.
class TClassWindow : public TWindow {
public:
    TClassWindow(TWindowsObject* parent, std::string className, HICON icon, int* classQueries)
        : TWindow(parent, "class window"), m_className(std::move(className)), m_icon(icon),
          m_classQueries(classQueries) {}
    LPSTR GetClassName() override { return m_className.data(); }
    void GetWindowClass(WNDCLASS& wc) override {
        TWindow::GetWindowClass(wc);
        if (m_icon)
            wc.hIcon = m_icon;
        ++*m_classQueries;
    }

private:
    std::string m_className;
    HICON m_icon;
    int* m_classQueries;
};

class TProbeWindow : public TWindow {
public:
    TProbeWindow(TWindowsObject* parent, const char* title, bool* deleted)
        : TWindow(parent, title), probe{deleted} {}
    DeletionProbe probe;
};

class TMissingClassControl : public TControl {
public:
    TMissingClassControl(TWindowsObject* parent, bool* deleted)
        : TControl(parent, 40, "missing", 0, 0, 10, 10), probe{deleted} {}
    LPSTR GetClassName() override { return const_cast<LPSTR>("NoSuchControlClass"); }
    DeletionProbe probe;
};

class OwlWindowTest : public OwlTest {};

TEST_F(OwlWindowTest, RegistersTheClassWithTheLibraryDefaults) {
    std::string name = freshClassName("Defaults");
    int queries = 0;
    auto* window = new TClassWindow(nullptr, name, 0, &queries); // keeps the library's icon
    ASSERT_EQ(app->MakeWindow(window), window);

    ASSERT_NE(LoadIcon(0, IDI_APPLICATION), 0);
    ASSERT_NE(LoadCursor(0, IDC_ARROW), 0);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(g_testInstance, name.c_str(), &wc));
    EXPECT_EQ(wc.style, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
    EXPECT_EQ(wc.hIcon, LoadIcon(0, IDI_APPLICATION));
    EXPECT_EQ(wc.hbrBackground, HBRUSH(COLOR_WINDOW + 1));
    EXPECT_EQ(wc.lpszMenuName, nullptr);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    WNDCLASS library{};
    window->TWindow::GetWindowClass(library);
    EXPECT_NE(wc.lpfnWndProc, nullptr);
    EXPECT_EQ(wc.lpfnWndProc, library.lpfnWndProc);
    delete window;
}

TEST_F(OwlWindowTest, SecondWindowOfAClassNameReusesTheFirstsClassAndIcon) {
    HICON first = LoadIcon(0, IDI_APPLICATION);
    HICON second = LoadIcon(0, IDI_HAND);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(first, second);

    struct Case {
        const char* name;
        const char* secondSpelling; // the second window's class name
        bool shared;
    };
    const Case cases[] = {
        {"same name", "", true},
        {"same name in other letter case", "upper", true},
        {"another name", "other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = freshClassName("Reuse");
        std::string secondName = name;
        if (std::string(c.secondSpelling) == "upper")
            for (char& ch : secondName)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (std::string(c.secondSpelling) == "other")
            secondName = freshClassName("Other");

        int queries = 0;
        auto* one = new TClassWindow(nullptr, name, first, &queries);
        auto* two = new TClassWindow(nullptr, secondName, second, &queries);
        ASSERT_EQ(app->MakeWindow(one), one);
        ASSERT_EQ(app->MakeWindow(two), two);
        EXPECT_EQ(GetClassWord(one->HWindow, GCW_HICON), first);
        EXPECT_EQ(GetClassWord(two->HWindow, GCW_HICON), c.shared ? first : second);
        EXPECT_EQ(queries, c.shared ? 1 : 2);
        delete one;
        delete two;
    }
}

TEST_F(OwlWindowTest, AWindowUnderAnMdiFrameIsMarkedAsMdiChildUnlessCleared) {
    TMDIFrame frame("frame", nullptr);
    TWindow plainParent(nullptr, "plain parent");
    auto* underFrame = new TWindow(&frame, "under frame");
    auto* cleared = new TWindow(&frame, "cleared");
    cleared->SetFlags(WB_MDICHILD, FALSE);
    cleared->Attr.Style = WS_CHILD | WS_VISIBLE;
    auto* control = new TButton(&frame, 7, "button", 0, 0, 40, 20, FALSE);
    auto* underWindow = new TWindow(&plainParent, "under a window");

    EXPECT_TRUE(frame.IsFlagSet(WB_MDIFRAME));
    EXPECT_TRUE(underFrame->IsFlagSet(WB_MDICHILD));
    EXPECT_FALSE(cleared->IsFlagSet(WB_MDICHILD));
    EXPECT_FALSE(control->IsFlagSet(WB_MDICHILD));
    EXPECT_FALSE(underWindow->IsFlagSet(WB_MDICHILD));

    ASSERT_TRUE(frame.Create());
    ASSERT_NE(frame.GetClient(), nullptr);
    HWND client = frame.GetClient()->HWindow;
    ASSERT_NE(client, 0);
    // The frame's client is not one of its listed children.
    EXPECT_EQ(frame.Children().size(), 3u);
    EXPECT_EQ(GetParent(client), frame.HWindow);
    EXPECT_EQ(GetParent(underFrame->HWindow), client);
    EXPECT_EQ(GetParent(cleared->HWindow), frame.HWindow);
    EXPECT_EQ(GetParent(control->HWindow), frame.HWindow);
}

TEST_F(OwlWindowTest, MakeWindowReportsDeletesAndReturnsNullWhenTheClassIsMissing) {
    TWindow parent(nullptr, "parent");
    ASSERT_TRUE(parent.Create());
    bool deleted = false;
    TWindowsObject* made = app->MakeWindow(new TMissingClassControl(&parent, &deleted));

    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(parent.Children().empty());
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("NoSuchControlClass"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, UINT(MB_ICONHAND));
}

TEST_F(OwlWindowTest, AChildThatCannotBeMadeFailsItsParent) {
    bool parentDeleted = false;
    bool childDeleted = false;
    auto* parent = new TProbeWindow(nullptr, "parent of a bad child", &parentDeleted);
    new TMissingClassControl(parent, &childDeleted);

    EXPECT_EQ(app->MakeWindow(parent), nullptr);
    EXPECT_TRUE(parentDeleted);
    EXPECT_TRUE(childDeleted);
    EXPECT_EQ(plmr::testing::recordedMessageBoxes().size(), 1u);
}

TEST_F(OwlWindowTest, ChildrenGetTheirWindowsWithTheParentAndGoWithIt) {
    bool deleted[3] = {false, false, false};
    auto* parent = new TProbeWindow(nullptr, "parent", &deleted[0]);
    auto* child = new TProbeWindow(parent, "child", &deleted[1]);
    child->Attr.Style = WS_CHILD | WS_VISIBLE;
    auto* grandchild = new TProbeWindow(child, "grandchild", &deleted[2]);
    grandchild->Attr.Style = WS_CHILD | WS_VISIBLE;
    EXPECT_EQ(child->HWindow, 0);

    ASSERT_EQ(app->MakeWindow(parent), parent);
    ASSERT_NE(child->HWindow, 0);
    ASSERT_NE(grandchild->HWindow, 0);
    EXPECT_TRUE(IsChild(parent->HWindow, child->HWindow));
    EXPECT_EQ(GetParent(grandchild->HWindow), child->HWindow);

    HWND windows[3] = {parent->HWindow, child->HWindow, grandchild->HWindow};
    delete parent;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(deleted[i]) << i;
        EXPECT_FALSE(IsWindow(windows[i])) << i;
    }
}

TEST_F(OwlWindowTest, AChildDeletedByItsParentFirstLeavesTheParentsList) {
    bool deleted = false;
    TWindow parent(nullptr, "parent");
    auto* child = new TProbeWindow(&parent, "child", &deleted);
    child->Attr.Style = WS_CHILD;
    ASSERT_TRUE(parent.Create());
    HWND childWindow = child->HWindow;
    delete child;
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(parent.Children().empty());
    EXPECT_FALSE(IsWindow(childWindow));
    EXPECT_TRUE(IsWindow(parent.HWindow));
}

TEST_F(OwlWindowTest, ClosingAnMdiChildDestroysItsWindowAndDeletesIt) {
    TMDIFrame frame("frame", nullptr);
    ASSERT_TRUE(frame.Create());
    bool deleted = false;
    auto* child = new TProbeWindow(&frame, "child", &deleted);
    ASSERT_EQ(app->MakeWindow(child), child);
    HWND childWindow = child->HWindow;

    SendMessage(childWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(childWindow));
    EXPECT_TRUE(frame.Children().empty());
}

TEST_F(OwlWindowTest, AFrameDestroyedAndMadeAgainGetsANewClient) {
    TMDIFrame frame("frame", nullptr);
    ASSERT_TRUE(frame.Create());
    HWND oldClient = frame.GetClient()->HWindow;

    // The system destroys the client with the frame; no handle of it stays behind.
    frame.Destroy();
    EXPECT_FALSE(IsWindow(oldClient));
    EXPECT_EQ(frame.GetClient()->HWindow, 0);

    ASSERT_TRUE(frame.Create());
    HWND client = frame.GetClient()->HWindow;
    EXPECT_TRUE(IsWindow(client));
    EXPECT_EQ(GetParent(client), frame.HWindow);
    auto* child = new TWindow(&frame, "child");
    ASSERT_EQ(app->MakeWindow(child), child);
    EXPECT_EQ(GetParent(child->HWindow), client);
}
// Draws one line through the library's paint handler.
class TLineWindow : public TWindow {
public:
    explicit TLineWindow(TWindowsObject* parent) : TWindow(parent, nullptr) {
        Attr.Style = WS_CHILD | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 80;
        Attr.H = 40;
    }
    void Paint(HDC dc, PAINTSTRUCT& ps) override {
        paintedWith = ps.hdc == dc && dc != 0;
        MoveTo(dc, 10, 10);
        LineTo(dc, 50, 10);
    }
    bool paintedWith = false;
};

TEST_F(OwlWindowTest, PaintDrawsOnTheErasedClientAreaThroughThePaintersDc) {
    TWindow parent(nullptr, "parent");
    auto* painted = new TLineWindow(&parent);
    ASSERT_TRUE(parent.Create());
    plmr::testing::Image image = plmr::testing::grabWindow(painted->HWindow);
    ASSERT_EQ(image.width, 80);
    ASSERT_EQ(image.height, 40);
    EXPECT_TRUE(painted->paintedWith);
    EXPECT_EQ(image.pixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(image.pixel(49, 10), RGB(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 10), RGB(255, 255, 255)); // a line never includes its end
    EXPECT_EQ(image.pixel(30, 30), RGB(255, 255, 255)); // COLOR_WINDOW background
}

} // namespace
