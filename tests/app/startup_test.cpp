// The program's start-up module in a test of its own: the entry point runs with the platform's
// seams standing in for the user, and the message loop ends at once because a quit message is
// already waiting when it starts.
#include <owl.h>
#include <plmr_testing/kernel.h>
#include <plmr_testing/user.h>
#include <plmrcalc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

bool classExists(const char* name) {
    WNDCLASS wc{};
    return GetClassInfo(0, name, &wc) != FALSE;
}

// A class outlives the run that registered it, so each test starts with none of the frame's.
void forgetFrameClasses() {
    for (const char* name : {"ToolBar", "TStatbar"}) {
        WNDCLASS wc{};
        if (GetClassInfo(0, name, &wc))
            UnregisterClass(name, wc.hInstance);
    }
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::recordMessageBoxes([this](const plmr::testing::MessageBoxCall&) {
            frameExistedAtBox = classExists("ToolBar") || classExists("TStatbar");
            return IDOK;
        });
    }
    void TearDown() override {
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::setModuleDirectory("");
        plmr::testing::destroyAllWindows();
        forgetFrameClasses();
    }

    // The status that the quit message carries comes back only from a message loop, and the
    // library enters the loop only when the frame was made.
    int runProgram(int exitStatus, HINSTANCE previousInstance = 0) {
        PostQuitMessage(exitStatus);
        return WinMain(GetModuleHandle(nullptr), previousInstance, const_cast<char*>(""),
                       SW_SHOWNORMAL);
    }

    bool frameExistedAtBox = false;
};

TEST_F(StartupTest, TablesExistBeforeTheEntryPoint) {
    ASSERT_NE(Pwv, nullptr);
    EXPECT_STREQ(Pwv->Name(0), "Length");
    EXPECT_STREQ(Pwv->Name(21), "Temperature");
    EXPECT_GT(Pwv->Dimension(0).NumberOfConversions(), 0);
}

TEST_F(StartupTest, WithoutTheCustomControlsTheBoxComesFirstAndTheFrameStillOpens) {
    char folder[] = "/tmp/pelmora-no-modules-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    plmr::testing::setModuleDirectory(folder);

    EXPECT_EQ(runProgram(7), 7);

    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, 0);
    EXPECT_EQ(boxes[0].text, "Unable to load Borland Controls");
    EXPECT_EQ(boxes[0].caption, "System Error");
    EXPECT_EQ(boxes[0].style, UINT(MB_ICONHAND));
    EXPECT_FALSE(frameExistedAtBox);
    EXPECT_TRUE(classExists("ToolBar"));
    EXPECT_TRUE(classExists("TStatbar"));
    rmdir(folder);
}

TEST_F(StartupTest, WithTheCustomControlsNoBoxAndTheyAreFreedAtTheEnd) {
    plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);

    EXPECT_EQ(runProgram(0), 0);

    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
    EXPECT_TRUE(classExists("ToolBar"));
    EXPECT_EQ(GetModuleHandle("bwcc.dll"), 0) << "bwcc.dll is still loaded";
    EXPECT_FALSE(classExists("BorDlg"));
}

TEST_F(StartupTest, ASecondInstanceHasItsTablesAndOpensItsFrame) {
    plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);

    EXPECT_EQ(runProgram(5, GetModuleHandle(nullptr)), 5);

    ASSERT_NE(Pwv, nullptr);
    EXPECT_STREQ(Pwv->Name(0), "Length");
    EXPECT_GT(Pwv->Dimension(0).NumberOfConversions(), 0);
}

} // namespace

int main(int argc, char** argv) {
    return plmr::testing::runWithApplication(argc, argv, [&] {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    });
}
