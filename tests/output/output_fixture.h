// Every test starts with drivers from the stage, a folder of its own for what they write, a
// win.ini of its own and message boxes recorded instead of shown.
#pragma once

#include <windows.h>

#include <plmr_testing/profilefolder.h>
#include <plmr_testing/user.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class OutputTest : public ::testing::Test, protected plmr::testing::ProfileFolder {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProfileFolder::setUp("plmr-out", PELMORA_STAGE_MODULES));
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::recordMessageBoxes();
    }
    void TearDown() override {
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::destroyAllWindows();
        ProfileFolder::tearDown();
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    // A plain window to own device contexts, clipboards and message boxes.
    static HWND makeWindow() {
        return CreateWindow("STATIC", "", WS_POPUP, 0, 0, 120, 40, 0, 0, 0, nullptr);
    }
};
