// Conversion by factors and by the temperature formulas, and the text of the result lines.
#include "fixturefile.h"
#include "ieeefloat.h"
#include "plmrcalc.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string TEMPERATURE =
    dimensionRecord("Temperature", 5) + unitRecord("degrees Celsius", "1") +
    unitRecord("kelvin", "1") + unitRecord("degrees Fahrenheit", "1") +
    unitRecord("degrees Rankine", "1") + unitRecord("degrees Reaumur", "1");

std::unique_ptr<PelmoraClass> tablesFrom(const std::string& bytes) {
    return std::make_unique<PelmoraClass>(writeFixture(bytes).c_str());
}

// A dimension set up by hand: its name and one unit for each factor.
DimensionClass dimensionWithFactors(const char* name, const std::vector<float>& factors) {
    DimensionClass d;
    std::strcpy(d.name, name);
    d.number_of_conversions = static_cast<std::int16_t>(factors.size());
    for (std::size_t i = 0; i < factors.size(); ++i)
        d.member[i].Update(factors[i]);
    return d;
}

// The result lines of every unit after v is entered in unit `unit` of dimension k.
std::string linesAfter(PelmoraClass& tables, int k, int unit, float v) {
    tables.Set(k);
    tables.SetConversion(unit);
    tables.Convert(v);
    std::string lines;
    for (int i = 0; i < tables.NumberOfConversions(); ++i) {
        char line[CONVERSION_LINE_SIZE];
        tables.Conversion(line, i);
        lines += line;
        lines += '\n';
    }
    return lines;
}

} // namespace

