#include "plmrcalc.h"

#include "classiclocale.h"
#include "ieeefloat.h"
#include "tablefile.h"
#include "tablereader.h"
#include "tablestream.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

PelmoraClass* Pwv = nullptr;

const char* const DEFAULT_DIMENSION_NAMES[22] = {
    "Length",        "Area",       "Volume",      "Time",
    "Frequency",     "Velocity",   "Volume Flow", "Acceleration",
    "Mass",          "Force",      "Pressure",    "Density",
    "Energy",        "Power",      "Entropy",     "Thermal Conductivity",
    "Heat Capacity", "Current",    "Potential",   "Capacitance",
    "Resistance",    "Temperature"};

namespace {

// Copies the string src into a field of size bytes, cut to fit.
void copyName(char* dst, const char* src, std::size_t size) {
    std::size_t n = 0;
    while (n + 1 < size && src[n] != '\0') {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
}

} // namespace

void strbobb(char* s) {
    std::size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ')
        --n;
    s[n] = '\0';
}

void ConversionType::Update(float val) {
    factor = val;
}

void ConversionType::Update(const char* iunits) {
    copyName(units, iunits, sizeof units);
}

// Only the name up to its terminator is copied; what stands behind it in units stays.
void ConversionType::Update(ConversionType& l) {
    factor = l.factor;
    copyName(units, l.units, sizeof units);
}

DimensionClass::DimensionClass() : name{}, current(0), number_of_conversions(0) {
    New();
}

void DimensionClass::New() {
    current = 0;
    for (int i = 0; i < MAX_CONVERSIONS; ++i) {
        member[i].Update("none");
        member[i].Update(0.0f);
        value[i] = 0;
    }
}

void DimensionClass::Update(DimensionClass& dim) {
    // Stored onto itself, a dimension is already what it would become (and memcpy must not be
    // given overlapping arrays).
    if (&dim == this)
        return;
    std::memcpy(name, dim.name, sizeof name);
    current = dim.current;
    number_of_conversions = dim.number_of_conversions;
    for (int i = 0; i < MAX_CONVERSIONS; ++i) {
        member[i].factor = dim.member[i].factor;
        std::memcpy(member[i].units, dim.member[i].units, sizeof member[i].units);
        value[i] = dim.value[i];
    }
}

void DimensionClass::Convert() {
    if (strcasecmp(name, "Temperature") == 0) {
        ConvertTemperature();
        return;
    }
    const int c = current;
    value[0] = narrowToFloat(ieeeDivide(value[c], member[c].factor));
    for (int i = 1; i < number_of_conversions; ++i) {
        if (i == c)
            continue;
        value[i] = narrowToFloat(
            ieeeDivide(double(value[c]) * double(member[i].factor), member[c].factor));
    }
}

void DimensionClass::Convert(int ch) {
    Set(ch);
    Convert();
}

// Each step's result is stored in single precision before the next step reads it; the
// rounding shows in the results (0 degrees Celsius is 31.99998 degrees Fahrenheit).
void DimensionClass::ConvertTemperature() {
    float& C = value[0];
    float& K = value[1];
    float& F = value[2];
    float& R = value[3];
    float& Re = value[4];
    const double zeroCelsius = 273.15;
    const double rankinePerKelvin = 1.8;
    const double zeroFahrenheit = 459.67;
    const float celsiusPerReaumur = 1.25f;
    switch (current) {
    case 0:
        K = narrowToFloat(C + zeroCelsius);
        R = narrowToFloat(K * rankinePerKelvin);
        F = narrowToFloat(R - zeroFahrenheit);
        Re = narrowToFloat(double(C) / celsiusPerReaumur);
        break;
    case 1:
        C = narrowToFloat(K - zeroCelsius);
        R = narrowToFloat(K * rankinePerKelvin);
        F = narrowToFloat(R - zeroFahrenheit);
        Re = narrowToFloat(double(C) / celsiusPerReaumur);
        break;
    case 2:
        R = narrowToFloat(F + zeroFahrenheit);
        K = narrowToFloat(R / rankinePerKelvin);
        C = narrowToFloat(K - zeroCelsius);
        Re = narrowToFloat(double(C) / celsiusPerReaumur);
        break;
    case 3:
        F = narrowToFloat(R - zeroFahrenheit);
        K = narrowToFloat(R / rankinePerKelvin);
        C = narrowToFloat(K - zeroCelsius);
        Re = narrowToFloat(double(C) / celsiusPerReaumur);
        break;
    case 4:
        C = narrowToFloat(Re * double(celsiusPerReaumur));
        K = narrowToFloat(C + zeroCelsius);
        R = narrowToFloat(K * rankinePerKelvin);
        F = narrowToFloat(R - zeroFahrenheit);
        break;
    default:
        break;
    }
}

const char* FString(float d) {
    if (!(d >= 1e-05))
        return "%8.6E";
    if (d < 1)
        return "%8.6f";
    if (d < 100.0f)
        return "%8.5f";
    if (d < 10000.0f)
        return "%8.3f";
    return "%8.6E";
}

PelmoraClass::PelmoraClass(const char* fname) : file_name{}, current(0), number_of_dimensions(0) {
    New();
    Open(fname);
}

void PelmoraClass::New() {
    current = 0;
    for (DimensionClass& d : dimension)
        d.New();
}

void PelmoraClass::resetTables() {
    New();
    number_of_dimensions = 0;
    for (int k = 0; k < MAX_DIMENSIONS; ++k) {
        copyName(dimension[k].name, k < 22 ? DEFAULT_DIMENSION_NAMES[k] : "",
                 sizeof dimension[k].name);
        dimension[k].number_of_conversions = 0;
    }
}

int PelmoraClass::Open(const char* fname) {
    copyName(file_name, fname, sizeof file_name);
    resetTables();
    TableFile file(fname);
    if (!file.isOpen())
        return 0;
    TableStream stream(file);
    return readUnitTables(*this, stream);
}

void PelmoraClass::Convert(float v) {
    dimension[current].Update(v);
    dimension[current].Convert();
}

void PelmoraClass::Conversion(char* t, int n) {
    DimensionClass& d = dimension[current];
    const float d1 = d.Value(n);
    const float d2 = d.Value();
    char format[20];
    std::snprintf(format, sizeof format, "%s %%s = %s %%s", FString(d2), FString(d1));
    ClassicLocaleScope classic;
    std::snprintf(t, CONVERSION_LINE_SIZE, format, double(d2), d.Units(), double(d1), d.Units(n));
}
