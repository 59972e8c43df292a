// "BorBtn": its face, its pressed and focus states, and what presses it.
#include "controls_fixture.h"

#include <windows.h>

#include <plmr_testing/user.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace bwcctest {
namespace {

using plmr::testing::grabWindow;
using plmr::testing::Image;

constexpr int copyId = 320; // face 1320: the test module's quadrants
constexpr int okId = 1;     // no face 1001 in the test module: the standard face
constexpr int plainId = 500;
constexpr int pictureId = 101; // bitmap style, face 1101

// The first column, scanning row y rightwards from x, whose colour is not c.
int firstColumnNotOf(const Image& image, int x, int y, COLORREF c) {
    while (x < image.width && image.pixel(x, y) == c)
        ++x;
    return x;
}

int firstRowNotOf(const Image& image, int x, int y, COLORREF c) {
    while (y < image.height && image.pixel(x, y) == c)
        ++y;
    return y;
}

using BorBtn = ControlsTest;

TEST_F(BorBtn, FaceIsTheCreatingModulesBitmapOfIdPlus1000Centred) {
    const Image image = grabWindow(item(copyId));
    ASSERT_GT(image.width, 40);
    ASSERT_GT(image.height, 20);
    const int cx = image.width / 2, cy = image.height / 2;
    EXPECT_EQ(image.pixel(cx - 3, cy - 3), Red);
    EXPECT_EQ(image.pixel(cx + 2, cy - 3), Blue);
    EXPECT_EQ(image.pixel(cx - 3, cy + 2), Green);
    EXPECT_EQ(image.pixel(cx + 2, cy + 2), Yellow);
    // The quarters meet in the button's middle.
    EXPECT_LE(std::abs(firstColumnNotOf(image, cx - 8, cy - 3, Red) - cx), 1);
    EXPECT_LE(std::abs(firstRowNotOf(image, cx - 3, cy - 8, Red) - cy), 1);
}

TEST_F(BorBtn, OkFallsBackOnTheModulesOwnFace) {
    const HBITMAP standard = LoadBitmap(m_bwcc, MAKEINTRESOURCE(1001));
    ASSERT_NE(standard, 0);
    const HDC memory = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(memory, standard);
    const Image image = grabWindow(item(okId));
    const int ox = (image.width - 64) / 2, oy = (image.height - 64) / 2;
    int differing = 0, nonGrey = 0;
    for (int y = image.height / 2 - 8; y < image.height / 2 + 8; ++y)
        for (int x = image.width / 2 - 16; x < image.width / 2 + 16; ++x) {
            const COLORREF face = GetPixel(memory, x - ox, y - oy);
            differing += image.pixel(x, y) != face;
            nonGrey += face != LightGrey;
        }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(standard);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(nonGrey, 20) << "the compared block should hold part of the picture";
}

TEST_F(BorBtn, WithoutAFaceItShowsItsText) {
    const Image image = grabWindow(item(plainId));
    int black = 0;
    for (int y = 4; y < image.height - 4; ++y)
        for (int x = 4; x < image.width - 4; ++x)
            black += image.pixel(x, y) == Black;
    EXPECT_GT(black, 10);
    EXPECT_EQ(image.pixel(5, 5), LightGrey);
}

TEST_F(BorBtn, EdgesShowRaisedThenPressed) {
    const HWND button = item(copyId);
    const Image up = grabWindow(button);
    EXPECT_EQ(up.pixel(up.width / 2, 0), Black) << "outline";
    EXPECT_EQ(up.pixel(up.width / 2, 1), White) << "highlight above";
    EXPECT_EQ(up.pixel(up.width / 2, up.height - 2), DarkGrey) << "shadow below";

    SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
    const Image down = grabWindow(button);
    EXPECT_EQ(down.pixel(down.width / 2, 1), DarkGrey) << "shadow above when pressed";
    EXPECT_NE(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0);
    // The picture moves one pixel down and to the right.
    const int cx = up.width / 2, cy = up.height / 2;
    EXPECT_EQ(firstColumnNotOf(down, cx - 8, cy - 3, Red),
              firstColumnNotOf(up, cx - 8, cy - 3, Red) + 1);
    EXPECT_EQ(firstRowNotOf(down, cx - 3, cy - 8, Red), firstRowNotOf(up, cx - 3, cy - 8, Red) + 1);
    EXPECT_TRUE(commands().empty()) << "nothing is sent until the key comes up";

    SendMessage(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001u));
    EXPECT_EQ(grabWindow(button).pixels, up.pixels);
    EXPECT_EQ(commands(), (std::vector<Command>{{copyId, button, BN_CLICKED}}));
}

