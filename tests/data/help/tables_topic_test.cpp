// The Conversion Tables topic as the build writes it from a unit table file.

#include "menudimensions.h"
#include "plmrcalc.h"
#include "tablestopic.h"
#include "topictables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using topictables::Row;

struct UnitSpec {
    std::string name; // windows-1252 bytes
    std::string factor;
};

struct DimensionSpec {
    std::string name;
    std::vector<UnitSpec> units;
    // The name stops at a line end instead of filling its 27 columns; the reader then
    // keeps the line end as part of the name.
    bool nameEndsLine = false;
};

const auto& MenuNames = menuDimensionNames;

std::vector<DimensionSpec> menuDimensions() {
    std::vector<DimensionSpec> dimensions;
    for (const char* name : MenuNames)
        dimensions.push_back({name, {{"base unit", "1"}, {"other unit", "1000"}}});
    dimensions[21].units = {{"degrees Celsius", "1"},
                            {"kelvin", "1"},
                            {"degrees Fahrenheit", "1"},
                            {"degrees Rankine", "1"},
                            {"degrees Reaumur", "1"}};
    return dimensions;
}

std::string padded(const std::string& s, size_t width) {
    return s + std::string(s.size() < width ? width - s.size() : 0, ' ');
}

std::string tableFile(const std::vector<DimensionSpec>& dimensions) {
    std::string file = std::to_string(dimensions.size()) + "\n";
    for (const DimensionSpec& d : dimensions) {
        file += d.nameEndsLine ? d.name + "\n" : padded(d.name, 27);
        file += std::to_string(d.units.size()) + "\n";
        for (const UnitSpec& u : d.units)
            file += padded(u.name, 37) + u.factor + "\n";
    }
    return file;
}

class ConversionTablesTopic : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plmrhelp-tables-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::remove((m_dir + "/plmr.dat").c_str());
        std::remove((m_dir + "/topic.md").c_str());
        rmdir(m_dir.c_str());
    }

    std::string writeTableFile(const std::vector<DimensionSpec>& dimensions) {
        const std::string path = m_dir + "/plmr.dat";
        std::ofstream(path, std::ios::binary) << tableFile(dimensions);
        return path;
    }

    // Loads the file as the program does and writes its topic.
    bool generate(const std::vector<DimensionSpec>& dimensions) {
        const std::string path = writeTableFile(dimensions);
        auto tables = std::make_unique<PelmoraClass>(path.c_str());
        EXPECT_EQ(tables->Open(path.c_str()), 1);
        plmrhelp::FactorTexts factors;
        EXPECT_TRUE(plmrhelp::readTablesWithFactorTexts(path.c_str(), *tables, &factors));
        std::ostringstream out;
        m_error.clear();
        const bool ok = plmrhelp::writeConversionTables(*tables, factors, out, &m_error);
        m_topic = out.str();
        return ok;
    }

    std::string m_dir;
    std::string m_topic;
    std::string m_error;
};

double number(const std::string& cell) {
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    EXPECT_TRUE(end != cell.c_str() && *end == '\0') << "not a number: " << cell;
    return value;
}

// The factor cell: the file's text, then, where single precision holds fewer of its digits,
// "(held as X)" with X naming exactly the number the program converts with.
void expectFactorCell(const std::string& cell, const std::string& written) {
    const float held = std::strtof(written.c_str(), nullptr);
    const std::string note = " (held as ";
    ASSERT_EQ(cell.rfind(written, 0), 0u) << cell;
    if (cell == written)
        return;
    ASSERT_EQ(cell.compare(written.size(), note.size(), note), 0) << cell;
    ASSERT_EQ(cell.back(), ')') << cell;
    const std::string shown =
        cell.substr(written.size() + note.size(), cell.size() - written.size() - note.size() - 1);
    EXPECT_EQ(std::strtof(shown.c_str(), nullptr), held) << cell;
    // A note only where the digits differ.
    EXPECT_NE(std::strtod(shown.c_str(), nullptr), std::strtod(written.c_str(), nullptr)) << cell;
}

