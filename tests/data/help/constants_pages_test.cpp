// The nine constants pages give every value with its uncertainty and its source, and the
// values that follow from definitions as those definitions give them.

#include "plmrcalc.h"
#include "topictables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const ConstantsPages[] = {"distance",     "area", "volume",  "time",    "velocity",
                                      "acceleration", "mass", "density", "pressure"};

bool hasDigit(const std::string& s) {
    return s.find_first_of("0123456789") != std::string::npos;
}

// Digits grouped by a plain blank, where the viewer may break the line inside the number.
bool hasBreakableNumber(const std::string& s) {
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == ' ' && std::isdigit(static_cast<unsigned char>(s[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(s[i + 1])))
            return true;
    }
    return false;
}

TEST(ConstantsPages, EveryValueHasItsUncertaintyAndSource) {
    for (const char* page : ConstantsPages) {
        SCOPED_TRACE(page);
        const std::string text =
            topictables::readFile(std::string(PELMORA_SOURCE_DIR "/data/help/") + page + ".md");
        ASSERT_FALSE(text.empty());
        size_t values = 0;
        for (const std::string& heading : topictables::headings(text)) {
            for (const topictables::Row& row : topictables::tableUnder(text, heading)) {
                SCOPED_TRACE(row.empty() ? std::string() : row[0]);
                ASSERT_EQ(row.size(), 4u);
                for (const std::string& cell : row) {
                    EXPECT_FALSE(cell.empty());
                    EXPECT_FALSE(hasBreakableNumber(cell)) << cell;
                }
                EXPECT_TRUE(hasDigit(row[1])) << row[1];
                ++values;
            }
        }
        EXPECT_GT(values, 0u);
    }
}

// A value as the page writes it: digits grouped by narrow no-break spaces, "..." where the
// decimals go on, and a power of ten in superscript digits after a no-break "×".
struct Shown {
    double value = 0;
    double lastDigit = 0; // the value of one unit in the last digit shown
    bool cut = false;     // "...": the digits are cut, not rounded
    size_t end = 0;       // where the number ends in its cell
};

const char* const GroupSeparator = "\u202F";
const char* const TimesTen = "\u00A0×\u00A010";
const char* const Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

bool startsWith(const std::string& s, size_t at, const char* prefix) {
    return s.compare(at, std::strlen(prefix), prefix) == 0;
}

// The first number of the cell; words in front of it ("about") are passed over.
bool readShown(const std::string& cell, Shown* shown) {
    size_t p = cell.find_first_of("0123456789");
    if (p == std::string::npos)
        return false;
    std::string digits;
    int decimals = -1;
    const size_t separator = std::strlen(GroupSeparator);
    while (p < cell.size()) {
        const char c = cell[p];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            if (decimals >= 0)
                ++decimals;
            ++p;
        } else if (c == '.' && decimals < 0 && !startsWith(cell, p, "...")) {
            digits += c;
            decimals = 0;
            ++p;
        } else if (startsWith(cell, p, GroupSeparator) && p + separator < cell.size() &&
                   std::isdigit(static_cast<unsigned char>(cell[p + separator]))) {
            p += separator;
        } else {
            break;
        }
    }
    shown->cut = startsWith(cell, p, "...");
    if (shown->cut)
        p += 3;
    int exponent = 0;
    // A power of ten alone, as in 10⁻²⁸ m², is a power of ten times one.
    const bool barePower =
        digits == "10" && (startsWith(cell, p, "⁻") || [&] {
            return std::any_of(std::begin(Superscripts), std::end(Superscripts),
                               [&](const char* d) { return startsWith(cell, p, d); });
        }());
    if (barePower)
        digits = "1";
    if (barePower || startsWith(cell, p, TimesTen)) {
        if (!barePower)
            p += std::strlen(TimesTen);
        const bool negative = startsWith(cell, p, "⁻");
        if (negative)
            p += std::strlen("⁻");
        bool any = false;
        for (;;) {
            int d = 0;
            while (d < 10 && !startsWith(cell, p, Superscripts[d]))
                ++d;
            if (d == 10)
                break;
            exponent = exponent * 10 + d;
            p += std::strlen(Superscripts[d]);
            any = true;
        }
        if (!any)
            return false;
        if (negative)
            exponent = -exponent;
    }
    shown->end = p;
    shown->value = std::stod(digits) * std::pow(10.0, exponent);
    shown->lastDigit = std::pow(10.0, exponent - std::max(decimals, 0));
    return true;
}

