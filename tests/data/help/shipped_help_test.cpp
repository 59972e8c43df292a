// The help file that the build ships: the contexts the program asks for, and the
// Conversion Tables topic against the shipped data/plmr.dat.

#include "ansitext.h"
#include "file/compiledtopics.h"
#include "plmrcalc.h"
#include "tablestopic.h"
#include "topictables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using topictables::Row;

const std::string DataFile = PELMORA_SOURCE_DIR "/data/plmr.dat";

class ShippedHelp : public ::testing::Test {
protected:
    void SetUp() override {
        m_help = loadCompiledHelp(PLMR_HELP_FILE);
        ASSERT_TRUE(m_help) << PLMR_HELP_FILE << " is missing or damaged";
    }

    std::optional<std::map<std::uint32_t, CompiledTopic>> m_help;
};

TEST_F(ShippedHelp, HasExactlyTheContextsTheProgramAsksFor) {
    std::vector<std::uint32_t> expected = {0};
    for (std::uint32_t context = 256; context <= 265; ++context)
        expected.push_back(context);
    expected.push_back(272);

    std::vector<std::uint32_t> contexts;
    for (const auto& entry : *m_help)
        contexts.push_back(entry.first);
    EXPECT_EQ(contexts, expected);
}

TEST_F(ShippedHelp, EachContextOpensItsTopic) {
    // The Constants menu asks for 256 to 264 in its own order.
    const std::pair<std::uint32_t, const char*> expected[] = {
        {0, "Contents"},
        {256, "Distance Constants"},
        {257, "Area Constants"},
        {258, "Volume Constants"},
        {259, "Time Constants"},
        {260, "Velocity Constants"},
        {261, "Acceleration Constants"},
        {262, "Mass Constants"},
        {263, "Density Constants"},
        {264, "Pressure Constants"},
        {265, "Using Pelmora"},
        {272, "Conversion Tables"},
    };
    for (const auto& [context, title] : expected) {
        const auto topic = m_help->find(context);
        ASSERT_NE(topic, m_help->end()) << context;
        EXPECT_EQ(topic->second.title, title) << context;
    }
}

TEST_F(ShippedHelp, ConversionTablesListEveryUnitOfTheDataFileWithItsFactor) {
    auto tables = std::make_unique<PelmoraClass>(DataFile.c_str());
    ASSERT_EQ(tables->Open(DataFile.c_str()), 1) << DataFile;
    ASSERT_GE(tables->number_of_dimensions, 22);
    plmrhelp::FactorTexts written;
    auto rereadTables = std::make_unique<PelmoraClass>(DataFile.c_str());
    ASSERT_TRUE(plmrhelp::readTablesWithFactorTexts(DataFile.c_str(), *rereadTables, &written));
    const auto topic = m_help->find(272);
    ASSERT_NE(topic, m_help->end());
    const std::string& text = topic->second.text;

    AnsiToUtf8 utf8;
    for (int i = 0; i < 22; ++i) {
        DimensionClass& dimension = tables->dimension[i];
        const std::optional<std::string> name = utf8.convert(dimension.name);
        ASSERT_TRUE(name);
        SCOPED_TRACE(*name);
        const std::vector<Row> rows = topictables::tableUnder(text, *name);
        ASSERT_EQ(rows.size(), static_cast<size_t>(dimension.number_of_conversions));
        // Temperature, last, is converted by formulas and shows no factors.
        const size_t cells = i == 21 ? 2 : 3;
        for (int j = 0; j < dimension.number_of_conversions; ++j) {
            const ConversionType& unit = dimension.member[j];
            ASSERT_EQ(rows[j].size(), cells);
            EXPECT_EQ(rows[j][0], utf8.convert(unit.units).value_or("?"));
            if (cells == 3) {
                // The file's own digits, which read back to the factor the program holds.
                const std::string& text = written.at(i).at(j);
                EXPECT_EQ(rows[j][1].rfind(text, 0), 0u) << rows[j][0] << ": " << rows[j][1];
                EXPECT_EQ(std::strtof(text.c_str(), nullptr), unit.factor) << text;
            }
        }
    }
}

TEST_F(ShippedHelp, ConversionTablesPrintTheBarnAsTheFileWritesIt) {
    const auto topic = m_help->find(272);
    ASSERT_NE(topic, m_help->end());
    bool found = false;
    for (const Row& row : topictables::tableUnder(topic->second.text, "Area")) {
        if (row[0] != "barn")
            continue;
        found = true;
        EXPECT_EQ(row[1], "1E+28");
    }
    EXPECT_TRUE(found);
}

} // namespace
