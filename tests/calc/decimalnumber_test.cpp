#include <decimalnumber.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* what;
    std::string text;
    float value;
};

const Case cases[] = {
    {"integer", "42", 42.0f},
    {"leading white space of every kind", " \t\n\v\f\r5", 5.0f},
    {"plus sign", "+7", 7.0f},
    {"point without fraction", "3.", 3.0f},
    {"point without fraction before an exponent", "1.e5", 100000.0f},
    {"fraction without integer part", ".25", 0.25f},
    {"point alone", ".", 0.0f},
    {"sign alone", "-", 0.0f},
    {"exponent with sign", "2.5E-2", 0.025f},
    {"exponent without digits stops before the e", "4e", 4.0f},
    {"exponent sign without digits", "4e-x", 4.0f},
    {"blank inside the number ends it", "1 000", 1.0f},
    {"hexadecimal prefix reads the zero", "0x1p3", 0.0f},
    {"infinity", "infinity", 0.0f},
    {"negative NaN", "-nan", 0.0f},
    {"below the smallest single is zero", "1e-50", 0.0f},
    {"below the smallest double is zero", "1e-400", 0.0f},
    {"above the largest double", "1e400", HUGE_VALF},
    {"many zeros before a tiny digit", "0." + std::string(400, '0') + "1", 0.0f},
    {"many digits above the double range", std::string(400, '9'), HUGE_VALF},
    {"just above the rounding boundary", "3.4028236e38", HUGE_VALF},
    {"negative beyond the range", "-1e39", -HUGE_VALF},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.text.substr(0, 40) << '"';
}

class DecimalNumberTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecimalNumberTest, ReadsTheCForm) {
    EXPECT_EQ(readDecimalNumber(GetParam().text.c_str()), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalNumberTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char c : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

#ifndef PELMORA_GERMAN_LOCALE
#define PELMORA_GERMAN_LOCALE ""
#define PELMORA_LOCALE_DIR ""
#endif

// The user's locale decides the C library's decimal point; the field's number never depends on
// it.
TEST(DecimalNumberLocaleTest, AGermanLocaleReadsThePointAndStopsAtTheComma) {
    if (std::string(PELMORA_GERMAN_LOCALE).empty())
        GTEST_SKIP() << "no German locale could be built on this machine";
    setenv("LOCPATH", PELMORA_LOCALE_DIR, 1);
    ASSERT_NE(std::setlocale(LC_ALL, PELMORA_GERMAN_LOCALE), nullptr);
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the locale's decimal comma is not in effect";
    const float point = readDecimalNumber("2.5");
    const float comma = readDecimalNumber("1,5");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(point, 2.5f);
    EXPECT_EQ(comma, 1.0f);
}

} // namespace