// Defining values the derived ones follow from.
constexpr double Pi = 3.14159265358979323846;
constexpr double C = 299792458;         // m/s
constexpr double JulianYear = 31557600; // s
constexpr double Au = 149597870700;     // m
constexpr double WgsA = 6378137;        // m
constexpr double WgsF = 1 / 298.257223563;
constexpr double WgsB = WgsA * (1 - WgsF);                  // m
constexpr double GmEarth = 3.986004418e14;                  // m³/s²
constexpr double GmSun = 1.3271244e20;                      // m³/s², nominal
constexpr double GmJupiter = 1.2668653e17;                  // m³/s², nominal
constexpr double RSun = 6.957e8;                            // m, nominal
constexpr double G = 6.67430e-11;                           // m³/(kg·s²)
constexpr double R = 8.314462618153241;                     // J/(mol·K), from N_A and k
constexpr double Foot = 0.3048;                             // m
constexpr double UsGallon = 231 * 0.0254 * 0.0254 * 0.0254; // m³
constexpr double MoonDistance = 384400e3;                   // m, as the pages take it

double earthEllipsoidArea() {
    const double e = std::sqrt(2 * WgsF - WgsF * WgsF);
    return 2 * Pi * WgsA * WgsA * (1 + (1 - e * e) / e * std::atanh(e));
}

struct Derived {
    const char* page;
    const char* quantity; // the start of the row's first cell
    double expected;      // in the unit the page writes the value in
};

