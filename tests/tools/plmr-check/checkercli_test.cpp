// The command line: output lines, summary, the cap on printed problems and the exit status.
#include "checkercli.h"
#include "diagnostic.h"
#include "tablefiles.h"

#include <plmr_testing/textfile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <tablefile.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runPlmrCheck(args, out, err);
    return {status, out.str(), err.str()};
}

std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("plmr-check-" + std::to_string(::getpid())) /
        testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

using plmr::testing::linesOf;

} // namespace

TEST(CheckerCli, ShippedFileIsClean) {
    const std::string shipped = PELMORA_SOURCE_DIR "/data/plmr.dat";
    ASSERT_TRUE(std::filesystem::exists(shipped));
    const CliRun r = run({"--werror", shipped});
    EXPECT_EQ(r.status, EXIT_CLEAN);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0].rfind(shipped + ": clean: 22 dimensions, ", 0), 0u) << lines[0];
    EXPECT_EQ(r.err, "");
}

TEST(CheckerCli, ProblemsArePrintedAsFileLineColumnThenASummary) {
    const std::string path =
        writeFile("broken.dat", TableLines()
                                    .set(4, padded("second unit 0", 37) + "0")
                                    .set(7, padded("second unit 1", 37) + "1e-42")
                                    .text());
    const CliRun r = run({path});
    EXPECT_EQ(r.status, EXIT_PROBLEMS);
    EXPECT_EQ(linesOf(r.out),
              (std::vector<std::string>{
                  path + ":4:38: error: the factor of \"second unit 0\" is zero; converting from "
                         "this unit would divide by zero",
                  path + ":7:38: warning: the factor 1e-42 loses more than one part in 10^7 in "
                         "single precision (stored as 1.0005271e-42); the program shows fewer "
                         "digits than the file gives",
                  path + ": 1 error, 1 warning"}));
}

TEST(CheckerCli, ExitStatusByOutcome) {
    const std::string clean = writeFile("clean.dat", TableLines().text());
    const std::string warned =
        writeFile("warned.dat", TableLines().set(4, padded("second unit 0", 37) + "1e-42").text());
    const std::string broken =
        writeFile("broken.dat", TableLines().set(4, padded("second unit 0", 37) + "-1").text());
    const std::string missing = (std::filesystem::path(clean).parent_path() / "none.dat").string();
    struct Case {
        std::vector<std::string> args;
        int status;
    } const cases[] = {
        {{clean}, EXIT_CLEAN},
        {{warned}, EXIT_CLEAN},
        {{"--werror", warned}, EXIT_PROBLEMS},
        {{broken}, EXIT_PROBLEMS},
        {{missing}, EXIT_UNREADABLE},
        {{clean, broken}, EXIT_PROBLEMS},
        {{broken, missing, clean}, EXIT_UNREADABLE},
        {{"--no-such-option", clean}, EXIT_UNREADABLE},
        {{"--help"}, EXIT_CLEAN},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        EXPECT_EQ(run(c.args).status, c.status) << shown;
    }
}

TEST(CheckerCli, UnreadableFileIsSaidOnStandardError) {
    const std::string missing = writeFile("x", "") + ".missing";
    const CliRun r = run({missing});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, missing + ": error: cannot read the file: no such file or directory\n");
}

TEST(CheckerCli, DefaultFileIsPlmrDatInTheCurrentFolder) {
    const std::string path = writeFile("plmr.dat", TableLines().text());
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(path).parent_path());
    const CliRun r = run({});
    std::filesystem::current_path(before);
    EXPECT_EQ(r.status, EXIT_CLEAN);
    EXPECT_EQ(r.out, "plmr.dat: clean: 22 dimensions, 47 units\n");
}

// 120 undefined bytes after the last record, and the text they make there: 121 problems.
TEST(CheckerCli, AtMostTheFirstHundredProblemsArePrinted) {
    std::string many;
    for (int k = 0; k < 120; ++k)
        many += "\x81";
    const std::string crowded = writeFile("crowded.dat", TableLines().text() + "\n" + many);
    const CliRun c = run({crowded});
    const std::vector<std::string> crowdedLines = linesOf(c.out);
    ASSERT_EQ(crowdedLines.size(), MAX_KEPT_DIAGNOSTICS + 1);
    EXPECT_EQ(crowdedLines.back(), crowded + ": 121 errors, 0 warnings (the first 100 shown)");
    EXPECT_EQ(crowdedLines[99].rfind(crowded + ":72:", 0), 0u) << crowdedLines[99];
}

TEST(CheckerCli, HelpDescribesUsage) {
    const CliRun r = run({"--help"});
    EXPECT_EQ(r.out.rfind("Usage: plmr-check [--werror] [FILE...]\n", 0), 0u);
    EXPECT_NE(r.out.find("--werror"), std::string::npos);
}

