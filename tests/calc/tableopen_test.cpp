// Opening the unit table file: regular files only, never waiting, read as a stream that stops
// once the tables are full and at MAX_TABLE_FILE_BYTES; counts too large for 32 bits; and
// which file the program takes.
#include "fixturefile.h"
#include "plmrcalc.h"
#include "tablefile.h"
#include "tablereader.h"
#include "tablestream.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string AREA = dimensionRecord("Area", 1) + unitRecord("square metre", "1");

// A table read before from another file, so that a failed Open shows in the reset tables.
std::unique_ptr<PelmoraClass> loadedTables() {
    const std::string path =
        writeFixture("1\n" + dimensionRecord("Mass", 1) + unitRecord("kilogram", "1"), "a.dat");
    auto tables = std::make_unique<PelmoraClass>(path.c_str());
    EXPECT_STREQ(tables->Name(0), "Mass");
    return tables;
}

void expectReset(PelmoraClass& tables) {
    EXPECT_EQ(tables.number_of_dimensions, 0);
    EXPECT_STREQ(tables.Name(0), "Length");
    EXPECT_EQ(tables.Dimension(0).NumberOfConversions(), 0);
}

// The fixture folder emptied first: a FIFO left by an earlier run would hold a writer.
std::filesystem::path freshFolder() {
    const std::filesystem::path folder = fixtureFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    return folder;
}

class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder)
        : m_before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() { std::filesystem::current_path(m_before); }

private:
    std::filesystem::path m_before;
};

} // namespace

// Each of these reads as a missing file, at once: a FIFO with no writer would otherwise hold
// start-up until one came, and /dev/zero never ends.
TEST(TableFileOpen, OnlyRegularFilesAreRead) {
    const std::filesystem::path folder = freshFolder();
    const std::string fifo = (folder / "fifo.dat").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = (folder / "zero.dat").string();
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string sub = (folder / "folder.dat").string();
    std::filesystem::create_directory(sub);

    const struct {
        std::string path;
        const char* failure;
    } cases[] = {{fifo, "it is not a regular file"},
                 {zero, "it is not a regular file"},
                 {sub, "it is a folder"},
                 {(folder / "missing.dat").string(), "no such file or directory"}};
    for (const auto& c : cases) {
        const TableFile file(c.path.c_str());
        EXPECT_FALSE(file.isOpen()) << c.path;
        EXPECT_EQ(file.failure(), c.failure) << c.path;
        auto tables = loadedTables();
        EXPECT_EQ(tables->Open(c.path.c_str()), 0) << c.path;
        expectReset(*tables);
    }
}

TEST(TableFileOpen, ASymlinkToARegularFileIsRead) {
    freshFolder();
    const std::string target = writeFixture("1\n" + AREA, "target.dat");
    const std::string link = (fixtureFolder() / "plmr.dat").string();
    std::filesystem::create_symlink(target, link);
    PelmoraClass tables(link.c_str());
    EXPECT_STREQ(tables.Name(0), "Area");
}

// Counts that the C library's %u keeps modulo 2^32 (4294967318 would be 22, 4294967296 0)
// read as the largest count instead: as many records as the tables hold, the rest read past.
TEST(TableFileOpen, CountsOf2To32OrMoreSaturate) {
    const struct {
        const char* count;
        unsigned read;
        bool saturated;
    } cases[] = {{"4294967295", UINT_MAX, false},
                 {"4294967296", UINT_MAX, true},
                 {"4294967318", UINT_MAX, true},
                 {"18446744073709551638", UINT_MAX, true},
                 {"99999999999999999999999999999", UINT_MAX, true},
                 {"22", 22, false}};
    for (const auto& c : cases) {
        TableStream stream(std::string(c.count) + "\n");
        unsigned value = 0;
        bool saturated = !c.saturated;
        ASSERT_TRUE(stream.scanUnsigned(value, &saturated)) << c.count;
        EXPECT_EQ(value, c.read) << c.count;
        EXPECT_EQ(saturated, c.saturated) << c.count;
        EXPECT_TRUE(stream.eof()) << c.count;
    }

    std::string bytes = "4294967318\n";
    for (int k = 0; k < 31; ++k)
        bytes += dimensionRecord("D" + std::to_string(k), 1) + unitRecord("u", "1");
    PelmoraClass dimensions(writeFixture(bytes, "dimensions.dat").c_str());
    EXPECT_EQ(dimensions.number_of_dimensions, 30);
    EXPECT_STREQ(dimensions.Name(29), "D29");

    std::string units = "2\n" + field("Length", 27) + "4294967316\n";
    for (int j = 0; j < 25; ++j)
        units += unitRecord("unit " + std::to_string(j), std::to_string(j + 1));
    PelmoraClass tables("");
    tables.resetTables();
    TableStream stream(units + AREA);
    // The Area record is read past as more units of Length, so the file ends before the
    // second dimension.
    EXPECT_EQ(readUnitTables(tables, stream), 0);
    EXPECT_EQ(tables.Dimension(0).NumberOfConversions(), 20);
    EXPECT_STREQ(tables.Dimension(0).Units(19), "unit 19");
    EXPECT_EQ(tables.number_of_dimensions, 2);
    EXPECT_EQ(tables.Dimension(1).NumberOfConversions(), 0);
}