// The page must write each value rounded (or, with "...", cut) from what its definition
// gives: a wrong digit in a value marked exact or computed is a wrong fact.
TEST(ConstantsPages, DerivedValuesAgreeWithTheirDefinitions) {
    const Derived cases[] = {
        {"distance", "Earth's polar radius", WgsB},
        {"distance", "Earth's mean radius", (2 * WgsA + WgsB) / 3},
        {"distance", "Light-year", C * JulianYear},
        {"distance", "Parsec", Au * 648000 / Pi},
        {"area", "ISO A4 sheet", 0.210 * 0.297},
        {"area", "ISO A0 sheet", 0.841 * 1.189},
        {"area", "Tennis court", 78 * 36 * Foot * Foot},
        {"area", "International acre", 43560 * Foot * Foot},
        {"area", "Square mile", 5280 * Foot * 5280 * Foot},
        {"area", "Surface area of the Earth", earthEllipsoidArea()},
        {"area", "Cross-section of the Earth", Pi * WgsA * WgsA},
        {"area", "Surface area of the Sun", 4 * Pi * RSun * RSun},
        {"volume", "Molar volume at 273.15 K (0 °C) and 101.325 kPa", R * 273.15 / 101325},
        {"volume", "Molar volume at 273.15 K (0 °C) and 100 kPa", R * 273.15 / 100000},
        {"volume", "US fluid ounce", UsGallon / 128},
        {"volume", "US gallon", UsGallon},
        {"volume", "Cubic foot", Foot * Foot * Foot},
        {"volume", "Barrel of oil", 42 * UsGallon},
        {"volume", "Volume of the Earth", 4.0 / 3 * Pi * WgsA * WgsA * WgsB},
        {"volume", "Volume of the Sun", 4.0 / 3 * Pi * RSun * RSun * RSun},
        {"time", "Second (s)", 1 / 9192631770.0},
        {"time", "Julian year", JulianYear / 86400},
        {"time", "Gregorian calendar year", 365 + 97.0 / 400},
        {"time", "Light time for one astronomical unit", Au / C},
        {"time", "Light time Earth–Moon", MoonDistance / C},
        {"velocity", "Rotation speed of the Earth's surface", 2 * Pi * WgsA / 86164.0989},
        {"velocity", "Circular orbital speed", std::sqrt(GmEarth / WgsA) / 1000},
        {"velocity", "Escape speed from the Earth's", std::sqrt(2 * GmEarth / WgsA) / 1000},
        {"velocity", "Mean orbital speed of the Earth", 2 * Pi * Au / (365.256363 * 86400) / 1000},
        {"velocity", "Escape speed from the surface of the Sun",
         std::sqrt(2 * GmSun / RSun) / 1000},
        {"acceleration", "Gravitational acceleration of the Earth",
         GmEarth / (MoonDistance * MoonDistance)},
        {"acceleration", "Gravitational acceleration of the Sun", GmSun / (Au * Au)},
        {"acceleration", "Jupiter", GmJupiter / (7.1492e7 * 7.1492e7)},
        {"acceleration", "Sun (at the nominal radius)", GmSun / (RSun * RSun)},
        {"mass", "Mass of the Earth", GmEarth / G},
        {"mass", "Mass of the Moon", GmEarth / G * 0.0123000371},
        {"mass", "Mass of Jupiter", GmJupiter / G},
        {"mass", "Mass of the Sun", GmSun / G},
        {"density", "Mean density of the Earth", GmEarth / G / (4.0 / 3 * Pi * WgsA * WgsA * WgsB)},
        {"density", "Mean density of the Sun", GmSun / G / (4.0 / 3 * Pi * RSun * RSun * RSun)},
        {"pressure", "Torr", 101325.0 / 760},
        {"pressure", "Conventional millimetre of mercury", 13595.1 * 9.80665 * 1e-3},
    };
    for (const Derived& c : cases) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.quantity);
        const std::string text =
            topictables::readFile(std::string(PELMORA_SOURCE_DIR "/data/help/") + c.page + ".md");
        std::vector<std::string> values;
        for (const std::string& heading : topictables::headings(text)) {
            for (const topictables::Row& row : topictables::tableUnder(text, heading)) {
                if (row.size() == 4 && row[0].rfind(c.quantity, 0) == 0)
                    values.push_back(row[1]);
            }
        }
        ASSERT_EQ(values.size(), 1u);
        Shown shown;
        ASSERT_TRUE(readShown(values[0], &shown)) << values[0];
        if (shown.cut) {
            EXPECT_GE(c.expected, shown.value - 1e-9 * shown.lastDigit) << values[0];
            EXPECT_LT(c.expected, shown.value + shown.lastDigit) << values[0];
        } else {
            // Half a unit in the last digit, and no less than the rounding of the arithmetic.
            const double tolerance = std::max(shown.lastDigit / 2, std::fabs(c.expected) * 1e-15);
            EXPECT_NEAR(shown.value, c.expected, tolerance) << values[0];
        }
    }
}

// The unit of Pelmora that each unit the pages write a value in stands for: its dimension's
// index and its name in the shipped plmr.dat.
struct PelmoraUnit {
    int dimension;
    const char* name;
};

const std::map<std::string, PelmoraUnit> PageUnits = {
    {"m", {0, "metre"}},
    {"km", {0, "kilometre"}},
    {"m²", {1, "square metre"}},
    {"km²", {1, "square kilometre"}},
    {"m³", {2, "cubic metre"}},
    // The molar volumes, which the page converts as volumes.
    {"m³/mol", {2, "cubic metre"}},
    {"s", {3, "second"}},
    {"d", {3, "day"}},
    {"m/s", {5, "metre per second"}},
    {"km/s", {5, "kilometre per second"}},
    {"m/s²", {7, "metre per second squared"}},
    {"kg", {8, "kilogram"}},
    {"kg/m³", {11, "kilogram per cubic metre"}},
    {"Pa", {10, "pascal"}},
};

// Values that are no quantity of a dimension of Pelmora.
const char* const Unitless[] = {"Flattening of the reference ellipsoid"};

const char* const BeyondMark = "†";

