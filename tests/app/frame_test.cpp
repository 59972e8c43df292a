#include "frame_fixture.h"

#include <statbar.h>
#include <toolbar.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

TEST_F(FrameTest, TakesTheApplicationsTitleAndShowsItsThreeBands) {
    EXPECT_EQ(windowText(frame->HWindow), "PELMORA Windows Conversion");
    EXPECT_TRUE(IsWindowVisible(frame->ptoolbar->HWindow));
    EXPECT_TRUE(IsWindowVisible(frame->pstatbar->HWindow));
    EXPECT_EQ(GetParent(frame->ptoolbar->HWindow), frame->HWindow);
    EXPECT_EQ(GetParent(frame->pstatbar->HWindow), frame->HWindow);
    EXPECT_EQ(std::string(frame->pstatbar->text), "No Selections Made");
}

TEST_F(FrameTest, SizeIsTheScreenDividedBy1Point1Truncated) {
    struct Row {
        int screenW, screenH, w, h;
    } rows[] = {
        {640, 480, 581, 436},
        {800, 600, 727, 545},
        {1024, 768, 930, 698},
        // 1100 / 1.1 falls just below 1000.
        {1100, 1000, 999, 909},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.screenW) + " x " + std::to_string(row.screenH));
        plmr::testing::setScreenSize(row.screenW, row.screenH);
        auto made = std::make_unique<TPlmrFrmeWnd>(const_cast<char*>("Sized"));
        EXPECT_EQ(made->Attr.X, 40);
        EXPECT_EQ(made->Attr.Y, 40);
        EXPECT_EQ(made->Attr.W, row.w);
        EXPECT_EQ(made->Attr.H, row.h);
    }
    // The fixture's frame was made on a 1024 x 768 screen.
    RECT r;
    GetWindowRect(frame->HWindow, &r);
    EXPECT_EQ(r.right - r.left, 930);
    EXPECT_EQ(r.bottom - r.top, 698);
    EXPECT_EQ(frame->ChildMenuPos, 2);
}

TEST_F(FrameTest, EverySizeMessageLaysOutTheThreeBands) {
    struct Row {
        int w, h;
        int clientHeight;
    } rows[] = {
        {700, 500, 440},
        {505, 100, 40},
        {640, 60, 0},
        // Lower than the two bars: the client gets no room, the status bar overlaps the
        // toolbar and then rises above the top.
        {300, 59, 0},
        {200, 21, 0},
        {0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.w) + " x " + std::to_string(row.h));
        SendMessage(frame->HWindow, WM_SIZE, 0, MAKELPARAM(row.w, row.h));
        EXPECT_EQ(placementIn(frame->ptoolbar->HWindow, frame->HWindow),
                  (Placement{0, 0, row.w, TOOLBARHEIGHT}));
        EXPECT_EQ(placementIn(frame->GetClient()->HWindow, frame->HWindow),
                  (Placement{0, 38, row.w, row.clientHeight}));
        EXPECT_EQ(placementIn(frame->pstatbar->HWindow, frame->HWindow),
                  (Placement{0, row.h - 22, row.w, 22}));
    }
}

TEST_F(FrameTest, ResizingTheFrameMovesTheBands) {
    MoveWindow(frame->HWindow, 40, 40, 640, 480, TRUE);
    RECT client;
    GetClientRect(frame->HWindow, &client);
    ASSERT_GT(client.bottom, 60);
    EXPECT_EQ(placementIn(frame->ptoolbar->HWindow, frame->HWindow),
              (Placement{0, 0, client.right, 38}));
    EXPECT_EQ(placementIn(frame->GetClient()->HWindow, frame->HWindow),
              (Placement{0, 38, client.right, client.bottom - 60}));
    EXPECT_EQ(placementIn(frame->pstatbar->HWindow, frame->HWindow),
              (Placement{0, client.bottom - 22, client.right, 22}));
}

TEST_F(FrameTest, CreateChildCommandOpensLengthUnderTheGenericTitle) {
    frame->d_choice = 9;
    SendMessage(frame->HWindow, WM_COMMAND, CM_CREATECHILD, 0);
    const auto windows = unitWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windowText(windows[0]->HWindow), "Units for Conversion");
    EXPECT_STREQ(windows[0]->GetClassName(), "Units for Conversion");
    EXPECT_EQ(windows[0]->dim_type, 0);
    EXPECT_EQ(frame->d_choice, 0);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(g_testInstance, "Units for Conversion", &wc));
    EXPECT_EQ(wc.hIcon, LoadIcon(g_testInstance, "ICON_LENGTH"));
    EXPECT_NE(wc.hIcon, 0);
}

TEST_F(FrameTest, CloseAllClosesEveryUnitWindowAndLeavesTheBars) {
    ASSERT_TRUE(choose(CM_LENGTH));
    ASSERT_TRUE(choose(CM_MASS));
    ASSERT_TRUE(choose(CM_LENGTH));
    ASSERT_EQ(unitWindows().size(), 3u);
    const HWND button = unitWindows()[0]->RTButton[0]->HWindow;

    ASSERT_TRUE(choose(CM_CLOSECHILDREN));
    EXPECT_TRUE(unitWindows().empty());
    EXPECT_FALSE(IsWindow(button));
    EXPECT_TRUE(IsWindowVisible(frame->HWindow));
    EXPECT_TRUE(IsWindowVisible(frame->ptoolbar->HWindow));
    EXPECT_TRUE(IsWindowVisible(frame->pstatbar->HWindow));
    EXPECT_TRUE(IsWindow(frame->GetClient()->HWindow));
}

TEST_F(FrameTest, WindowMenuTilesAndCascadesTheUnitWindows) {
    ASSERT_TRUE(choose(CM_LENGTH));
    ASSERT_TRUE(choose(CM_TIME));
    const auto windows = unitWindows();
    ASSERT_EQ(windows.size(), 2u);
    const HWND client = frame->GetClient()->HWindow;

    ASSERT_TRUE(choose(CM_TILECHILDREN));
    const Placement a = placementIn(windows[0]->HWindow, client);
    const Placement b = placementIn(windows[1]->HWindow, client);
    const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    EXPECT_TRUE(apart) << a << " and " << b << " overlap after Tile";

    ASSERT_TRUE(choose(CM_CASCADECHILDREN));
    const Placement c = placementIn(windows[0]->HWindow, client);
    const Placement d = placementIn(windows[1]->HWindow, client);
    EXPECT_NE(c.x, d.x);
    EXPECT_NE(c.y, d.y);
    const bool overlap =
        !(c.x + c.w <= d.x || d.x + d.w <= c.x || c.y + c.h <= d.y || d.y + d.h <= c.y);
    EXPECT_TRUE(overlap) << c << " and " << d << " do not overlap after Cascade";
}

} // namespace
