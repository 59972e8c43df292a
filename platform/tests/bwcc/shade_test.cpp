// "BorShade": dip lines and recessed frames, by shade style.
#include "controls_fixture.h"

#include <windows.h>

#include <plmr_testing/user.h>

#include <gtest/gtest.h>

namespace bwcctest {
namespace {

using BorShade = ControlsTest;

// A pixel of a shade, counted from the shade's corner: from its top-left, or
// from its bottom-right where fromEnd is set.
struct Sample {
    int id;
    const char* what;
    int x, y;
    bool fromEnd;
    COLORREF expected;
};

const Sample samples[] = {
    {201, "horizontal dip: shadow line", 10, 0, false, DarkGrey},
    {201, "horizontal dip: highlight under it", 10, 1, false, White},
    {201, "horizontal dip: dialog face below", 10, 2, false, LightGrey},
    {202, "vertical dip: shadow line", 0, 10, false, DarkGrey},
    {202, "vertical dip: highlight beside it", 1, 10, false, White},
    {203, "recessed frame: shadow at the top", 30, 0, false, DarkGrey},
    {203, "recessed frame: shadow at the left", 0, 30, false, DarkGrey},
    {203, "recessed frame: highlight at the bottom", 30, 0, true, White},
    {203, "recessed frame: highlight at the right", 0, 30, true, White},
    {203, "recessed frame: the dialog face inside", 60, 20, true, LightGrey},
};

TEST_F(BorShade, LinesAndFramesByStyle) {
    const plmr::testing::Image image = plmr::testing::grabWindow(m_dialog);
    ASSERT_GT(image.width, 0);
    for (const Sample& s : samples) {
        const HWND shade = item(s.id);
        RECT r;
        GetClientRect(shade, &r);
        const POINT at = offsetInDialog(shade);
        const int x = at.x + (s.fromEnd ? r.right - 1 - s.x : s.x);
        const int y = at.y + (s.fromEnd ? r.bottom - 1 - s.y : s.y);
        EXPECT_EQ(image.pixel(x, y), s.expected) << s.what;
    }
}

TEST_F(BorShade, AFrameLeavesWhatLiesUnderItVisible) {
    const plmr::testing::Image image = plmr::testing::grabWindow(m_dialog);
    const POINT picture = offsetInDialog(item(101));
    EXPECT_EQ(image.pixel(picture.x + 10, picture.y + 10), Red);
    EXPECT_EQ(image.pixel(picture.x + 50, picture.y + 10), Blue);
}

TEST_F(BorShade, ShadesTakeNoFocus) {
    for (int id : {201, 202, 203})
        EXPECT_EQ(SendMessage(item(id), WM_GETDLGCODE, 0, 0), DLGC_STATIC) << id;
}

} // namespace
} // namespace bwcctest