std::string unitAfter(const std::string& cell, size_t at) {
    if (at >= cell.size() || cell[at] != ' ')
        return {};
    const size_t end = std::min(cell.find_first_of(" (,", at + 1), cell.find("\u00A0", at + 1));
    return cell.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// The text between the table under the heading and the next heading.
std::string textAfterTable(const std::string& topic, const std::string& heading) {
    std::istringstream in(topic);
    std::string text;
    bool under = false;
    bool pastTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            if (under)
                break;
            under = line == "## " + heading;
            continue;
        }
        if (!under)
            continue;
        if (line.rfind("|", 0) == 0)
            pastTable = true;
        else if (pastTable)
            text += line + "\n";
    }
    return text;
}

// Whether Pelmora can show the value in every unit of its dimension: each result, and the value
// as entered, within single precision's normal range (no INF, no digits lost, no 0).
bool withinSinglePrecision(PelmoraClass& tables, const PelmoraUnit& unit, double value,
                           std::string* beyond) {
    DimensionClass& dimension = tables.Dimension(unit.dimension);
    int from = -1;
    for (int j = 0; j < dimension.number_of_conversions; ++j) {
        if (std::strcmp(dimension.member[j].units, unit.name) == 0)
            from = j;
    }
    EXPECT_GE(from, 0) << "plmr.dat has no unit " << unit.name;
    if (from < 0)
        return true;
    tables.Set(unit.dimension);
    tables.SetConversion(from);
    tables.Convert(float(value));
    bool within = true;
    for (int j = 0; j < dimension.number_of_conversions; ++j) {
        const float result = dimension.Value(j);
        if (!(std::fabs(result) >= FLT_MIN) || std::isinf(result)) {
            *beyond += std::string(dimension.member[j].units) + "; ";
            within = false;
        }
    }
    return within;
}

// A value that Pelmora cannot show in some unit of its own dimension, converted there with
// the real engine and the shipped plmr.dat, carries the mark †, and a note after its table
// (starting with †) says so; no other value carries the mark.
TEST(ConstantsPages, ValuesBeyondSinglePrecisionSaySoBesideThem) {
    const std::string dataFile = PELMORA_SOURCE_DIR "/data/plmr.dat";
    auto tables = std::make_unique<PelmoraClass>(dataFile.c_str());
    ASSERT_EQ(tables->Open(dataFile.c_str()), 1);
    size_t marked = 0;
    for (const char* page : ConstantsPages) {
        const std::string text =
            topictables::readFile(std::string(PELMORA_SOURCE_DIR "/data/help/") + page + ".md");
        for (const std::string& heading : topictables::headings(text)) {
            bool tableMarked = false;
            for (const topictables::Row& row : topictables::tableUnder(text, heading)) {
                SCOPED_TRACE(std::string(page) + ": " + row[0]);
                if (std::find(std::begin(Unitless), std::end(Unitless), row[0]) !=
                    std::end(Unitless))
                    continue;
                Shown shown;
                ASSERT_TRUE(readShown(row[1], &shown)) << row[1];
                const std::string unit = unitAfter(row[1], shown.end);
                const auto pelmora = PageUnits.find(unit);
                ASSERT_NE(pelmora, PageUnits.end()) << "unit '" << unit << "' of " << row[1];
                std::string beyond;
                const bool within =
                    withinSinglePrecision(*tables, pelmora->second, shown.value, &beyond);
                const bool mark = row[1].find(BeyondMark) != std::string::npos;
                EXPECT_EQ(mark, !within) << row[1] << "; beyond the range in: " << beyond;
                tableMarked = tableMarked || mark;
                marked += mark ? 1 : 0;
            }
            if (tableMarked) {
                const std::string after = textAfterTable(text, heading);
                EXPECT_NE(after.find(std::string("\n") + BeyondMark), std::string::npos)
                    << heading << ": no note after the table begins with " << BeyondMark;
            }
        }
    }
    // The Planck time and length and the masses and areas of the bodies of the solar system.
    EXPECT_GT(marked, 0u);
}

} // namespace
