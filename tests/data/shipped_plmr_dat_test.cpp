// The unit table file that ships with the program, read by the program's own reader.

#include "menudimensions.h"
#include "plmrcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string shippedFile = std::string(PELMORA_SOURCE_DIR) + "/data/plmr.dat";

const std::vector<std::string> menuDimensions(std::begin(menuDimensionNames),
                                              std::end(menuDimensionNames));

constexpr int temperatureIndex = 21;

std::unique_ptr<PelmoraClass> loadShipped() {
    return std::make_unique<PelmoraClass>(shippedFile.c_str());
}

// A name as the tables hold it, bounded by its array in case the terminator is missing.
std::string nameOf(const char (&field)[NAME_SIZE]) {
    return std::string(field, strnlen(field, NAME_SIZE));
}

// Names shown in a window must be one line of text: no line end or tab kept from the file.
bool hasControlCharacter(const std::string& name) {
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

const ConversionType* findUnit(DimensionClass& dimension, const std::string& units) {
    for (int i = 0; i < dimension.number_of_conversions; ++i)
        if (nameOf(dimension.member[i].units) == units)
            return &dimension.member[i];
    return nullptr;
}

TEST(ShippedTableFile, OpenReadsTheWholeFile) {
    auto tables = loadShipped();
    EXPECT_EQ(tables->Open(shippedFile.c_str()), 1);
}

TEST(ShippedTableFile, HasTheMenusDimensionsInItsOrder) {
    auto tables = loadShipped();
    ASSERT_EQ(tables->number_of_dimensions, static_cast<int>(menuDimensions.size()));
    for (std::size_t k = 0; k < menuDimensions.size(); ++k)
        EXPECT_EQ(nameOf(tables->dimension[k].name), menuDimensions[k]) << "index " << k;
}

TEST(ShippedTableFile, EveryNameFitsItsFieldOnOneLine) {
    auto tables = loadShipped();
    for (int k = 0; k < tables->number_of_dimensions; ++k) {
        DimensionClass& dimension = tables->dimension[k];
        const std::string name = nameOf(dimension.name);
        SCOPED_TRACE("dimension " + name);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), static_cast<std::size_t>(DIMENSION_NAME_FIELD));
        EXPECT_FALSE(hasControlCharacter(name));
        ASSERT_GE(dimension.number_of_conversions, 1);
        ASSERT_LE(dimension.number_of_conversions, MAX_CONVERSIONS);
        std::set<std::string> seen;
        for (int i = 0; i < dimension.number_of_conversions; ++i) {
            const std::string units = nameOf(dimension.member[i].units);
            SCOPED_TRACE("unit " + std::to_string(i) + " \"" + units + "\"");
            EXPECT_FALSE(units.empty());
            EXPECT_LE(units.size(), static_cast<std::size_t>(UNIT_NAME_FIELD));
            EXPECT_FALSE(hasControlCharacter(units));
            EXPECT_NE(units.back(), ' ');
            EXPECT_TRUE(seen.insert(units).second) << "two units share this name";
        }
    }
}

TEST(ShippedTableFile, FirstFactorIsOneAndEveryFactorIsAUsableNumber) {
    auto tables = loadShipped();
    for (int k = 0; k < tables->number_of_dimensions; ++k) {
        DimensionClass& dimension = tables->dimension[k];
        SCOPED_TRACE("dimension " + nameOf(dimension.name));
        EXPECT_EQ(dimension.member[0].factor, 1.0f);
        for (int i = 0; i < dimension.number_of_conversions; ++i) {
            const float factor = dimension.member[i].factor;
            // Normal and positive: a factor read as 0, a subnormal or an infinity would give
            // infinite or wildly imprecise conversions.
            EXPECT_TRUE(std::isnormal(factor) && factor > 0)
                << nameOf(dimension.member[i].units) << ": " << factor;
        }
    }
}

TEST(ShippedTableFile, TemperatureHasItsFiveScalesInOrder) {
    auto tables = loadShipped();
    DimensionClass& temperature = tables->dimension[temperatureIndex];
    const std::vector<std::string> scales = {"degrees Celsius", "kelvin", "degrees Fahrenheit",
                                             "degrees Rankine", "degrees Reaumur"};
    ASSERT_EQ(temperature.number_of_conversions, static_cast<int>(scales.size()));
    for (std::size_t i = 0; i < scales.size(); ++i)
        EXPECT_EQ(nameOf(temperature.member[i].units), scales[i]);
}

// The name is read as the engine compares it, so the dimension converts by its formulas.
TEST(ShippedTableFile, TemperatureConvertsByItsFormulas) {
    auto tables = loadShipped();
    tables->Set(temperatureIndex);
    tables->SetConversion(0);
    tables->Convert(100.0f);
    EXPECT_FLOAT_EQ(tables->dimension[temperatureIndex].Value(1), 373.15f);
    EXPECT_FLOAT_EQ(tables->dimension[temperatureIndex].Value(2), 212.0f);
}

struct KnownFactor {
    int dimension;
    const char* units;
    double perBaseUnit; // how many of the unit make one base unit, worked out by hand
};

