// The custom controls exist only while bwcc.dll is loaded.
#include "controls_fixture.h"

#include <windows.h>

#include <plmr_testing/kernel.h>
#include <plmr_testing/user.h>

#include <gtest/gtest.h>

namespace bwcctest {
namespace {

const char* const classNames[] = {"BorDlg", "BorBtn", "BorShade"};

bool classExists(const char* name) {
    WNDCLASS wc{};
    return GetClassInfo(0, name, &wc) != FALSE;
}

class BwccModule : public ::testing::Test {
protected:
    void TearDown() override {
        plmr::testing::destroyAllWindows();
        plmr::testing::setModuleDirectory("");
    }
};

TEST_F(BwccModule, ClassesAreRegisteredByLoadingAndRemovedByFreeing) {
    for (const char* name : classNames)
        EXPECT_FALSE(classExists(name)) << name << " before loading";
    const HINSTANCE bwcc = loadControls();
    ASSERT_GE(bwcc, 32);
    for (const char* name : classNames) {
        EXPECT_TRUE(classExists(name)) << name << " while loaded";
        // Class names match without regard to case.
        EXPECT_TRUE(classExists(name == classNames[0] ? "bordlg" : "BORBTN"));
    }
    FreeLibrary(bwcc);
    for (const char* name : classNames)
        EXPECT_FALSE(classExists(name)) << name << " after freeing";
}

TEST_F(BwccModule, LoadingAgainAfterFreeingRegistersThemAgain) {
    FreeLibrary(loadControls());
    const HINSTANCE bwcc = loadControls();
    ASSERT_GE(bwcc, 32);
    for (const char* name : classNames)
        EXPECT_TRUE(classExists(name)) << name;
    FreeLibrary(bwcc);
}

TEST_F(BwccModule, DialogsOfTheCustomClassesFailWithoutTheModule) {
    for (const char* dialog : {"FACEONLY", "CONTROLS"}) {
        EXPECT_EQ(CreateDialog(GetModuleHandle(nullptr), dialog, 0, recordCommands), 0)
            << dialog << " without bwcc.dll";
        EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), dialog, 0, recordCommands), -1) << dialog;
    }
    const HINSTANCE bwcc = loadControls();
    ASSERT_GE(bwcc, 32);
    for (const char* dialog : {"FACEONLY", "CONTROLS"})
        EXPECT_NE(CreateDialog(GetModuleHandle(nullptr), dialog, 0, recordCommands), 0)
            << dialog << " with bwcc.dll";
    plmr::testing::destroyAllWindows();
    FreeLibrary(bwcc);
}

TEST_F(BwccModule, TheDialogClassHasALightGreyFace) {
    const HINSTANCE bwcc = loadControls();
    ASSERT_GE(bwcc, 32);
    const HWND dialog = CreateDialog(GetModuleHandle(nullptr), "FACEONLY", 0, recordCommands);
    ASSERT_NE(dialog, 0);
    ShowWindow(dialog, SW_SHOW);
    RECT client;
    GetClientRect(dialog, &client);
    POINT corner{0, 0};
    ClientToScreen(dialog, &corner);
    RECT window;
    GetWindowRect(dialog, &window);
    const plmr::testing::Image image = plmr::testing::grabWindow(dialog);
    ASSERT_GT(image.width, 0);
    const int x = corner.x - window.left + 3, y = corner.y - window.top + 3;
    EXPECT_EQ(image.pixel(x, y), LightGrey);
    EXPECT_EQ(image.pixel(x + client.right - 7, y + client.bottom - 7), LightGrey);
    plmr::testing::destroyAllWindows();
    FreeLibrary(bwcc);
}

} // namespace
} // namespace bwcctest
