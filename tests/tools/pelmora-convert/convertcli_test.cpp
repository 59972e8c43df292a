// pelmora-convert's command line: how names are found, how the value is read, and every way it
// refuses, each with its message and exit status.
#include "commandline.h"
#include "convertcli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string field(const std::string& name, std::size_t width) {
    return name + std::string(width - name.size(), ' ');
}

// Four dimensions; "second" is a unit of two of them.
std::string tables() {
    std::string text = "4\n";
    const auto dimension = [&](const char* name,
                               std::vector<std::pair<const char*, const char*>> units) {
        text += field(name, 27) + std::to_string(units.size()) + "\n";
        for (const auto& [unit, factor] : units)
            text += field(unit, 37) + factor + "\n";
    };
    dimension("Length", {{"metre", "1"}, {"mile", "0.000621371192"}, {"millimetre", "1000"}});
    dimension("Mass", {{"kilogram", "1"}, {"metric ton", "0.001"}});
    dimension("Time", {{"second", "1"}, {"minute", "0.0166666667"}});
    dimension("Angle", {{"degree", "1"}, {"second", "3600"}});
    return text;
}

std::filesystem::path folder() {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                      "pelmora-convert" /
                                      testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    return dir;
}

std::string write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runPelmoraConvert(args, out, err);
    return {status, out.str(), err.str()};
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

TEST(PelmoraConvert, FindsUnitsByNameThenCaseThenAUniqueBeginning) {
    const std::string table = write("plmr.dat", tables());
    struct Case {
        std::vector<std::string> args;
        const char* firstLine;
    } const cases[] = {
        {{"2.5", "metre"}, " 2.50000 metre =  2.50000 metre"},
        {{"2.5", "METRE"}, " 2.50000 metre =  2.50000 metre"},
        {{"2.5", "mill"}, " 2.50000 millimetre = 0.002500 metre"},
        {{"90", "second", "--dimension", "time"}, "90.00000 second = 90.00000 second"},
        {{"3600", "sec", "--dimension", "Ang"}, "3600.000 second =  1.00000 degree"},
        {{"-40", "metre"}, "-4.000000E+01 metre = -4.000000E+01 metre"},
        {{"1e5", "kilogram"}, "1.000000E+05 kilogram = 1.000000E+05 kilogram"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--table", table};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(firstLine(r.out), c.firstLine);
        EXPECT_EQ(r.err, "");
    }
}

TEST(PelmoraConvert, ListsDimensionsAndUnits) {
    const std::string table = write("plmr.dat", tables());
    EXPECT_EQ(run({"--table", table, "--list"}).out, "Length\nMass\nTime\nAngle\n");
    EXPECT_EQ(run({"--table", table, "--list", "--dimension", "mass"}).out,
              "kilogram\nmetric ton\n");
}

TEST(PelmoraConvert, TextAfterTheNumberIsIgnoredAsTheFieldIgnoresItWithANote) {
    const std::string table = write("plmr.dat", tables());
    const Outcome r = run({"--table", table, "1,5", "metre"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(firstLine(r.out), " 1.00000 metre =  1.00000 metre");
    EXPECT_EQ(r.err, "pelmora-convert: note: the input field reads \"1,5\" as \"1\"; the rest, "
                     "\",5\", is not part of the number\n");
}

TEST(PelmoraConvert, RefusesWithAMessageAndItsStatus) {
    const std::string table = write("plmr.dat", tables());
    const std::string shortTable = write("short.dat", "5\n" + tables().substr(2));
    const std::string missing = (folder() / "none.dat").string();
    const std::string folderPath = folder().string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string err;
    } const cases[] = {
        {"an unknown unit",
         {"--table", table, "1", "furlong"},
         plmr::EXIT_USAGE,
         "pelmora-convert: no unit \"furlong\" (--list shows the dimensions, --list --dimension "
         "NAME their units)\n"},
        {"an unknown unit, with names that hold it",
         {"--table", table, "1", "ton"},
         plmr::EXIT_USAGE,
         "pelmora-convert: no unit \"ton\"; units with it in their name:\n  metric ton (Mass)\n"},
        {"a unit of two dimensions",
         {"--table", table, "1", "second"},
         plmr::EXIT_USAGE,
         "pelmora-convert: unit \"second\" is ambiguous; it may be (--dimension NAME chooses):\n"
         "  second (Time)\n  second (Angle)\n"},
        {"a beginning of several names",
         {"--table", table, "1", "mi"},
         plmr::EXIT_USAGE,
         "pelmora-convert: unit \"mi\" is ambiguous; it may be (--dimension NAME chooses):\n"
         "  mile (Length)\n  millimetre (Length)\n  minute (Time)\n"},
        {"a unit not in the dimension named",
         {"--table", table, "--dimension", "Mass", "1", "metre"},
         plmr::EXIT_USAGE,
         "pelmora-convert: no unit \"metre\" in Mass (--list shows the dimensions, --list "
         "--dimension NAME their units)\n"},
        {"an unknown dimension",
         {"--table", table, "--dimension", "Volume", "1", "metre"},
         plmr::EXIT_USAGE,
         "pelmora-convert: no dimension \"Volume\"; the dimensions are:\n  Length\n  Mass\n  "
         "Time\n  Angle\n"},
        {"a value that is no number",
         {"--table", table, "abc", "metre"},
         plmr::EXIT_USAGE,
         "pelmora-convert: the value \"abc\" is not a number (the input field reads it as 0)\n"},
        {"a value longer than the field reads",
         {"--table", table, std::string(30, '1'), "metre"},
         plmr::EXIT_USAGE,
         "pelmora-convert: the value \"" + std::string(30, '1') +
             "\" is longer than the 29 characters the input field reads\n"},
        {"a missing table file",
         {"--table", missing, "1", "metre"},
         1,
         "pelmora-convert: cannot read the unit table file " + missing +
             ": no such file or directory\n"},
        {"a folder for a table file",
         {"--table", folderPath, "1", "metre"},
         1,
         "pelmora-convert: cannot read the unit table file " + folderPath + ": it is a folder\n"},
        {"a table file that ends early",
         {"--table", shortTable, "1", "metre"},
         1,
         "pelmora-convert: the unit table file " + shortTable +
             " does not begin with a count or ends early (plmr-check " + shortTable +
             " says where)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(PelmoraConvert, AWrongCommandLineGetsTheUsage) {
    const std::string table = write("plmr.dat", tables());
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"1"},
        {"--table", table, "--list", "1", "metre"},
        {"--frobnicate", "1", "metre"},
        {"1", "metre", "extra"},
        {"--table"},
        {"--list=yes"},
    };
    for (const auto& args : wrong) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, plmr::EXIT_USAGE) << testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("\nUsage: pelmora-convert "), std::string::npos) << r.err;
    }
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(
        help.out.rfind("Usage: pelmora-convert [--table FILE] [--dimension NAME] VALUE UNIT\n", 0),
        0u);
    EXPECT_EQ(run({"--version"}).out,
              "pelmora-convert (Pelmora) " + std::string(PELMORA_VERSION) + "\n");
}

TEST(PelmoraConvert, ReadsTheWorkingFoldersTableFile) {
    write("plmr.dat", tables());
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    const Outcome r = run({"--list"});
    std::filesystem::current_path(before);
    EXPECT_EQ(r.out, "Length\nMass\nTime\nAngle\n");
}