TEST_F(ConversionTablesTopic, ListsEveryUnitInFileOrderWithItsFactorBothWays) {
    const std::vector<UnitSpec> units = {
        {"metre", "1"},          {"centimetre", "100"},
        {"inch", "39.37007874"}, {"mile (international)", "0.000621371192"},
        {"angstrom", "1E10"},    {"light-year", "1.0570008340E-16"},
        {"thou", "39370.07874"}, {"odd factor", "3.14159265"},
        {"barn-like", "1E+28"},  {"quarter", "0.25"},
    };
    std::vector<DimensionSpec> dimensions = menuDimensions();
    dimensions[0].units = units;
    ASSERT_TRUE(generate(dimensions)) << m_error;

    const std::vector<Row> rows = topictables::tableUnder(m_topic, "Length");
    ASSERT_EQ(rows.size(), units.size());
    for (size_t j = 0; j < units.size(); ++j) {
        SCOPED_TRACE(units[j].name);
        ASSERT_EQ(rows[j].size(), 3u);
        EXPECT_EQ(rows[j][0], units[j].name);
        expectFactorCell(rows[j][1], units[j].factor);
        const double inverse = 1 / std::strtod(units[j].factor.c_str(), nullptr);
        EXPECT_NEAR(number(rows[j][2]), inverse, inverse * 1e-6) << rows[j][2];
    }
    EXPECT_EQ(rows[2][2], "0.0254");
    // Single precision holds 1E+28 as 9.999999778E+27: to the one digit written, that is 1E+28.
    EXPECT_EQ(rows[8][1], "1E+28");
    EXPECT_EQ(rows[8][2], "1E-28");
    EXPECT_EQ(rows[9][1], "0.25");
    EXPECT_EQ(rows[3][1], "0.000621371192 (held as 0.0006213712)");
}

TEST_F(ConversionTablesTopic, UnitsBeyondTwentyAreReadPastAndNotShown) {
    std::vector<DimensionSpec> dimensions = menuDimensions();
    dimensions[5].units.clear();
    for (int j = 0; j < 21; ++j)
        dimensions[5].units.push_back({"unit " + std::to_string(j), std::to_string(j + 2)});
    ASSERT_TRUE(generate(dimensions)) << m_error;

    // The next dimension is read from where the file has it.
    EXPECT_EQ(topictables::tableUnder(m_topic, MenuNames[6]).size(), 2u);
    const std::vector<Row> velocity = topictables::tableUnder(m_topic, MenuNames[5]);
    ASSERT_EQ(velocity.size(), 20u);
    EXPECT_EQ(velocity[19][1], "21");
}

TEST_F(ConversionTablesTopic, WindowsAnsiNamesAppearAsUtf8) {
    struct Case {
        const char* ansi;
        const char* utf8;
    };
    const Case cases[] = {
        {"degree (\xB0)", "degree (\u00B0)"},
        {"\xB5m", "\u00B5m"},
        {"euro \x80", "euro \u20AC"},
        {"caf\xE9", "caf\u00E9"},
        {"en\x96"
         "dash",
         "en\u2013dash"},
        {"square metre (m\xB2)", "square metre (m\u00B2)"},
    };
    std::vector<DimensionSpec> dimensions = menuDimensions();
    dimensions[1].name = "Ar\xE9"
                         "a";
    dimensions[1].units.clear();
    for (const Case& c : cases)
        dimensions[1].units.push_back({c.ansi, "2"});
    ASSERT_TRUE(generate(dimensions)) << m_error;

    const std::vector<Row> rows = topictables::tableUnder(m_topic, "Ar\u00E9a");
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t j = 0; j < std::size(cases); ++j)
        EXPECT_EQ(rows[j][0], cases[j].utf8);
}

TEST_F(ConversionTablesTopic, MarkupInNamesIsShownAsWritten) {
    const std::vector<std::string> names = {"a|b",        "*bold*",      "[link](contents.md)",
                                            "`code`",     "under_score", "back\\slash",
                                            "<b>tag</b>", "~strike~",    "#1",
                                            "&amp;"};
    std::vector<DimensionSpec> dimensions = menuDimensions();
    dimensions[2].units.clear();
    for (const std::string& name : names)
        dimensions[2].units.push_back({name, "1"});
    ASSERT_TRUE(generate(dimensions)) << m_error;

    const std::vector<Row> rows = topictables::tableUnder(m_topic, "Volume");
    ASSERT_EQ(rows.size(), names.size());
    for (size_t j = 0; j < names.size(); ++j) {
        ASSERT_EQ(rows[j].size(), 3u) << names[j];
        EXPECT_EQ(rows[j][0], names[j]);
    }
    // A link to a topic that does not exist would fail the help build.
    EXPECT_EQ(m_topic.find("[link](contents.md)"), std::string::npos);
}

