// Unit table files written by a test into a folder of its own, named after the process too:
// the same test may run in two processes at once (alone, and in its program's whole run).
#ifndef TESTS_CALC_FIXTUREFILE_H
#define TESTS_CALC_FIXTUREFILE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

inline std::filesystem::path fixtureFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("plmrcalc-" + std::to_string(::getpid())) / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes bytes as they stand (no line-end translation) and returns the file's path.
inline std::string writeFixture(const std::string& bytes,
                                const std::string& fileName = "plmr.dat") {
    const std::filesystem::path path = fixtureFolder() / fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path.string();
}

// A name padded with blanks to its field.
inline std::string field(const std::string& name, std::size_t width) {
    return name + std::string(width > name.size() ? width - name.size() : 0, ' ');
}

inline std::string dimensionRecord(const std::string& name, int units) {
    return field(name, 27) + std::to_string(units) + "\n";
}

inline std::string unitRecord(const std::string& name, const std::string& factor) {
    return field(name, 37) + factor + "\n";
}

#endif