// Once the last dimension has its twenty units, nothing more is read: a file of any length
// costs what its records do.
TEST(TableFileOpen, ReadingStopsOnceTheTablesAreFull) {
    std::string bytes = "1\n" + field("Length", 27) + "4294967295\n";
    for (int j = 0; j < 20; ++j)
        bytes += unitRecord("unit " + std::to_string(j), std::to_string(j + 1));
    const std::size_t records = bytes.size();
    bytes += std::string(3 * MAX_TABLE_FILE_BYTES, 'x');
    const std::string path = writeFixture(bytes);

    TableFile file(path.c_str());
    ASSERT_TRUE(file.isOpen());
    TableStream stream(file);
    PelmoraClass tables("");
    tables.resetTables();
    EXPECT_EQ(readUnitTables(tables, stream), 1);
    EXPECT_STREQ(tables.Dimension(0).Units(19), "unit 19");
    EXPECT_EQ(stream.position(), records);
    EXPECT_FALSE(file.cutAtBound());
}

// The data beyond MAX_TABLE_FILE_BYTES is not read: the file ends there for the reader, so
// the dimension after a long run of skipped units is never reached.
TEST(TableFileOpen, AnOversizedFileEndsAtTheBound) {
    std::string bytes = "2\n" + dimensionRecord("Length", 1000000) + unitRecord("metre", "1");
    while (bytes.size() < MAX_TABLE_FILE_BYTES + 100)
        bytes += unitRecord("skipped", "2");
    const std::string path = writeFixture(bytes + AREA);

    PelmoraClass tables(path.c_str());
    EXPECT_EQ(tables.Open(path.c_str()), 0);
    EXPECT_EQ(tables.Dimension(0).NumberOfConversions(), 20);
    EXPECT_STREQ(tables.Name(1), "Area");
    EXPECT_EQ(tables.Dimension(1).NumberOfConversions(), 0);

    std::string read;
    bool cut = false;
    std::string failure;
    ASSERT_TRUE(readTableFileBytes(path.c_str(), read, cut, failure));
    EXPECT_TRUE(cut);
    EXPECT_EQ(read, bytes.substr(0, MAX_TABLE_FILE_BYTES));

    // Exactly at the bound, nothing is cut.
    const std::string exact = writeFixture(bytes.substr(0, MAX_TABLE_FILE_BYTES), "exact.dat");
    ASSERT_TRUE(readTableFileBytes(exact.c_str(), read, cut, failure));
    EXPECT_FALSE(cut);
}

// The stream's own line-end translation agrees with the text-mode one across its reads, a
// carriage return at the end of one read included.
TEST(TableFileOpen, StreamedLineEndsReadAsInMemory) {
    std::string bytes = "1\r\n" + field("Length", 27) + "400\r\n";
    for (int j = 0; bytes.size() < 3 * 4096; ++j)
        bytes += field("u" + std::to_string(j) + "\r", 37) + "\r\r\n" + std::to_string(j) + "\r\n";
    const std::string path = writeFixture(bytes);
    TableFile file(path.c_str());
    TableStream streamed(file);
    TableStream inMemory(translateTextMode(bytes));
    PelmoraClass a("");
    PelmoraClass b("");
    a.resetTables();
    b.resetTables();
    EXPECT_EQ(readUnitTables(a, streamed), readUnitTables(b, inMemory));
    EXPECT_EQ(streamed.position(), inMemory.position());
    for (int j = 0; j < 20; ++j) {
        EXPECT_STREQ(a.Dimension(0).Units(j), b.Dimension(0).Units(j)) << j;
        EXPECT_EQ(a.Dimension(0).member[j].factor, b.Dimension(0).member[j].factor) << j;
    }
}

TEST(TableFileOpen, TheWorkingDirectoryComesFirstThenTheInstalledCopy) {
    const std::filesystem::path folder = freshFolder();
    const std::string installed = installedTableFile();
    ASSERT_FALSE(installed.empty());
    EXPECT_EQ(std::filesystem::path(installed).filename(), "plmr.dat");
    EXPECT_EQ(std::filesystem::path(installed).parent_path().filename(), "pelmora");
    {
        writeFixture("1\n" + AREA);
        const WorkingDirectory here(folder);
        const TableFileChoice choice = chooseTableFile();
        EXPECT_EQ(choice.path, "plmr.dat");
        EXPECT_EQ(choice.failure, "");
    }
    // The test program has no installed copy beside it.
    ASSERT_FALSE(std::filesystem::exists(installed));
    std::filesystem::remove(folder / "plmr.dat");
    {
        const WorkingDirectory here(folder);
        const TableFileChoice choice = chooseTableFile();
        EXPECT_EQ(choice.path, "plmr.dat");
        EXPECT_EQ(choice.failure, "no such file or directory");
    }
    ASSERT_EQ(mkfifo((folder / "plmr.dat").c_str(), 0600), 0);
    {
        const WorkingDirectory here(folder);
        EXPECT_EQ(chooseTableFile().failure, "it is not a regular file");
    }
}

// With both files there, the working folder's wins; without it, the installed copy is read.
TEST(TableFileOpen, AWorkingFolderFileWinsOverAnInstalledCopy) {
    const std::filesystem::path folder = freshFolder();
    const std::filesystem::path share = folder / "share" / "pelmora";
    std::filesystem::create_directories(share);
    const std::string installed = (share / "plmr.dat").string();
    std::ofstream(installed) << "1\n" << dimensionRecord("Mass", 1) << unitRecord("kilogram", "1");
    writeFixture("1\n" + AREA);
    const WorkingDirectory here(folder);
    PelmoraClass tables("");
    const TableFileChoice both = chooseTableFile(installed);
    EXPECT_EQ(both.path, "plmr.dat");
    EXPECT_EQ(both.failure, "");
    tables.Open(both.path.c_str());
    EXPECT_STREQ(tables.Name(0), "Area");

    std::filesystem::remove(folder / "plmr.dat");
    const TableFileChoice installedOnly = chooseTableFile(installed);
    EXPECT_EQ(installedOnly.path, installed);
    tables.Open(installedOnly.path.c_str());
    EXPECT_STREQ(tables.Name(0), "Mass");
}
