// Every test starts with drivers from the stage, a folder of its own for what they write, a
// win.ini of its own and message boxes recorded instead of shown.
#pragma once

#include <windows.h>

#include <plmr_testing/profilefolder.h>
#include <plmr_testing/textfile.h>
#include <plmr_testing/user.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plmr::testing::linesOf;
using plmr::testing::readFile;

class OutputTest : public ::testing::Test, protected plmr::testing::ProfileFolder {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProfileFolder::setUp("plmr-out", PELMORA_TEST_MODULES));
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::recordMessageBoxes();
    }
    void TearDown() override {
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::destroyAllWindows();
        ProfileFolder::tearDown();
    }

    // A plain window to own device contexts, clipboards and message boxes.
    static HWND makeWindow() {
        return CreateWindow("STATIC", "", WS_POPUP, 0, 0, 120, 40, 0, 0, 0, nullptr);
    }
};
