// Reading the unit table file: what each shape of file loads, and what Open returns.
#include "fixturefile.h"
#include "plmrcalc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string LENGTH =
    dimensionRecord("Length", 2) + unitRecord("metre", "1") + unitRecord("centimetre", "100");
const std::string AREA = dimensionRecord("Area", 1) + unitRecord("square metre", "1");

struct Loaded {
    std::unique_ptr<PelmoraClass> tables;
    int result;
};

Loaded load(const std::string& bytes) {
    const std::string path = writeFixture(bytes);
    auto tables = std::make_unique<PelmoraClass>("/nonexistent/plmr.dat");
    const int result = tables->Open(path.c_str());
    return {std::move(tables), result};
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

// Files that load the same two dimensions, Length (metre 1, centimetre 100) and Area.
struct EquivalentShape {
    const char* name;
    std::string bytes;
};

void PrintTo(const EquivalentShape& shape, std::ostream* os) {
    *os << shape.name;
}

class EquivalentShapes : public testing::TestWithParam<EquivalentShape> {};

TEST_P(EquivalentShapes, LoadLengthAndArea) {
    const Loaded loaded = load(GetParam().bytes);
    EXPECT_EQ(loaded.result, 1);
    PelmoraClass& t = *loaded.tables;
    EXPECT_EQ(t.number_of_dimensions, 2);
    EXPECT_STREQ(t.Name(0), "Length");
    EXPECT_EQ(t.Dimension(0).NumberOfConversions(), 2);
    EXPECT_STREQ(t.Dimension(0).Units(0), "metre");
    EXPECT_EQ(t.Dimension(0).member[0].factor, 1.0f);
    EXPECT_STREQ(t.Dimension(0).Units(1), "centimetre");
    EXPECT_EQ(t.Dimension(0).member[1].factor, 100.0f);
    EXPECT_STREQ(t.Dimension(0).Units(2), "none");
    EXPECT_STREQ(t.Name(1), "Area");
    EXPECT_EQ(t.Dimension(1).NumberOfConversions(), 1);
    EXPECT_STREQ(t.Dimension(1).Units(0), "square metre");
}

INSTANTIATE_TEST_SUITE_P(
    TableFile, EquivalentShapes,
    testing::Values(
        EquivalentShape{"CountsOnTheNameLine", "2\n" + LENGTH + AREA},
        EquivalentShape{"CrLfLineEnds", crlf("2\n" + LENGTH + AREA)},
        EquivalentShape{"CountsOnTheNextLine",
                        "2\n" + field("Length", 27) + "\n2\n" + unitRecord("metre", "1") +
                            field("centimetre", 37) + "\n  100\n" + field("Area", 27) + "\n\n1\n" +
                            unitRecord("square metre", "1")},
        EquivalentShape{"BlankLinesAndTrailingWhiteSpace", "2\n\n" + LENGTH + AREA + " \n\n\t\n"},
        EquivalentShape{"NoLineEndAfterTheLastFactor", "2\n" + LENGTH + field("Area", 27) + "1\n" +
                                                           field("square metre", 37) + "1"},
        EquivalentShape{"ExponentAndSignedFactors", "+2\n" + dimensionRecord("Length", 2) +
                                                        unitRecord("metre", "+1.0") +
                                                        unitRecord("centimetre", "1e2") + AREA}),
    [](const testing::TestParamInfo<EquivalentShape>& info) { return info.param.name; });

TEST(TableFile, NameWithLineEndInsideItsFieldKeepsTheLineEnd) {
    const Loaded loaded =
        load("2\nLength\n2\n" + unitRecord("metre", "1") + unitRecord("centimetre", "100") +
             "Temperature\n1\n" + unitRecord("degrees Celsius", "1"));
    EXPECT_EQ(loaded.result, 1);
    EXPECT_STREQ(loaded.tables->Name(0), "Length\n");
    EXPECT_STREQ(loaded.tables->Name(1), "Temperature\n");
    // Not recognised as Temperature: converted by its factor like any other dimension.
    loaded.tables->Set(1);
    loaded.tables->Convert(5.0f);
    EXPECT_EQ(loaded.tables->Dimension(1).Value(1), 0.0f);
    EXPECT_EQ(loaded.tables->Dimension(1).Value(0), 5.0f);
}

TEST(TableFile, InnerBlanksStayAndATrailingTabIsPartOfTheName) {
    const Loaded loaded =
        load("2\n" + dimensionRecord("Volume Flow", 1) + unitRecord("cubic metre per second", "1") +
             field("Area\t", 27) + "1\n" + field("are\t", 37) + "1\n");
    EXPECT_EQ(loaded.result, 1);
    EXPECT_STREQ(loaded.tables->Name(0), "Volume Flow");
    EXPECT_STREQ(loaded.tables->Dimension(0).Units(0), "cubic metre per second");
    EXPECT_STREQ(loaded.tables->Name(1), "Area\t");
    EXPECT_STREQ(loaded.tables->Dimension(1).Units(0), "are\t");
}

TEST(TableFile, NameFillingItsWholeFieldIsKept) {
    const std::string dimensionName(27, 'D');
    const std::string unitName(37, 'u');
    const Loaded loaded = load("1\n" + dimensionName + "1\n" + unitName + "1\n");
    EXPECT_EQ(loaded.result, 1);
    EXPECT_EQ(std::string(loaded.tables->Name(0)), dimensionName);
    EXPECT_EQ(std::string(loaded.tables->Dimension(0).Units(0)), unitName);
}

TEST(TableFile, LastDimensionWithoutUnitsTripsTheEndOfFileTest) {
    const Loaded loaded = load("2\n" + LENGTH + dimensionRecord("Area", 0) + "\n  \n");
    EXPECT_EQ(loaded.result, 0);
    EXPECT_EQ(loaded.tables->number_of_dimensions, 2);
    EXPECT_STREQ(loaded.tables->Name(0), "Length");
    EXPECT_EQ(loaded.tables->Dimension(0).NumberOfConversions(), 2);
    // Not stored: it keeps its reset state.
    EXPECT_STREQ(loaded.tables->Name(1), "Area");
    EXPECT_EQ(loaded.tables->Dimension(1).NumberOfConversions(), 0);
}

TEST(TableFile, FileEndingBeforeAnAnnouncedDimensionReturnsZero) {
    const Loaded loaded = load("3\n" + LENGTH + AREA);
    EXPECT_EQ(loaded.result, 0);
    EXPECT_EQ(loaded.tables->number_of_dimensions, 3);
    EXPECT_STREQ(loaded.tables->Name(1), "Area");
    EXPECT_STREQ(loaded.tables->Dimension(1).Units(0), "square metre");
    EXPECT_STREQ(loaded.tables->Name(2), "Volume");
    EXPECT_EQ(loaded.tables->Dimension(2).NumberOfConversions(), 0);
}

TEST(TableFile, FileEndingInsideTheLastUnitsRepeatsTheLastUnit) {
    const Loaded loaded = load("1\n" + dimensionRecord("Length", 4) + unitRecord("metre", "1") +
                               unitRecord("centimetre", "100"));
    EXPECT_EQ(loaded.result, 1);
    const DimensionClass& d = loaded.tables->dimension[0];
    EXPECT_EQ(d.number_of_conversions, 4);
    for (int j = 1; j < 4; ++j) {
        EXPECT_STREQ(d.member[j].units, "centimetre") << j;
        EXPECT_EQ(d.member[j].factor, 100.0f) << j;
    }
}

TEST(TableFile, UnreadableNumberCarriesOverThePreviousOne) {
    const Loaded loaded = load("1\n" + dimensionRecord("Length", 3) + unitRecord("metre", "1") +
                               unitRecord("centimetre", "100") + unitRecord("foot", "x3.28"));
    EXPECT_EQ(loaded.result, 1);
    const DimensionClass& d = loaded.tables->dimension[0];
    EXPECT_STREQ(d.member[2].units, "foot");
    EXPECT_EQ(d.member[2].factor, 100.0f);
}

TEST(TableFile, EmptyOrNonNumericFileReturnsZeroWithTablesReset) {
    for (const std::string bytes : {"", "\n \n", "Length                     2\n", "-x\n"}) {
        const Loaded loaded = load(bytes);
        EXPECT_EQ(loaded.result, 0) << '"' << bytes << '"';
        EXPECT_EQ(loaded.tables->number_of_dimensions, 0);
        EXPECT_STREQ(loaded.tables->Name(0), "Length");
        EXPECT_EQ(loaded.tables->Dimension(0).NumberOfConversions(), 0);
        EXPECT_STREQ(loaded.tables->Dimension(0).Units(0), "none");
    }
}

TEST(TableFile, ZeroDimensionsIsAWholeFile) {
    const Loaded loaded = load("0\n");
    EXPECT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.tables->number_of_dimensions, 0);
}

