// The start-up module run in a folder without plmr.dat, by a program with no installed copy
// beside it: the static initialiser finds no table file, and the entry point says so in a box
// of its own before the frame opens, then runs on with the tables reset.
#include <owl.h>
#include <plmr_testing/kernel.h>
#include <plmr_testing/user.h>
#include <plmrcalc.h>
#include <tablefile.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

bool classExists(const char* name) {
    WNDCLASS wc{};
    return GetClassInfo(0, name, &wc) != FALSE;
}

TEST(StartupWithoutTables, ABoxSaysSoBeforeTheFrameAndTheProgramStillRuns) {
    ASSERT_FALSE(std::filesystem::exists(TABLE_FILE_NAME));
    ASSERT_FALSE(std::filesystem::exists(installedTableFile()));
    ASSERT_NE(Pwv, nullptr);
    EXPECT_STREQ(Pwv->file_name, "plmr.dat");
    EXPECT_STREQ(Pwv->Name(0), "Length");
    EXPECT_EQ(Pwv->Dimension(0).NumberOfConversions(), 0);

    bool frameExistedAtBox = true;
    plmr::testing::clearRecordedMessageBoxes();
    plmr::testing::recordMessageBoxes([&](const plmr::testing::MessageBoxCall&) {
        frameExistedAtBox = classExists("ToolBar") || classExists("TStatbar");
        return IDOK;
    });
    plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);
    PostQuitMessage(5);
    const int status =
        WinMain(GetModuleHandle(nullptr), 0, const_cast<char*>(""), SW_SHOWNORMAL);
    plmr::testing::stopRecordingMessageBoxes();
    plmr::testing::setModuleDirectory("");

    EXPECT_EQ(status, 5);
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, 0);
    EXPECT_EQ(boxes[0].text, "Cannot read the unit tables plmr.dat: no such file or directory. "
                             "Every unit window will be empty.");
    EXPECT_EQ(boxes[0].caption, "Pelmora");
    EXPECT_EQ(boxes[0].style, UINT(MB_OK));
    EXPECT_FALSE(frameExistedAtBox);
    EXPECT_TRUE(classExists("ToolBar"));
    plmr::testing::destroyAllWindows();
}

} // namespace

int main(int argc, char** argv) {
    return plmr::testing::runWithApplication(argc, argv, [&] {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    });
}
