// The scroller: whole units, never beyond the range, children moved with the
// contents, and the scroll bar's requests.
#include "owl_fixture.h"

namespace {

class TScrolledWindow : public TWindow {
public:
    TScrolledWindow() : TWindow(nullptr, "scrolled") {
        Attr.Style |= WS_VSCROLL;
        Attr.X = 10;
        Attr.Y = 10;
        Attr.W = 300;
        Attr.H = 200;
        Scroller = new TScroller(this, 5, 5, 6, 8);
        Marker = new TButton(this, 101, "marker", 20, 22, 240, 28, FALSE);
    }
    TButton* Marker;
};

POINT childOrigin(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(GetParent(child), &p);
    return p;
}

class OwlScrollerTest : public OwlTest {
protected:
    void SetUp() override {
        OwlTest::SetUp();
        window = new TScrolledWindow;
        ASSERT_EQ(app->MakeWindow(window), window);
    }
    void TearDown() override {
        delete window;
        OwlTest::TearDown();
    }
    TScrolledWindow* window = nullptr;
};

TEST_F(OwlScrollerTest, TheScrollBarTakesTheRange) {
    int low = -1, high = -1;
    GetScrollRange(window->HWindow, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 8);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), 0);
}

TEST_F(OwlScrollerTest, RequestsMoveByWholeUnitsWithinTheRange) {
    struct Step {
        const char* name;
        WORD request;
        int thumb;
        long expectedPos;
    };
    const Step steps[] = {
        {"line up at the top stays", SB_LINEUP, 0, 0},
        {"line down", SB_LINEDOWN, 0, 1},
        {"thumb to 6", SB_THUMBPOSITION, 6, 6},
        {"page down stops at the range", SB_PAGEDOWN, 0, 8},
        {"line down at the end stays", SB_LINEDOWN, 0, 8},
        {"thumb beyond the range", SB_THUMBPOSITION, 50, 8},
        {"top", SB_TOP, 0, 0},
        {"bottom", SB_BOTTOM, 0, 8},
        {"thumb below zero", SB_THUMBTRACK, -3, 0},
    };
    POINT start = childOrigin(window->Marker->HWindow);
    EXPECT_EQ(start.x, 20);
    EXPECT_EQ(start.y, 22);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        SendMessage(window->HWindow, WM_VSCROLL, s.request, MAKELPARAM(s.thumb, 0));
        EXPECT_EQ(window->Scroller->YPos, s.expectedPos);
        EXPECT_EQ(window->Scroller->XPos, 0);
        EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), s.expectedPos);
        POINT now = childOrigin(window->Marker->HWindow);
        EXPECT_EQ(now.x, 20);
        EXPECT_EQ(now.y, 22 - 5 * s.expectedPos);
    }
}

TEST_F(OwlScrollerTest, ScrollToClampsBothAxes) {
    struct Case {
        long x, y, expectedX, expectedY;
    };
    const Case cases[] = {{3, 4, 3, 4}, {-1, 100, 0, 8}, {6, 8, 6, 8}, {7, -5, 6, 0}};
    for (const Case& c : cases) {
        window->Scroller->ScrollTo(c.x, c.y);
        EXPECT_EQ(window->Scroller->XPos, c.expectedX);
        EXPECT_EQ(window->Scroller->YPos, c.expectedY);
        POINT now = childOrigin(window->Marker->HWindow);
        EXPECT_EQ(now.x, 20 - 5 * c.expectedX);
        EXPECT_EQ(now.y, 22 - 5 * c.expectedY);
    }
}

} // namespace