TEST(TableFile, MoreThan30DimensionsKeepsTheFirst30) {
    std::string bytes = "31\n";
    for (int k = 0; k < 31; ++k)
        bytes +=
            dimensionRecord("D" + std::to_string(k), 1) + unitRecord("u", std::to_string(k + 1));
    const Loaded loaded = load(bytes);
    EXPECT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.tables->number_of_dimensions, 30);
    EXPECT_STREQ(loaded.tables->Name(29), "D29");
    EXPECT_EQ(loaded.tables->Dimension(29).member[0].factor, 30.0f);
}

TEST(TableFile, MoreThan20UnitsKeepsTheFirst20AndReadsThePastRest) {
    std::string bytes = "2\n" + dimensionRecord("Length", 25);
    for (int j = 0; j < 25; ++j)
        bytes += unitRecord("unit " + std::to_string(j), std::to_string(j + 1));
    bytes += AREA;
    const Loaded loaded = load(bytes);
    EXPECT_EQ(loaded.result, 1);
    const DimensionClass& d = loaded.tables->dimension[0];
    EXPECT_EQ(d.number_of_conversions, 20);
    EXPECT_STREQ(d.member[19].units, "unit 19");
    EXPECT_EQ(d.member[19].factor, 20.0f);
    EXPECT_STREQ(loaded.tables->Name(1), "Area");
    EXPECT_STREQ(loaded.tables->Dimension(1).Units(0), "square metre");
}

