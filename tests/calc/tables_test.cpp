// The unit tables as plain value classes: reset state, copies, accessors, strbobb.
#include "fixturefile.h"
#include "menudimensions.h"
#include "plmrcalc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<PelmoraClass> tablesFrom(const std::string& bytes) {
    return std::make_unique<PelmoraClass>(writeFixture(bytes).c_str());
}

} // namespace

TEST(Strbobb, RemovesTrailingBlanksOnly) {
    struct Case {
        const char* input;
        const char* expected;
    } const cases[] = {
        {"abc  ", "abc"},   {"", ""},
        {"    ", ""},       {"Volume Flow     ", "Volume Flow"},
        {"abc\t", "abc\t"}, {"abc \t ", "abc \t"},
        {"abc\n", "abc\n"}, {" lead", " lead"},
    };
    for (const Case& c : cases) {
        char buffer[40];
        std::strcpy(buffer, c.input);
        strbobb(buffer);
        EXPECT_STREQ(buffer, c.expected) << "input \"" << c.input << "\"";
    }
}

TEST(ResetState, MissingFileLeavesEveryDimensionReset) {
    PelmoraClass tables("/nonexistent/folder/plmr.dat");
    EXPECT_STREQ(tables.file_name, "/nonexistent/folder/plmr.dat");
    EXPECT_EQ(tables.current, 0);
    EXPECT_EQ(tables.number_of_dimensions, 0);
    for (int k = 0; k < MAX_DIMENSIONS; ++k) {
        const DimensionClass& d = tables.dimension[k];
        EXPECT_EQ(d.current, 0) << k;
        EXPECT_EQ(d.number_of_conversions, 0) << k;
        for (int i = 0; i < MAX_CONVERSIONS; ++i) {
            EXPECT_STREQ(d.member[i].units, "none") << k << "/" << i;
            EXPECT_EQ(d.member[i].factor, 0.0f) << k << "/" << i;
            EXPECT_EQ(d.value[i], 0.0f) << k << "/" << i;
        }
    }
}

TEST(ResetState, OverlongFileNameIsCutToItsField) {
    const std::string name = "/nonexistent/" + std::string(200, 'd') + "/plmr.dat";
    PelmoraClass tables(name.c_str());
    EXPECT_EQ(std::string(tables.file_name), name.substr(0, FILE_NAME_SIZE - 1));
}

TEST(ResetState, UnsuppliedDimensionsKeepTheirMenuNames) {
    PelmoraClass tables("/nonexistent/plmr.dat");
    const auto& expected = menuDimensionNames;
    for (int k = 0; k < 22; ++k)
        EXPECT_STREQ(tables.Name(k), expected[k]) << k;
    for (int k = 22; k < MAX_DIMENSIONS; ++k)
        EXPECT_STREQ(tables.Name(k), "") << k;
}

TEST(ResetState, DimensionsAfterAShortFileKeepDefaults) {
    auto tables = tablesFrom("22\n" + dimensionRecord("Distance", 1) + unitRecord("metre", "1"));
    EXPECT_STREQ(tables->Name(0), "Distance");
    EXPECT_STREQ(tables->Name(1), "Area");
    EXPECT_EQ(tables->Dimension(1).NumberOfConversions(), 0);
    EXPECT_STREQ(tables->Dimension(1).Units(0), "none");
}

TEST(ConversionTypeCopy, CopiesNameOnlyUpToItsTerminator) {
    ConversionType source{};
    source.Update("cm");
    source.Update(100.0f);
    ConversionType target{};
    std::memset(target.units, 'x', sizeof target.units);
    target.units[sizeof target.units - 1] = '\0';
    target.Update(source);
    EXPECT_EQ(target.factor, 100.0f);
    EXPECT_STREQ(target.units, "cm");
    EXPECT_EQ(target.units[3], 'x');
    EXPECT_EQ(target.units[38], 'x');
}

TEST(ConversionTypeCopy, OverlongNameIsCutToTheField) {
    ConversionType unit{};
    const std::string longName(60, 'n');
    unit.Update(longName.c_str());
    EXPECT_EQ(std::string(unit.units), std::string(NAME_SIZE - 1, 'n'));
}

TEST(DimensionCopy, CopiesCurrentUnitAndValues) {
    DimensionClass source;
    std::strcpy(source.name, "Length");
    source.number_of_conversions = 3;
    source.member[2].Update("inch");
    source.member[2].Update(39.37008f);
    source.Set(2);
    source.value[0] = 1.5f;
    source.value[19] = -4.0f;

    DimensionClass target;
    target.Update(source);
    EXPECT_STREQ(target.Name(), "Length");
    EXPECT_EQ(target.current, 2);
    EXPECT_EQ(target.NumberOfConversions(), 3);
    EXPECT_STREQ(target.Units(), "inch");
    EXPECT_EQ(target.member[2].factor, 39.37008f);
    EXPECT_EQ(target.Value(0), 1.5f);
    EXPECT_EQ(target.Value(19), -4.0f);
}

TEST(DimensionCopy, StoringADimensionOntoItselfKeepsIt) {
    auto tables = tablesFrom("1\n" + dimensionRecord("Length", 2) + unitRecord("metre", "1") +
                             unitRecord("centimetre", "100"));
    tables->Set(0);
    tables->SetConversion(1);
    tables->Convert(250.0f);
    tables->Update(tables->Dimension(0), 0);
    const DimensionClass& d = tables->dimension[0];
    EXPECT_STREQ(d.name, "Length");
    EXPECT_EQ(d.current, 1);
    EXPECT_EQ(d.number_of_conversions, 2);
    EXPECT_STREQ(d.member[1].units, "centimetre");
    EXPECT_EQ(d.value[0], 2.5f);
    EXPECT_EQ(d.value[1], 250.0f);
}

TEST(DimensionCopy, FreshlyLoadedDimensionHasCurrentZeroAndNoValues) {
    auto tables = tablesFrom("1\n" + dimensionRecord("Length", 2) + unitRecord("metre", "1") +
                             unitRecord("centimetre", "100"));
    const DimensionClass& d = tables->dimension[0];
    EXPECT_EQ(d.current, 0);
    for (float v : d.value)
        EXPECT_EQ(v, 0.0f);
}

TEST(Accessors, UnitsAndCountFollowTheCurrentDimension) {
    auto tables = tablesFrom("2\n" + dimensionRecord("Length", 2) + unitRecord("metre", "1") +
                             unitRecord("centimetre", "100") + dimensionRecord("Area", 3) +
                             unitRecord("square metre", "1") + unitRecord("are", "0.01") +
                             unitRecord("hectare", "0.0001"));
    tables->Set(0);
    tables->SetConversion(1);
    EXPECT_STREQ(tables->Units(), "centimetre");
    EXPECT_EQ(tables->NumberOfConversions(), 2);
    tables->Set(1);
    EXPECT_STREQ(tables->Units(), "square metre");
    EXPECT_EQ(tables->NumberOfConversions(), 3);
    tables->SetConversion(2);
    EXPECT_STREQ(tables->Units(), "hectare");
    tables->Set(0);
    EXPECT_STREQ(tables->Units(), "centimetre");
    EXPECT_EQ(tables->Name(1), tables->dimension[1].name);
    EXPECT_EQ(&tables->Dimension(1), &tables->dimension[1]);
}
