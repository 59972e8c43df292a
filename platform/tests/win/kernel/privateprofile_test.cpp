// A program's own profile: in its configuration folder, read only from a regular file that is
// not a link, and written whole when the program flushes its writes.
#include <windows.h>

#include <plmr_testing/textfile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class PrivateProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = plmr::testing::freshTestFolder("plmr-private-profile");
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_savedXdg = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_file = (m_dir / "pelmora" / "own.ini").string();
    }
    void TearDown() override {
        if (m_savedXdg)
            setenv("XDG_CONFIG_HOME", m_savedXdg->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_dir);
    }
    static std::string getOwn(const char* section, const char* key) {
        char buffer[200];
        GetPrivateProfileString(section, key, "DEF", buffer, sizeof buffer, "own.ini");
        return buffer;
    }
    void writeOwn(const std::string& text) const {
        fs::create_directories(fs::path(m_file).parent_path());
        std::ofstream(m_file, std::ios::binary) << text;
    }

    fs::path m_dir;
    std::optional<std::string> m_savedXdg;
    std::string m_file;
};

TEST_F(PrivateProfileTest, WritesReachTheFileWholeWhenFlushed) {
    writeOwn("; mine\n[Frame]\nPlace=1 2 3 4\n");
    EXPECT_EQ(getOwn("frame", "place"), "1 2 3 4");
    EXPECT_TRUE(WritePrivateProfileString("Frame", "Place", "5 6 7 8", "own.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Window1", "Dimension", "3", "own.ini"));
    // Read back before the flush, the file untouched until then.
    EXPECT_EQ(getOwn("Frame", "Place"), "5 6 7 8");
    EXPECT_EQ(plmr::testing::readFile(m_file), "; mine\n[Frame]\nPlace=1 2 3 4\n");
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "own.ini"));
    EXPECT_EQ(plmr::testing::readFile(m_file),
              "; mine\n[Frame]\nPlace=5 6 7 8\n[Window1]\nDimension=3\n");
    EXPECT_EQ(fs::status(m_file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the file replaced keeps its mode";
    EXPECT_EQ(GetPrivateProfileInt("Window1", "Dimension", -1, "own.ini"), 3u);
    EXPECT_EQ(GetPrivateProfileInt("Window1", "Missing", 7, "own.ini"), 7u);
    // Writes to another file flush those before them.
    const std::string other = (m_dir / "other.ini").string();
    EXPECT_TRUE(WritePrivateProfileString("A", "b", "c", "own.ini"));
    EXPECT_TRUE(WritePrivateProfileString("X", "y", "z", other.c_str()));
    EXPECT_NE(plmr::testing::readFile(m_file).find("[A]\nb=c"), std::string::npos);
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, other.c_str()));
    EXPECT_EQ(plmr::testing::readFile(other), "[X]\ny=z\n");
}

TEST_F(PrivateProfileTest, OnlyARegularFileIsReadAndLinksAreNeverWritten) {
    std::ofstream(m_dir / "target.ini") << "[Frame]\nPlace=1 2 3 4\n";
    fs::create_directories(fs::path(m_file).parent_path());
    fs::create_symlink(m_dir / "target.ini", m_file);
    EXPECT_EQ(getOwn("Frame", "Place"), "DEF");
    EXPECT_FALSE(WritePrivateProfileString("Frame", "Place", "9 9 9 9", "own.ini"));
    WritePrivateProfileString(nullptr, nullptr, nullptr, "own.ini");
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(plmr::testing::readFile((m_dir / "target.ini").string()), "[Frame]\nPlace=1 2 3 4\n");

    fs::remove(m_file);
    fs::create_directory(m_file);
    EXPECT_EQ(getOwn("Frame", "Place"), "DEF");
    EXPECT_FALSE(WritePrivateProfileString("Frame", "Place", "9 9 9 9", "own.ini"));
    fs::remove(m_file);

    // Far larger than a profile: read as empty, and replaced by the next flush.
    writeOwn("[Frame]\nPlace=1 2 3 4\n");
    fs::resize_file(m_file, std::uintmax_t(2) << 20);
    EXPECT_EQ(getOwn("Frame", "Place"), "DEF");
    EXPECT_TRUE(WritePrivateProfileString("Frame", "Place", "9 9 9 9", "own.ini"));
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "own.ini"));
    EXPECT_EQ(plmr::testing::readFile(m_file), "[Frame]\nPlace=9 9 9 9\n");
}

} // namespace