TEST_F(ConversionTablesTopic, TemperatureIsConvertedByFormulasWhateverItsCase) {
    for (const char* name : {"Temperature", "TEMPERATURE", "temperature"}) {
        SCOPED_TRACE(name);
        std::vector<DimensionSpec> dimensions = menuDimensions();
        dimensions[21].name = name;
        // Distinct factors: the program ignores them, so the topic must not show them.
        dimensions[21].units = {{"C", "11.5"}, {"K", "12.5"},  {"F", "13.5"},
                                {"R", "14.5"}, {"Re", "15.5"}, {"sixth", "16.5"}};
        ASSERT_TRUE(generate(dimensions)) << m_error;

        const std::vector<Row> rows = topictables::tableUnder(m_topic, name);
        ASSERT_EQ(rows.size(), 6u);
        for (const Row& row : rows) {
            ASSERT_EQ(row.size(), 2u);
            EXPECT_EQ(row[1].find(".5"), std::string::npos) << row[1];
        }
        EXPECT_NE(rows[1][1].find("C + 273.15"), std::string::npos);
        EXPECT_NE(rows[2][1].find("C × 1.8 + 32"), std::string::npos);
        EXPECT_NE(rows[3][1].find("(C + 273.15) × 1.8"), std::string::npos);
        EXPECT_NE(rows[4][1].find("C / 1.25"), std::string::npos);
        EXPECT_NE(rows[5][1].find("not converted"), std::string::npos);
    }
}

TEST_F(ConversionTablesTopic, TemperatureNameKeepingItsLineEndIsConvertedByFactors) {
    // The program compares the whole name, line end included, so this dimension is
    // converted by its factors like any other; the topic must say the same.
    std::vector<DimensionSpec> dimensions = menuDimensions();
    dimensions[21].nameEndsLine = true;
    ASSERT_TRUE(generate(dimensions)) << m_error;

    const std::vector<Row> rows = topictables::tableUnder(m_topic, "Temperature ");
    ASSERT_EQ(rows.size(), 5u);
    for (const Row& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[1], "1");
    }
}

TEST_F(ConversionTablesTopic, ListsOnlyTheDimensionsTheMenuOpens) {
    std::vector<DimensionSpec> dimensions = menuDimensions();
    dimensions.push_back({"Extra", {{"extra unit", "1"}}});
    ASSERT_TRUE(generate(dimensions)) << m_error;

    EXPECT_EQ(topictables::headings(m_topic),
              std::vector<std::string>(std::begin(MenuNames), std::end(MenuNames)));
    EXPECT_EQ(m_topic.find("extra unit"), std::string::npos);
}

TEST_F(ConversionTablesTopic, RefusesTablesItCannotDescribe) {
    std::vector<DimensionSpec> short_ = menuDimensions();
    short_.pop_back();
    EXPECT_FALSE(generate(short_));
    EXPECT_NE(m_error.find("21"), std::string::npos) << m_error;

    // 0x81 is a byte that windows-1252 leaves undefined.
    std::vector<DimensionSpec> undefined = menuDimensions();
    undefined[0].units[1].name = "bad \x81 byte";
    EXPECT_FALSE(generate(undefined));
    EXPECT_NE(m_error.find("unit 2 of Length"), std::string::npos) << m_error;
    EXPECT_TRUE(m_topic.empty());
}

int runTool(const std::string& dataFile, const std::string& output) {
    const std::string command = std::string("'") + PLMR_HELP_TABLES_TOOL + "' '" + dataFile +
                                "' '" + output + "' 2>/dev/null";
    return std::system(command.c_str());
}

TEST_F(ConversionTablesTopic, ToolWritesTheTopicOrNothing) {
    const std::string output = m_dir + "/topic.md";
    std::vector<DimensionSpec> dimensions = menuDimensions();
    ASSERT_EQ(runTool(writeTableFile(dimensions), output), 0);
    EXPECT_EQ(topictables::readFile(output).rfind("# Conversion Tables\n", 0), 0u);

    std::remove(output.c_str());
    dimensions[3].units[0].name = "\x81";
    EXPECT_NE(runTool(writeTableFile(dimensions), output), 0);
    EXPECT_NE(access(output.c_str(), F_OK), 0);
    EXPECT_NE(access((output + ".part").c_str(), F_OK), 0);

    EXPECT_NE(runTool(m_dir + "/missing.dat", output), 0);
    EXPECT_NE(access(output.c_str(), F_OK), 0);
}

} // namespace
