#include <windows.h>

#include <plmr_testing/kernel.h>
#include <plmr_testing/textfile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = plmr::testing::freshTestFolder("plmr-modules");
        fs::copy_file(fs::path(TEST_MODULES_DIR) / "TestMod.dll", m_dir / "TestMod.dll");
        m_log = (m_dir / "entries.log").string();
        setenv("PLMR_TEST_MODULE_LOG", m_log.c_str(), 1);
        unsetenv("PLMR_TEST_MODULE_REFUSE");
        plmr::testing::setModuleDirectory(m_dir.string());
    }
    void TearDown() override {
        plmr::testing::setModuleDirectory("");
        unsetenv("PLMR_TEST_MODULE_LOG");
        fs::remove_all(m_dir);
    }
    std::string log() const { return plmr::testing::readFile(m_log); }

    fs::path m_dir;
    std::string m_log;
};

TEST_F(ModuleTest, FindsTheFileWithoutRegardToCase) {
    for (const char* name : {"TestMod.dll", "TESTMOD.DLL", "testmod.dll", "testmod"}) {
        SCOPED_TRACE(name);
        const HINSTANCE h = LoadLibrary(name);
        ASSERT_GE(h, 32);
        FreeLibrary(h);
    }
}

TEST_F(ModuleTest, RefusesNamesThatAreNotPlainFileNames) {
    fs::create_directories(m_dir / "sub");
    fs::copy_file(m_dir / "TestMod.dll", m_dir / "sub" / "Inner.dll");
    const std::string absolute = (m_dir / "TestMod.dll").string();
    const struct {
        const char* name;
        const char* covers;
    } rows[] = {
        {"sub/Inner.dll", "a folder below the module folder"},
        {"sub\\Inner.dll", "a folder with the original's separator"},
        {"../TestMod.dll", "a parent folder"},
        {"..", "the parent folder itself"},
        {absolute.c_str(), "an absolute path to a real module"},
        {"C:TestMod.dll", "a drive letter"},
        {"", "an empty name"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        EXPECT_EQ(LoadLibrary(row.name), 2);
    }
    EXPECT_EQ(LoadLibrary(nullptr), 2);
    EXPECT_EQ(log(), "") << "no start entry ran";
}

TEST_F(ModuleTest, LoadsOnlyFromTheModuleFolder) {
    const fs::path elsewhere = m_dir / "cwd";
    fs::create_directories(elsewhere);
    fs::copy_file(m_dir / "TestMod.dll", elsewhere / "Planted.dll");
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    setenv("LD_LIBRARY_PATH", elsewhere.c_str(), 1);
    const HINSTANCE h = LoadLibrary("Planted.dll");
    fs::current_path(before);
    unsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(h, 2);
}

TEST_F(ModuleTest, ErrorCodesForMissingFilesAndNonModules) {
    std::ofstream(m_dir / "Text.dll") << "not a shared object";
    EXPECT_EQ(LoadLibrary("Missing.dll"), 2);
    EXPECT_EQ(LoadLibrary("Text.dll"), 11);
    setenv("PLMR_TEST_MODULE_REFUSE", "1", 1);
    EXPECT_EQ(LoadLibrary("TestMod.dll"), 11) << "a start entry that refuses fails the load";
    EXPECT_EQ(GetModuleHandle("TestMod"), 0);
}

TEST_F(ModuleTest, StartEntryRunsOnceAndExitEntryWithTheLastFree) {
    const HINSTANCE first = LoadLibrary("TestMod.dll");
    ASSERT_GE(first, 32);
    const HINSTANCE second = LoadLibrary("TESTMOD.DLL");
    EXPECT_EQ(second, first);
    EXPECT_EQ(log(), "LibMain " + std::to_string(first) + "\n");

    using Query = int (*)();
    const auto startedWith = reinterpret_cast<Query>(GetProcAddress(first, "StartedWith"));
    ASSERT_NE(startedWith, nullptr);
    EXPECT_EQ(startedWith(), first) << "the start entry got the module's handle";

    FreeLibrary(first);
    EXPECT_EQ(GetModuleHandle("testmod"), first) << "still loaded once more";
    FreeLibrary(first);
    EXPECT_EQ(log(), "LibMain " + std::to_string(first) + "\nWEP 0\n");
    EXPECT_EQ(GetModuleHandle("testmod"), 0);
    EXPECT_EQ(GetProcAddress(first, "StartedWith"), nullptr) << "a freed handle is stale";
    FreeLibrary(first); // a stale handle is ignored
    EXPECT_EQ(log(), "LibMain " + std::to_string(first) + "\nWEP 0\n");
}

TEST_F(ModuleTest, GetProcAddressByNameOnly) {
    const HINSTANCE h = LoadLibrary("TestMod.dll");
    ASSERT_GE(h, 32);
    EXPECT_NE(GetProcAddress(h, "LibMain"), nullptr);
    EXPECT_EQ(GetProcAddress(h, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(h, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(0, "LibMain"), nullptr);
    FreeLibrary(h);
}

TEST_F(ModuleTest, ModuleHandleAndFileName) {
    const HINSTANCE h = LoadLibrary("testmod.dll");
    ASSERT_GE(h, 32);
    for (const char* name : {"TestMod", "TESTMOD.DLL", "testmod.dll"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetModuleHandle(name), h);
    }
    EXPECT_EQ(GetModuleHandle("other"), 0);

    const std::string path = (m_dir / "TestMod.dll").string();
    char buffer[512];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(GetModuleFileName(h, buffer, sizeof buffer), int(path.size()));
    EXPECT_EQ(std::string(buffer), path);

    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(GetModuleFileName(h, buffer, 5), 4);
    EXPECT_EQ(std::string(buffer), path.substr(0, 4));
    EXPECT_EQ(buffer[5], '#') << "nothing written past the buffer";
    EXPECT_EQ(GetModuleFileName(0, buffer, sizeof buffer), 0);
    FreeLibrary(h);
}

TEST_F(ModuleTest, NoSettingMovesTheModuleFolder) {
    // The folder that used to be taken from the environment is not looked at: the modules
    // come from beside the program only (here, nowhere: a test has no module folder).
    plmr::testing::setModuleDirectory("");
    setenv("PELMORA_MODULE_DIR", m_dir.c_str(), 1);
    EXPECT_EQ(LoadLibrary("TestMod.dll"), 2);
    unsetenv("PELMORA_MODULE_DIR");

    // A relative folder would be looked for in the current directory.
    const fs::path before = fs::current_path();
    fs::current_path(m_dir.parent_path());
    plmr::testing::setModuleDirectory(m_dir.filename().string());
    EXPECT_EQ(LoadLibrary("TestMod.dll"), 2);
    fs::current_path(before);
}

TEST(ProgramModule, IsTheRunningProgram) {
    const HMODULE program = GetModuleHandle(nullptr);
    ASSERT_GE(program, 32);
    char buffer[512];
    ASSERT_GT(GetModuleFileName(program, buffer, sizeof buffer), 0);
    EXPECT_EQ(fs::path(buffer).filename(), "plmr_kernel_tests");
    EXPECT_EQ(GetModuleHandle("PLMR_KERNEL_TESTS"), program);
    FreeLibrary(program); // the program is never unloaded
    EXPECT_EQ(GetModuleHandle(nullptr), program);
}

} // namespace