// A FIFO would wait for a writer and /dev/zero never ends: both are refused at once.
TEST(CheckerCli, OnlyRegularFilesAreChecked) {
    const std::filesystem::path folder = std::filesystem::path(writeFile("x", "")).parent_path();
    const std::string fifo = (folder / "fifo.dat").string();
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder.string()}) {
        const CliRun r = run({path});
        EXPECT_EQ(r.status, EXIT_UNREADABLE) << path;
        EXPECT_EQ(r.out, "") << path;
        EXPECT_EQ(r.err.rfind(path + ": error: cannot read the file: it is ", 0), 0u) << r.err;
    }
}

// Control bytes in the file and in its name, a line end inside quoted text and a count of
// 100,000 digits: every output line is one message of printable text, and short.
TEST(CheckerCli, EveryOutputLineIsOneShortLineOfPrintableText) {
    std::string hostile =
        TableLines()
            .set(4, padded("second\x1b[2J unit", 37) + "\x1b[31mRED" + std::string(1, '\0') + "x")
            .set(5, "Area\r\n")
            .text();
    hostile = std::string(100000, '9') + hostile.substr(2);
    const std::string path = writeFile("bad\nname\x1b[0m.dat", hostile);
    const std::string shownPath =
        std::filesystem::path(path).parent_path().string() + "/bad\\nname\\x1B[0m.dat";
    const std::string beyond =
        writeFile("long.dat", TableLines().text() + std::string(MAX_TABLE_FILE_BYTES, ' ') + "x");
    const CliRun r = run({path, beyond});
    EXPECT_EQ(r.status, EXIT_PROBLEMS);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_GE(lines.size(), 5u) << r.out;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 400u) << line.substr(0, 400);
        for (char c : line)
            ASSERT_FALSE((unsigned char)c < 0x20 || c == 0x7F) << line;
        EXPECT_TRUE(line.rfind(shownPath + ":", 0) == 0 || line.rfind(beyond + ":", 0) == 0)
            << line;
    }
    EXPECT_NE(r.out.find(shownPath + ":1:1: error: the count 999999999999… (100000 characters) "
                                     "is out of range; the program reads 30\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(":4:38: error: the factor of \"second\\x1B[2J unit\" is not a number: "
                         "found \"\\x1B[31mRED\\x00x\"\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(beyond + ":71:1046103: warning: the file goes on beyond its first "
                                  "1048576 bytes; the program reads no further, as if the file "
                                  "ended here\n"),
              std::string::npos)
        << r.out;
}

// The editing mistakes users make in the shipped file, run as the user would: the file's own
// "inch" line padded short, a millimetre written with a comma, a comment inserted on line 2.
TEST(CheckerCli, EditsOfTheShippedFileAreCaughtAtTheirLine) {
    std::vector<std::string> shipped =
        linesOf(plmr::testing::readFile(PELMORA_SOURCE_DIR "/data/plmr.dat"));
    std::size_t inch = 0;
    std::size_t millimetre = 0;
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        if (shipped[i].rfind("inch ", 0) == 0 && !inch)
            inch = i;
        if (shipped[i].rfind("millimetre ", 0) == 0 && !millimetre)
            millimetre = i;
    }
    ASSERT_NE(inch, 0u);
    ASSERT_NE(millimetre, 0u);
    const auto edited = [&](std::size_t line, const std::string& text) {
        std::vector<std::string> lines = shipped;
        lines[line] = text;
        std::string out;
        for (const std::string& l : lines)
            out += l + "\n";
        return out;
    };
    const std::string factor = shipped[inch].substr(37);
    for (const std::size_t width : {30, 35, 36}) {
        const std::string path = writeFile("inch" + std::to_string(width) + ".dat",
                                           edited(inch, padded("inch", width) + factor));
        const CliRun r = run({path});
        EXPECT_EQ(r.status, EXIT_PROBLEMS) << width;
        const std::string at =
            path + ":" + std::to_string(inch + 1) + ":" + std::to_string(width + 1) + ": error: ";
        EXPECT_EQ(r.out.rfind(at, 0), 0u) << r.out;
    }

    const std::string comma =
        writeFile("comma.dat", edited(millimetre, padded("millimetre", 37) + "1,000"));
    const CliRun c = run({comma});
    EXPECT_EQ(c.status, EXIT_PROBLEMS);
    EXPECT_EQ(c.out.find("write 1.000"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("(write 1.0) or a thousands separator (write 1000)"), std::string::npos)
        << c.out;

    const std::string withComment = edited(0, shipped[0] + "\n# Pelmora units, edited 2027");
    const std::string commented = writeFile("comment.dat", withComment);
    const CliRun m = run({commented});
    EXPECT_EQ(m.status, EXIT_PROBLEMS);
    EXPECT_EQ(m.out.rfind(commented + ":2:1: error: line 2 looks like a comment", 0), 0u) << m.out;
}
