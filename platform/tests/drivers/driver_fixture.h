// Drivers load from the stage's module folder; each test gets a folder of
// its own for what the drivers write.
#pragma once

#include <windows.h>

#include <plmr_testing/gdi.h>
#include <plmr_testing/kernel.h>
#include <plmr_testing/pdfwords.h>
#include <plmr_testing/textfile.h>
#include <plmr_testing/user.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using plmr::testing::readFile;

// The one error box a driver showed: its caption, naming the file or queue and the reason.
inline void expectDriverErrorBox(const char* caption, const std::string& name,
                                 const std::string& reason) {
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_NE(boxes[0].text.find(name), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(reason), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONSTOP));
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        plmr::testing::setModuleDirectory(PELMORA_TEST_MODULES);
        m_dir = plmr::testing::freshTestFolder("plmr-drivers");
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::recordMessageBoxes();
    }
    void TearDown() override {
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::setModuleDirectory("");
        std::filesystem::remove_all(m_dir);
    }
    std::string path(const char* name) const { return (m_dir / name).string(); }

    // The output of a command of poppler-utils, run without a shell.
    static std::string run(const std::string& tool, const std::string& file) {
        if (tool == "pdftotext")
            return plmr::testing::toolOutput({tool, file, "-"});
        return plmr::testing::toolOutput({tool, file});
    }

    std::filesystem::path m_dir;
};
