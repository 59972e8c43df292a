// Numbers in the file and in result lines use '.', whatever locale the process runs under.
#include "fixturefile.h"
#include "plmrcalc.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef PELMORA_GERMAN_LOCALE
#define PELMORA_GERMAN_LOCALE ""
#define PELMORA_LOCALE_DIR ""
#endif

namespace {

class GermanLocale : public testing::Test {
protected:
    void SetUp() override {
        if (std::string(PELMORA_GERMAN_LOCALE).empty())
            GTEST_SKIP() << "no German locale could be built on this machine";
        setenv("LOCPATH", PELMORA_LOCALE_DIR, 1);
        ASSERT_NE(std::setlocale(LC_ALL, PELMORA_GERMAN_LOCALE), nullptr);
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5") << "the locale's decimal comma is not in effect";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

} // namespace

TEST_F(GermanLocale, FileIsReadAndLinesArePrintedWithAPoint) {
    const std::string path =
        writeFixture("1\n" + dimensionRecord("Length", 3) + unitRecord("metre", "1") +
                     unitRecord("foot", "3.28084") + unitRecord("kilometre", "1.0e-3"));
    PelmoraClass tables(path.c_str());
    EXPECT_EQ(tables.Dimension(0).member[1].factor, 3.28084f);
    EXPECT_EQ(tables.Dimension(0).member[2].factor, 0.001f);
    tables.Set(0);
    tables.SetConversion(0);
    tables.Convert(2.5f);
    char line[CONVERSION_LINE_SIZE];
    tables.Conversion(line, 1);
    EXPECT_STREQ(line, " 2.50000 metre =  8.20210 foot");
    tables.Conversion(line, 2);
    EXPECT_STREQ(line, " 2.50000 metre = 0.002500 kilometre");
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the process's locale must be left as it was";
}