TEST(TableFile, HugeUnitCountStopsAtTheEndOfTheFile) {
    const Loaded loaded =
        load("1\n" + field("Length", 27) + "4294967295\n" + unitRecord("metre", "1"));
    EXPECT_EQ(loaded.result, 1);
    const DimensionClass& d = loaded.tables->dimension[0];
    EXPECT_EQ(d.number_of_conversions, 20);
    EXPECT_STREQ(d.member[19].units, "metre");
    EXPECT_EQ(d.member[19].factor, 1.0f);
}

// Root may write any file, so the file is opened by an unprivileged child process then.
TEST(TableFile, ReadOnlyFileLoads) {
    const std::string path = writeFixture("1\n" + LENGTH);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        if (access(path.c_str(), W_OK) == 0)
            _exit(4);
        PelmoraClass tables(path.c_str());
        const bool loaded = std::strcmp(tables.Name(0), "Length") == 0 &&
                            tables.Dimension(0).NumberOfConversions() == 2;
        _exit(loaded && tables.Open(path.c_str()) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not loaded, 3: could not drop root, 4: writable";
}

TEST(TableFile, SecondOpenStartsFromTheResetTables) {
    const std::string first = writeFixture("2\n" + LENGTH + AREA, "first.dat");
    const std::string second = writeFixture("1\n" + AREA, "second.dat");
    PelmoraClass tables(first.c_str());
    EXPECT_EQ(tables.Open(second.c_str()), 1);
    EXPECT_STREQ(tables.file_name, second.c_str());
    EXPECT_EQ(tables.number_of_dimensions, 1);
    EXPECT_STREQ(tables.Name(1), "Area");
    EXPECT_EQ(tables.Dimension(1).NumberOfConversions(), 0);
}