TEST_F(BorBtn, TheDefaultButtonHasADoubleOutline) {
    const HWND button = item(copyId);
    EXPECT_EQ(grabWindow(button).pixel(1, 10), White);
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(grabWindow(button).pixel(1, 10), Black);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(BorBtn, FocusIsADottedFrameInsideTheBevel) {
    const HWND button = item(copyId);
    SetFocus(item(okId));
    const Image unfocused = grabWindow(button);
    SetFocus(button);
    ASSERT_EQ(GetFocus(), button);
    const Image focused = grabWindow(button);
    EXPECT_NE(unfocused.pixel(4, 10), Black);
    EXPECT_EQ(focused.pixel(4, 10), Black);
    EXPECT_NE(focused.pixel(4, 11), Black) << "dotted";
    EXPECT_EQ(focused.pixel(10, focused.height - 5), Black);
    SetFocus(item(okId));
    EXPECT_EQ(grabWindow(button).pixels, unfocused.pixels);
}

TEST_F(BorBtn, SpaceClickAndEnterEachPressItOnce) {
    const HWND button = item(copyId);
    struct Way {
        const char* name;
        void (*press)(HWND);
    };
    const Way ways[] = {
        {"space", [](HWND b) { plmr::testing::pressKey(b, VK_SPACE); }},
        {"click", [](HWND b) { plmr::testing::click(b); }},
        {"enter",
         [](HWND b) {
             SetFocus(b);
             plmr::testing::pressKey(b, VK_RETURN);
         }},
    };
    for (const Way& way : ways) {
        commands().clear();
        way.press(button);
        EXPECT_EQ(commands(), (std::vector<Command>{{copyId, button, BN_CLICKED}})) << way.name;
        EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0) << way.name;
    }
}

TEST_F(BorBtn, ReleasingOutsideTheButtonDoesNotPressIt) {
    const HWND button = item(copyId);
    SendMessage(button, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessage(button, WM_MOUSEMOVE, 1, MAKELPARAM(-3, 5));
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0) << "drawn up while outside";
    SendMessage(button, WM_MOUSEMOVE, 1, MAKELPARAM(6, 6));
    EXPECT_NE(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0) << "down again inside";
    SendMessage(button, WM_MOUSEMOVE, 1, MAKELPARAM(5, 500));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 500));
    EXPECT_TRUE(commands().empty());
}

TEST_F(BorBtn, ADisabledButtonCannotBePressed) {
    const HWND button = item(copyId);
    EnableWindow(button, FALSE);
    SendMessage(button, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
    SendMessage(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001u));
    EXPECT_TRUE(commands().empty());
}

TEST_F(BorBtn, TheBitmapStyleOnlyShowsItsBitmapAtItsSize) {
    const HWND picture = item(pictureId);
    RECT r;
    GetClientRect(picture, &r);
    EXPECT_EQ(r.right - r.left, 64);
    EXPECT_EQ(r.bottom - r.top, 64);
    const Image image = grabWindow(picture);
    ASSERT_EQ(image.width, 64);
    EXPECT_EQ(image.pixel(0, 0), Red) << "no outline or bevel";
    EXPECT_EQ(image.pixel(63, 0), Blue);
    EXPECT_EQ(image.pixel(0, 63), Green);
    EXPECT_EQ(image.pixel(63, 63), Yellow);
    plmr::testing::click(picture);
    SendMessage(picture, WM_KEYDOWN, VK_SPACE, 1);
    SendMessage(picture, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001u));
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(SendMessage(picture, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

} // namespace
} // namespace bwcctest
