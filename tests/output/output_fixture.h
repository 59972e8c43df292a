// Every test starts with drivers from the stage, a folder of its own for what they write, a
// win.ini of its own and message boxes recorded instead of shown.
#pragma once

#include <windows.h>

#include <plmr_testing/kernel.h>
#include <plmr_testing/user.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);
        // Short, since the default-printer entry that names a file in it holds 99 characters.
        std::string pattern = (std::filesystem::temp_directory_path() / "plmr-out-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        plmr::testing::setWinIniPath(path("win.ini"));
        plmr::testing::clearRecordedMessageBoxes();
        plmr::testing::recordMessageBoxes();
    }
    void TearDown() override {
        plmr::testing::stopRecordingMessageBoxes();
        plmr::testing::setWinIniPath("");
        plmr::testing::setModuleDirectory("");
        plmr::testing::destroyAllWindows();
        std::filesystem::remove_all(m_dir);
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    void writeWinIni(const std::string& text) const { std::ofstream(path("win.ini")) << text; }
    // A default printer on the recording driver, writing to print.log.
    std::string useRecorder() const {
        writeWinIni("[windows]\ndevice=Recorder,RECORD," + path("print.log") + "\n");
        return path("print.log");
    }
    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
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

    std::filesystem::path m_dir;
};
