// Scroll bars and ScrollWindow.
#include "user_fixture.h"

#include "user/user_internal.h"

#include <QScrollBar>
#include <QWidget>

namespace {

using Scrolling = UserTest;

TEST_F(Scrolling, PositionsStayInsideTheRange) {
    const HWND top = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    SetScrollRange(top, SB_VERT, 0, 8, FALSE);
    struct Case {
        int set;
        int previous;
        int now;
    };
    const Case cases[] = {{3, 0, 3}, {8, 3, 8}, {9, 8, 8}, {-1, 8, 0}, {5, 0, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(SetScrollPos(top, SB_VERT, c.set, TRUE), c.previous) << c.set;
        EXPECT_EQ(GetScrollPos(top, SB_VERT), c.now) << c.set;
    }
    int lo = -1, hi = -1;
    GetScrollRange(top, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 8);
    EXPECT_EQ(GetScrollPos(top, SB_HORZ), 0) << "the window has no horizontal bar";
}

TEST_F(Scrolling, AnEmptyRangeHidesTheBarAndTheClientAreaGrows) {
    const HWND top = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    RECT before, after;
    GetClientRect(top, &before);
    received().clear();
    SetScrollRange(top, SB_VERT, 0, 0, TRUE);
    GetClientRect(top, &after);
    EXPECT_EQ(after.right, before.right + 16);
    const auto sizes = receivedOf({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), after.right);
}

TEST_F(Scrolling, TheUsersScrollArrivesAsWmVScrollAndTheBarWaitsForTheWindow) {
    const HWND top = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE);
    SetScrollRange(top, SB_VERT, 0, 8, FALSE);
    SetScrollPos(top, SB_VERT, 2, FALSE);
    auto* bar = plmr::user::widgetFromHandle(top)->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    struct Case {
        QAbstractSlider::SliderAction action;
        WPARAM code;
    };
    const Case cases[] = {{QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
                          {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
                          {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
                          {QAbstractSlider::SliderPageStepSub, SB_PAGEUP}};
    for (const Case& c : cases) {
        received().clear();
        bar->triggerAction(c.action);
        const auto seen = receivedOf({WM_VSCROLL});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].wParam, c.code);
        EXPECT_EQ(bar->value(), 2) << "only SetScrollPos moves the bar";
    }
}

TEST_F(Scrolling, ScrollWindowMovesTheChildren) {
    const HWND top = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    const HWND a = child(top, "BUTTON", "a", BS_GROUPBOX, 16, 2, 276, 110, 301);
    const HWND b = child(top, "BUTTON", "b", BS_AUTORADIOBUTTON, 20, 22, 240, 28, 101);
    ScrollWindow(top, 0, -25, nullptr, nullptr);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    auto place = [&](HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return std::make_pair(r.left - origin.x, r.top - origin.y);
    };
    EXPECT_EQ(place(a), std::make_pair(16, -23));
    EXPECT_EQ(place(b), std::make_pair(20, -3));
    ScrollWindow(top, 5, 25, nullptr, nullptr);
    EXPECT_EQ(place(a), std::make_pair(21, 2));
    EXPECT_EQ(place(b), std::make_pair(25, 22));
}

bool scrolling = false;

LRESULT CALLBACK goesWhenMoved(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOVE && scrolling && GetDlgCtrlID(hwnd) == 1)
        DestroyWindow(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A child may end on the WM_MOVE of a scroll; the others still move, once each.
TEST_F(Scrolling, AChildThatGoesWhenMovedLeavesTheOthersMovingOnce) {
    WNDCLASS wc{};
    wc.lpfnWndProc = goesWhenMoved;
    wc.hInstance = program();
    wc.lpszClassName = "GoesWhenMoved";
    RegisterClass(&wc);
    const HWND top = topLevel(300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    const HWND first = child(top, "GoesWhenMoved", "", 0, 0, 0, 10, 10, 1);
    const HWND others[] = {child(top, "GoesWhenMoved", "", 0, 0, 20, 10, 10, 2),
                           child(top, "GoesWhenMoved", "", 0, 0, 40, 10, 10, 3)};
    ASSERT_TRUE(IsWindow(first));
    scrolling = true;
    ScrollWindow(top, 0, 5, nullptr, nullptr);
    scrolling = false;
    EXPECT_FALSE(IsWindow(first));
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    for (int i = 0; i < 2; ++i) {
        RECT r;
        ASSERT_TRUE(IsWindow(others[i]));
        GetWindowRect(others[i], &r);
        EXPECT_EQ(r.top - origin.y, 20 * (i + 1) + 5) << i;
    }
}

} // namespace