TEST(Temperature, LinesMatchTheSinglePrecisionSteps) {
    auto tables = tablesFrom("1\n" + TEMPERATURE);
    struct Case {
        int unit;
        float value;
        const char* lines;
    } const cases[] = {
        {0, 0.0f,
         "0.000000E+00 degrees Celsius = 0.000000E+00 degrees Celsius\n"
         "0.000000E+00 degrees Celsius =  273.150 kelvin\n"
         "0.000000E+00 degrees Celsius = 31.99998 degrees Fahrenheit\n"
         "0.000000E+00 degrees Celsius =  491.670 degrees Rankine\n"
         "0.000000E+00 degrees Celsius = 0.000000E+00 degrees Reaumur\n"},
        {2, 32.0f,
         "32.00000 degrees Fahrenheit = -6.103516E-06 degrees Celsius\n"
         "32.00000 degrees Fahrenheit =  273.150 kelvin\n"
         "32.00000 degrees Fahrenheit = 32.00000 degrees Fahrenheit\n"
         "32.00000 degrees Fahrenheit =  491.670 degrees Rankine\n"
         "32.00000 degrees Fahrenheit = -4.882812E-06 degrees Reaumur\n"},
        {0, 100.0f,
         " 100.000 degrees Celsius =  100.000 degrees Celsius\n"
         " 100.000 degrees Celsius =  373.150 kelvin\n"
         " 100.000 degrees Celsius =  212.000 degrees Fahrenheit\n"
         " 100.000 degrees Celsius =  671.670 degrees Rankine\n"
         " 100.000 degrees Celsius = 80.00000 degrees Reaumur\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesAfter(*tables, 0, c.unit, c.value), c.lines) << c.value;
}

// Each row enters a value in one scale and expects the stored single-precision results, as
// computed step by step: each step narrows to float before the next reads it.
TEST(Temperature, EveryScaleRunsItsStepsInOrder) {
    auto tables = tablesFrom("1\n" + TEMPERATURE);
    auto f = [](double d) { return static_cast<float>(d); };
    struct Case {
        int unit;
        float value;
        float C, K, F, R, Re;
    };
    std::vector<Case> cases;
    {
        const float K = 300.0f, C = f(K - 273.15), R = f(K * 1.8), F = f(R - 459.67);
        cases.push_back({1, K, C, K, F, R, f(C / 1.25)});
    }
    {
        const float R = 500.0f, F = f(R - 459.67), K = f(R / 1.8), C = f(K - 273.15);
        cases.push_back({3, R, C, K, F, R, f(C / 1.25)});
    }
    {
        const float Re = 80.0f, C = f(Re * 1.25), K = f(C + 273.15), R = f(K * 1.8);
        cases.push_back({4, Re, C, K, f(R - 459.67), R, Re});
    }
    {
        const float F = -40.0f, R = f(F + 459.67), K = f(R / 1.8), C = f(K - 273.15);
        cases.push_back({2, F, C, K, F, R, f(C / 1.25)});
    }
    for (const Case& c : cases) {
        tables->Set(0);
        tables->SetConversion(c.unit);
        tables->Convert(c.value);
        const DimensionClass& d = tables->dimension[0];
        EXPECT_EQ(d.value[0], c.C) << "unit " << c.unit;
        EXPECT_EQ(d.value[1], c.K) << "unit " << c.unit;
        EXPECT_EQ(d.value[2], c.F) << "unit " << c.unit;
        EXPECT_EQ(d.value[3], c.R) << "unit " << c.unit;
        EXPECT_EQ(d.value[4], c.Re) << "unit " << c.unit;
    }
}

TEST(Temperature, NameIsComparedWithoutRegardToCase) {
    for (const char* name : {"TEMPERATURE", "temperature", "TeMpErAtUrE"}) {
        DimensionClass d;
        std::strcpy(d.name, name);
        d.Set(0);
        d.Update(100.0f);
        d.Convert();
        EXPECT_EQ(d.Value(1), 373.15f) << name;
        EXPECT_EQ(d.Value(4), 80.0f) << name;
    }
}

TEST(Temperature, UnknownCurrentUnitChangesNothing) {
    for (int unit : {5, 19, -1}) {
        DimensionClass d;
        std::strcpy(d.name, "Temperature");
        for (int i = 0; i < MAX_CONVERSIONS; ++i)
            d.value[i] = static_cast<float>(i);
        d.current = static_cast<std::int16_t>(unit);
        d.ConvertTemperature();
        for (int i = 0; i < MAX_CONVERSIONS; ++i)
            EXPECT_EQ(d.value[i], static_cast<float>(i)) << "unit " << unit << ", value " << i;
    }
}

TEST(Temperature, OnlyTheFirstFiveValuesAreWritten) {
    DimensionClass d;
    std::strcpy(d.name, "Temperature");
    d.number_of_conversions = 7;
    d.value[5] = 7.0f;
    d.value[6] = 8.0f;
    d.Convert(0);
    EXPECT_EQ(d.value[5], 7.0f);
    EXPECT_EQ(d.value[6], 8.0f);
}

TEST(FString, PicksTheFormatByMagnitude) {
    struct Case {
        float d;
        const char* format;
        const char* printed;
    } const cases[] = {
        {-40.0f, "%8.6E", "-4.000000E+01"},
        {0.0f, "%8.6E", "0.000000E+00"},
        {1e-05f, "%8.6E", "1.000000E-05"},
        {0.00002f, "%8.6f", "0.000020"},
        {0.5f, "%8.6f", "0.500000"},
        {1.0f, "%8.5f", " 1.00000"},
        {99.99f, "%8.5f", "99.99000"},
        {100.0f, "%8.3f", " 100.000"},
        {9999.5f, "%8.3f", "9999.500"},
        {10000.0f, "%8.6E", "1.000000E+04"},
        {std::numeric_limits<float>::quiet_NaN(), "%8.6E", "     NAN"},
        {std::numeric_limits<float>::infinity(), "%8.6E", "     INF"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FString(c.d), c.format) << c.d;
        char printed[32];
        std::snprintf(printed, sizeof printed, FString(c.d), double(c.d));
        EXPECT_STREQ(printed, c.printed) << c.d;
    }
}

TEST(ConvertByFactors, LinesPairTheEnteredValueWithEachUnit) {
    auto tables = tablesFrom("1\n" + dimensionRecord("Length", 3) + unitRecord("metre", "1") +
                             unitRecord("centimetre", "100") + unitRecord("foot", "3.28084"));
    EXPECT_EQ(linesAfter(*tables, 0, 0, 2.5f), " 2.50000 metre =  2.50000 metre\n"
                                               " 2.50000 metre =  250.000 centimetre\n"
                                               " 2.50000 metre =  8.20210 foot\n");
}

TEST(ConvertByFactors, ValuesGoThroughTheBaseUnit) {
    const std::vector<float> factors = {1.0f, 100.0f, 3.28084f};
    DimensionClass d = dimensionWithFactors("Length", factors);
    struct Case {
        int unit;
        float value;
    } const cases[] = {{0, 2.5f}, {1, 250.0f}, {2, 10.0f}, {1, -3.0f}};
    for (const Case& c : cases) {
        d.Set(c.unit);
        d.Update(c.value);
        d.Convert();
        const double base = double(c.value) / factors[c.unit];
        EXPECT_EQ(d.Value(c.unit), c.value) << c.unit;
        EXPECT_EQ(d.Value(0), static_cast<float>(base)) << c.unit;
        for (int i = 1; i < 3; ++i) {
            if (i == c.unit)
                continue;
            EXPECT_EQ(d.Value(i),
                      static_cast<float>(double(c.value) * factors[i] / factors[c.unit]))
                << c.unit << " -> " << i;
        }
    }
}

TEST(ConvertByFactors, FirstUnitFactorIsAppliedWhenEnteringInIt) {
    DimensionClass d = dimensionWithFactors("Odd", {2.0f, 10.0f});
    d.Convert(0);
    EXPECT_EQ(d.Value(0), 0.0f);
    d.Update(8.0f);
    d.Convert();
    // value[0] becomes 8 / 2 first, and the second unit is computed from that.
    EXPECT_EQ(d.Value(0), 4.0f);
    EXPECT_EQ(d.Value(1), 20.0f);
}

TEST(ConvertByFactors, ZeroFactorGivesTheIeeeResult) {
    const float inf = std::numeric_limits<float>::infinity();
    DimensionClass d = dimensionWithFactors("Length", {1.0f, 0.0f, -2.0f});
    d.Set(1);
    struct Case {
        float entered;
        float base;
        float third;
    } const cases[] = {{5.0f, inf, -inf}, {-5.0f, -inf, inf}};
    for (const Case& c : cases) {
        d.Update(c.entered);
        d.Convert();
        EXPECT_EQ(d.Value(0), c.base) << c.entered;
        EXPECT_EQ(d.Value(2), c.third) << c.entered;
    }
    d.Update(0.0f);
    d.Convert();
    EXPECT_TRUE(std::isnan(d.Value(0)));
    EXPECT_TRUE(std::isnan(d.Value(2)));
}

// A dimension the file did not supply has only factors of 0: the entered value divided by
// the first factor replaces itself.
TEST(ConvertByFactors, UnsuppliedDimensionGivesInfinityOrNanLines) {
    PelmoraClass tables("/nonexistent/plmr.dat");
    tables.Set(3);
    tables.SetConversion(0);
    struct Case {
        float entered;
        const char* line;
    } const cases[] = {
        {1.0f, "     INF none =      INF none"},
        {-2.0f, "    -INF none =     -INF none"},
        {0.0f, "     NAN none =      NAN none"},
    };
    for (const Case& c : cases) {
        tables.Convert(c.entered);
        char line[CONVERSION_LINE_SIZE];
        tables.Conversion(line, 0);
        EXPECT_STREQ(line, c.line) << c.entered;
    }
}

TEST(ConvertByFactors, ResultsBeyondSinglePrecisionBecomeInfinity) {
    DimensionClass d = dimensionWithFactors("Length", {1.0f, 1e30f, -1e30f});
    d.Set(0);
    d.Update(1e20f);
    d.Convert();
    EXPECT_EQ(d.Value(1), std::numeric_limits<float>::infinity());
    EXPECT_EQ(d.Value(2), -std::numeric_limits<float>::infinity());
}

TEST(NarrowToFloat, RoundsLikeAStoreAndOverflowsToInfinity) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        double d;
        float expected;
    } const cases[] = {
        {1.0, 1.0f},
        {0.1, 0.1f},
        {double(FLT_MAX), FLT_MAX},
        {-double(FLT_MAX), -FLT_MAX},
        // Within half a unit in the last place of FLT_MAX the nearest float is FLT_MAX.
        {0x1.fffffefffffffp127, FLT_MAX},
        {0x1.ffffffp127, inf},
        {1e39, inf},
        {-1e39, -inf},
        {DBL_MAX, inf},
        {-DBL_MAX, -inf},
        {double(inf), inf},
        {1e-50, 0.0f},
        {1e-40, static_cast<float>(1e-40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(narrowToFloat(c.d), c.expected) << c.d;
    EXPECT_TRUE(std::isnan(narrowToFloat(std::numeric_limits<double>::quiet_NaN())));
}

TEST(IeeeDivide, ZeroDivisorGivesSignedInfinityOrNan) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double a, b, expected;
    } const cases[] = {
        {1.0, 0.0, inf}, {-1.0, 0.0, -inf}, {1.0, -0.0, -inf}, {-1.0, -0.0, inf},
        {inf, 0.0, inf}, {6.0, 3.0, 2.0},   {1.0, inf, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ieeeDivide(c.a, c.b), c.expected) << c.a << " / " << c.b;
    EXPECT_TRUE(std::isnan(ieeeDivide(0.0, 0.0)));
    EXPECT_TRUE(std::isnan(ieeeDivide(std::nan(""), 0.0)));
}

// Two negative exponent-form numbers and two names of 39 characters make the longest line.
TEST(ConversionLine, LongestLineFitsAndNothingIsWrittenBeyondIt) {
    const std::string longName(NAME_SIZE - 1, 'n');
    PelmoraClass tables("/nonexistent/plmr.dat");
    DimensionClass& d = tables.Dimension(0);
    d.number_of_conversions = 2;
    d.member[0].Update(longName.c_str());
    d.member[0].Update(1.0f);
    d.member[1].Update(longName.c_str());
    tables.Set(0);
    tables.SetConversion(0);
    struct Case {
        float secondFactor;
        std::string line;
    } const cases[] = {
        {-1.0f, "-3.000000E+38 " + longName + " = 3.000000E+38 " + longName},
        {1.0f, "-3.000000E+38 " + longName + " = -3.000000E+38 " + longName},
    };
    for (const Case& c : cases) {
        d.member[1].Update(c.secondFactor);
        tables.Convert(-3.0e38f);
        char buffer[CONVERSION_LINE_SIZE + 16];
        std::memset(buffer, '#', sizeof buffer);
        tables.Conversion(buffer, 1);
        EXPECT_EQ(std::string(buffer), c.line);
        for (std::size_t i = c.line.size() + 1; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '#') << i;
    }
    EXPECT_EQ(cases[1].line.size() + 1, CONVERSION_LINE_SIZE);
}
