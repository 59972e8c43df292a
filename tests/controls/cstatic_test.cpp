#include "bar_host.h"

#include <cstatic.h>

namespace {

class CStaticTest : public ProgramTest {};

TEST_F(CStaticTest, IsASimpleVisibleChildWithoutGroupOrTabStop) {
    auto* host = new TBarHost;
    auto* label = new TCStatic(host, 7, const_cast<char*>("Units"), 5, 5, 100, 18, 0);
    ASSERT_NE(show(host), nullptr);
    const DWORD style = DWORD(GetWindowLong(label->HWindow, GWL_STYLE));
    EXPECT_EQ(style & 0x0F, DWORD(SS_SIMPLE));
    EXPECT_EQ(style & (WS_GROUP | WS_TABSTOP | WS_BORDER), 0u);
    EXPECT_TRUE(IsWindowVisible(label->HWindow));
    EXPECT_EQ(GetDlgCtrlID(label->HWindow), 7);
}

TEST_F(CStaticTest, ALongTextIsCutAtTheRightEdgeAndNeverWraps) {
    auto* host = new TBarHost;
    // Room for two lines of text, but only a few characters across.
    auto* label =
        new TCStatic(host, 7, const_cast<char*>("WWWW WWWW WWWW WWWW WWWW"), 0, 0, 40, 60, 0);
    ASSERT_NE(show(host), nullptr);
    plmr::testing::Image image = plmr::testing::grabWindow(label->HWindow);
    ASSERT_EQ(image.height, 60);
    bool firstLine = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < image.width; ++x)
            firstLine = firstLine || isDark(image.pixel(x, y));
    bool below = false;
    for (int y = 24; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            below = below || isDark(image.pixel(x, y));
    EXPECT_TRUE(firstLine);
    EXPECT_FALSE(below) << "the text wrapped onto a second line";
}

} // namespace
