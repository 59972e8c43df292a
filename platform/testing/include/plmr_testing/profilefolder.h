// A folder of a test's own, with a win.ini of its own in it, and modules and
// drivers found where the test says; tearDown restores both seams and removes
// the folder. Tests read what was written there with plmr_testing/textfile.h.
#pragma once

#include <plmr_testing/kernel.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

namespace plmr::testing {

class ProfileFolder {
public:
    // False when the folder could not be made. Keep stem short: a
    // default-printer entry that names a file in the folder holds 99
    // characters.
    bool setUp(const std::string& stem, const std::string& moduleDirectory) {
        setModuleDirectory(moduleDirectory);
        std::string pattern =
            (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            return false;
        m_dir = pattern;
        setWinIniPath(path("win.ini"));
        return true;
    }
    void tearDown() {
        setWinIniPath("");
        setModuleDirectory("");
        std::filesystem::remove_all(m_dir);
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    void writeWinIni(const std::string& text) const { std::ofstream(path("win.ini")) << text; }
    // A default printer on the recording driver, writing to print.log.
    std::string useRecorder() const {
        writeWinIni("[windows]\ndevice=Recorder,RECORD," + path("print.log") + "\n");
        return path("print.log");
    }

private:
    std::filesystem::path m_dir;
};

} // namespace plmr::testing
