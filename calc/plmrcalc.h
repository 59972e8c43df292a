// PLMRCALC: the unit tables, the unit table file reader, the conversion of a value into all
// units of a dimension and the text of each result line.
#ifndef PLMRCALC_H
#define PLMRCALC_H

#include <cstddef>
#include <cstdint>

constexpr int MAX_DIMENSIONS = 30;
constexpr int MAX_CONVERSIONS = 20;
constexpr int NAME_SIZE = 40;
constexpr int FILE_NAME_SIZE = 120;

// The file's name fields: a dimension name fills 27 columns, a unit name 37.
constexpr int DIMENSION_NAME_FIELD = 27;
constexpr int UNIT_NAME_FIELD = 37;

// The widest number a result line prints: "-3.402823E+38".
constexpr int CONVERSION_NUMBER_WIDTH = 13;
// Room for the longest result line and its terminator: two such numbers, two names of 39
// characters and " ", " = ", " " between them. Callers of PelmoraClass::Conversion give it a
// buffer of this size.
constexpr std::size_t CONVERSION_LINE_SIZE =
    2 * CONVERSION_NUMBER_WIDTH + 2 * (NAME_SIZE - 1) + 5 + 1;

// The dimension names of the menu's indices 0 to 21, in table order.
extern const char* const DEFAULT_DIMENSION_NAMES[22];

class ConversionType {
public:
    void Update(float val);
    void Update(const char* iunits);
    void Update(ConversionType& l);

    float factor;
    char units[NAME_SIZE];
};

class DimensionClass {
public:
    DimensionClass();
    ~DimensionClass() = default;

    void New();
    void Set(int n) { current = static_cast<std::int16_t>(n); }
    char* Name() { return name; }
    char* Units() { return member[current].units; }
    char* Units(int n) { return member[n].units; }
    int NumberOfConversions() const { return number_of_conversions; }
    float Value() const { return value[current]; }
    float Value(int n) const { return value[n]; }

    void Update(float val) { value[current] = val; }
    void Update(ConversionType& mem, int n) { member[n].Update(mem); }
    void Update(DimensionClass& dim);

    void Convert();
    void Convert(int ch);
    void ConvertTemperature();

    char name[NAME_SIZE];
    std::int16_t current;
    std::int16_t number_of_conversions;
    ConversionType member[MAX_CONVERSIONS];
    float value[MAX_CONVERSIONS];
};

class PelmoraClass {
public:
    explicit PelmoraClass(const char* fname);

    void New();
    int Open(const char* fname);
    void Set(int n) { current = static_cast<std::int16_t>(n); }
    void SetConversion(int n) { dimension[current].Set(n); }
    DimensionClass& Dimension(int n) { return dimension[n]; }
    char* Name(int n) { return dimension[n].Name(); }
    char* Units() { return dimension[current].Units(); }
    int NumberOfConversions() const { return dimension[current].NumberOfConversions(); }
    void Convert(float v);
    // Writes at most CONVERSION_LINE_SIZE characters, terminator included, into t.
    void Conversion(char* t, int n);
    void Update(DimensionClass& dim, int n) { dimension[n].Update(dim); }

    // The state before any file is read: New, no dimensions announced, and every dimension
    // with no units under its menu name (indices 22 to 29 unnamed).
    void resetTables();

    char file_name[FILE_NAME_SIZE];
    std::int16_t current;
    std::int16_t number_of_dimensions;
    DimensionClass dimension[MAX_DIMENSIONS];
};

// Removes trailing blanks (code 32 only; tabs and line ends stay) in place.
void strbobb(char* s);

// The number format for d: "%8.6E", "%8.6f", "%8.5f" or "%8.3f".
const char* FString(float d);

// The unit tables of the program, made by its start-up module before the entry point runs.
extern PelmoraClass* Pwv;

#endif