// Values worked out from the definitions (NIST SP 811, CODATA 2018), rounded to 7 digits.
// Names are in windows-1252: \xB0 is the degree sign, \xE5 and \xF6 are a-ring and o-umlaut
// (a literal is split after \xB0 where a hex digit follows).
const KnownFactor knownFactors[] = {
    {0, "inch", 39.37008},
    {0, "foot", 3.280840},
    {0, "mile (international)", 6.213712e-4},
    {0, "nautical mile", 5.399568e-4},
    {0, "foot (US survey)", 3.280833},
    {0, "\xE5ngstr\xF6m", 1e10},
    {0, "light year", 1.057001e-16},
    {1, "square foot", 10.76391},
    {1, "acre (international)", 2.471054e-4},
    {1, "hectare", 1e-4},
    {2, "litre", 1000},
    {2, "cubic foot", 35.31467},
    {2, "gallon (US)", 264.1721},
    {2, "gallon (UK)", 219.9692},
    {2, "barrel (oil, 42 US gal)", 6.289811},
    {3, "hour", 2.777778e-4},
    {3, "year (Julian)", 3.168809e-8},
    {4, "revolution per minute", 60},
    {4, "radian per second", 6.283185},
    {5, "kilometre per hour", 3.6},
    {5, "mile per hour", 2.236936},
    {5, "knot (nautical mile/h)", 1.943844},
    {6, "gallon (US) per minute", 15850.32},
    {6, "cubic foot per minute", 2118.880},
    {7, "standard gravity (g)", 0.1019716},
    {7, "gal (cm/s\xB2)", 100},
    {7, "foot per second squared", 3.280840},
    {8, "pound (avoirdupois)", 2.204623},
    {8, "ounce (avoirdupois)", 35.27396},
    {8, "ounce (troy)", 32.15075},
    {8, "ton (short, 2000 lb)", 1.102311e-3},
    {8, "atomic mass unit (dalton)", 6.022141e26},
    {9, "pound-force", 0.2248089},
    {9, "kilogram-force", 0.1019716},
    {9, "dyne", 1e5},
    {10, "lbf/in\xB2 (psi)", 1.450377e-4},
    {10, "standard atmosphere", 9.869233e-6},
    {10, "bar", 1e-5},
    {10, "torr", 7.500617e-3},
    {10, "mm of mercury (conventional)", 7.500616e-3},
    {10, "kilogram-force per cm\xB2", 1.019716e-5},
    {10, "inch of water (conventional)", 4.014631e-3},
    {11, "gram per cubic centimetre", 1e-3},
    {11, "lb/ft\xB3", 6.242796e-2},
    {12, "kcal (th)", 2.390057e-4},
    {12, "kcal (IT)", 2.388459e-4},
    {12, "Btu (IT)", 9.478171e-4},
    {12, "kilowatt hour", 2.777778e-7},
    {12, "therm (EC)", 9.478134e-9},
    {12, "therm (US)", 9.480434e-9},
    {12, "electronvolt", 6.241509e18},
    {12, "foot pound-force", 0.7375621},
    {13, "horsepower (mechanical)", 1.341022e-3},
    {13, "horsepower (metric)", 1.359622e-3},
    {13, "Btu (IT) per hour", 3.412142},
    {14, "calorie (th) per kelvin", 0.2390057},
    {14,
     "Btu (IT) per \xB0"
     "R",
     5.265651e-4},
    {14, "Boltzmann constant (k)", 7.242971e22},
    {15,
     "Btu (IT) per hour foot \xB0"
     "F",
     0.5777893},
    {15,
     "cal (th)/(s\xB7"
     "cm\xB7\xB0"
     "C)",
     2.390057e-3},
    {15,
     "Btu (IT)\xB7in/(h\xB7"
     "ft\xB2\xB7\xB0"
     "F)",
     6.933472},
    {16,
     "calorie (th) per gram \xB0"
     "C",
     2.390057e-4},
    {16,
     "Btu (IT) per pound \xB0"
     "F",
     2.388459e-4},
    {17, "abampere (biot)", 0.1},
    {17, "statampere", 2.997925e9},
    {18, "abvolt", 1e8},
    {18, "statvolt", 3.335641e-3},
    {19, "microfarad", 1e6},
    {19, "statfarad", 8.987552e11},
    {20, "abohm", 1e9},
    {20, "statohm", 1.112650e-12},
};

TEST(ShippedTableFile, WellKnownFactorsAreRight) {
    auto tables = loadShipped();
    for (const KnownFactor& known : knownFactors) {
        SCOPED_TRACE(std::string(known.units) + " in " + menuDimensions[known.dimension]);
        const ConversionType* unit = findUnit(tables->dimension[known.dimension], known.units);
        ASSERT_NE(unit, nullptr) << "no such unit";
        EXPECT_NEAR(unit->factor / known.perBaseUnit, 1.0, 1e-6) << unit->factor;
    }
}

// The two differ by 1.4e-7 of their size (1 mmHg = 133.322387415 Pa, 1 torr = 101325/760 Pa),
// below the tolerance above but a few float steps apart.
TEST(ShippedTableFile, TorrAndMillimetreOfMercuryAreKeptApart) {
    auto tables = loadShipped();
    const ConversionType* torr = findUnit(tables->dimension[10], "torr");
    const ConversionType* mercury = findUnit(tables->dimension[10], "mm of mercury (conventional)");
    ASSERT_NE(torr, nullptr);
    ASSERT_NE(mercury, nullptr);
    EXPECT_GT(torr->factor, mercury->factor);
}

} // namespace
