// Dimensions past the Convert menu's 22: a table file of 25 reaches its 25th from the menu's
// last item and its dialog, by the keyboard.
#include "frame_fixture.h"

#include <plmrmore.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class MoreDimensionsTest : public FrameTest {
protected:
    // The shipped tables with three dimensions more, the last of two units.
    void SetUp() override {
        std::ifstream shipped("plmr.dat", std::ios::binary);
        std::ostringstream text;
        text << shipped.rdbuf();
        std::string tables = text.str();
        ASSERT_EQ(tables.compare(0, 3, "22\n"), 0);
        tables.replace(0, 2, "25");
        tables += "Fuel Economy               1\n"
                  "litre per 100 km                     1\n"
                  "Radiation Dose             1\n"
                  "gray                                 1\n"
                  "Data Rate                  2\n"
                  "bit per second                       1\n"
                  "byte per second                      0.125\n";
        ProgramTest::SetUp();
        path = configFolder + "/plmr25.dat";
        std::ofstream(path, std::ios::binary) << tables;
        ASSERT_EQ(Pwv->Open(path.data()), 1);
        ASSERT_EQ(Pwv->number_of_dimensions, 25);
        showFrame();
    }
    void TearDown() override {
        FrameTest::TearDown();
        Pwv->Open(const_cast<char*>("plmr.dat"));
    }

    std::string path;
};

TEST_F(MoreDimensionsTest, TheConvertMenuEndsWithMoreDimensions) {
    const HMENU convert = GetSubMenu(GetMenu(frame->HWindow), 0);
    const int count = GetMenuItemCount(convert);
    // Length, Time, Mass, Temperature and Current, then a separator and the new item.
    ASSERT_EQ(count, 7);
    EXPECT_TRUE(GetMenuState(convert, 5, MF_BYPOSITION) & MF_SEPARATOR);
    char text[64] = "";
    GetMenuString(convert, 6, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "M&ore Dimensions...");
    EXPECT_EQ(GetMenuItemID(convert, 6), UINT(CM_MOREDIMENSIONS));
}

TEST_F(MoreDimensionsTest, TheDialogListsDimensions23To25AndOpensTheOneChosenByTheKeyboard) {
    std::vector<std::string> listed;
    plmr::testing::runOnNextModal([&](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "More Dimensions");
        const HWND list = GetDlgItem(dialog, ID_MOREDIMENSIONSLIST);
        for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
            char name[64] = "";
            SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name));
            listed.push_back(name);
        }
        EXPECT_EQ(GetFocus(), list);
        plmr::testing::pressKey(list, VK_DOWN);
        plmr::testing::pressKey(list, VK_DOWN);
        plmr::testing::pressKey(list, VK_RETURN);
    });
    ASSERT_TRUE(choose(CM_MOREDIMENSIONS));
    EXPECT_EQ(listed, (std::vector<std::string>{"Fuel Economy", "Radiation Dose", "Data Rate"}));
    const std::vector<TPlmrBwnd*> windows = unitWindows();
    ASSERT_EQ(windows.size(), 1u);
    // Opened as the menu's commands open theirs: titled and classed by the dimension's name,
    // with the program's icon, the icon table ending at 21.
    EXPECT_EQ(windows[0]->dim_type, 24);
    EXPECT_EQ(windowText(windows[0]->HWindow), "Data Rate");
    EXPECT_EQ(windows[0]->number_buttons, 2);
    EXPECT_STREQ(dimensionIconName(24), "ICON_1");

    // Cancel opens nothing.
    plmr::testing::runOnNextModal([](HWND dialog) { plmr::testing::pressKey(dialog, VK_ESCAPE); });
    ASSERT_TRUE(choose(CM_MOREDIMENSIONS));
    EXPECT_EQ(unitWindows().size(), 1u);
}

} // namespace
