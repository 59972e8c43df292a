#include "tablestopic.h"

#include "ansitext.h"
#include "plmrcalc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <sstream>
#include <strings.h>
#include <vector>

namespace plmrhelp {

namespace {

// The Temperature dimension is converted by position, whatever its units are
// called: Celsius, kelvin, Fahrenheit, Rankine, Reaumur.
const char* const TemperatureFormulas[] = {
    "C (the scale that the formulas start from)",
    "C + 273.15",
    "(C + 273.15) × 1.8 − 459.67, that is C × 1.8 + 32",
    "(C + 273.15) × 1.8",
    "C / 1.25, that is C × 0.8",
};
constexpr int TemperatureScales = 5;

// The conversion recognises Temperature by its name, without regard to case.
bool isTemperature(const char* name) {
    return strcasecmp(name, "Temperature") == 0;
}

class TopicWriter {
public:
    TopicWriter(PelmoraClass& tables, std::ostream& out) : m_tables(tables), m_out(out) {}

    bool write(std::string* error);

private:
    bool text(const char* ansi, const std::string& where, std::string* out);
    bool writeDimension(int index, const std::string& name);
    void writeFactorTable(const DimensionClass& dimension, const std::vector<std::string>& units);
    void writeTemperatureTable(const std::vector<std::string>& units);

    PelmoraClass& m_tables;
    std::ostream& m_out;
    AnsiToUtf8 m_converter;
    std::string m_error;
};

bool TopicWriter::text(const char* ansi, const std::string& where, std::string* out) {
    std::optional<std::string> utf8 = m_converter.convert(ansi);
    if (!utf8) {
        m_error = where + " holds a byte that is not windows-1252 text";
        return false;
    }
    *out = markdownEscaped(*utf8);
    return true;
}

bool TopicWriter::write(std::string* error) {
    if (!m_converter.isValid()) {
        *error = "the C library has no windows-1252 converter";
        return false;
    }
    if (m_tables.number_of_dimensions < MenuDimensions) {
        *error = "the tables hold " + std::to_string(m_tables.number_of_dimensions) +
                 " dimensions; the menu needs " + std::to_string(MenuDimensions);
        return false;
    }

    std::vector<std::string> names;
    for (int i = 0; i < MenuDimensions; ++i) {
        std::string name;
        if (!text(m_tables.dimension[i].name, "the name of dimension " + std::to_string(i + 1),
                  &name)) {
            *error = m_error;
            return false;
        }
        names.push_back(name);
    }

    m_out << "# Conversion Tables\n\n"
             "These tables list every unit that Pelmora offers, with the factor it converts "
             "with. They are made from the data file plmr.dat whenever Pelmora is built, so "
             "they show exactly what the program uses.\n\n"
             "Pelmora converts each dimension through its first unit, the base unit. The "
             "column \"per 1\" gives a unit's factor: how many of that unit make one base "
             "unit. The column \"1 unit in\" gives the same the other way round: how much of "
             "the base unit one of that unit makes. A number such as 2.54E-05 means "
             "2.54 × 10⁻⁵, in the exponent form that the result dialog also uses for large "
             "and small numbers. Factors are kept to about seven significant digits, and are "
             "shown so. "
             "[Using Pelmora](using-pelmora.md) explains how to add a unit.\n\n"
             "The dimensions, in the order of the file: ";
    for (int i = 0; i < MenuDimensions; ++i)
        m_out << (i ? ", " : "") << names[i];
    m_out << ".\n";

    for (int i = 0; i < MenuDimensions; ++i) {
        if (!writeDimension(i, names[i])) {
            *error = m_error;
            return false;
        }
    }
    return true;
}

bool TopicWriter::writeDimension(int index, const std::string& name) {
    DimensionClass& dimension = m_tables.dimension[index];

    std::vector<std::string> units;
    for (int j = 0; j < dimension.number_of_conversions; ++j) {
        std::string unit;
        if (!text(dimension.member[j].units, "unit " + std::to_string(j + 1) + " of " + name,
                  &unit))
            return false;
        units.push_back(unit);
    }

    m_out << "\n## " << name << "\n\n";
    if (units.empty()) {
        m_out << "This dimension has no units.\n";
        return true;
    }
    if (isTemperature(dimension.name))
        writeTemperatureTable(units);
    else
        writeFactorTable(dimension, units);
    return true;
}

void TopicWriter::writeFactorTable(const DimensionClass& dimension,
                                   const std::vector<std::string>& units) {
    const std::string& base = units[0];
    m_out << "Base unit: " << base << ". " << units.size()
          << (units.size() == 1 ? " unit.\n\n" : " units.\n\n");
    m_out << "| Unit | per 1 " << base << " | 1 unit in " << base << " |\n"
          << "| --- | ---: | ---: |\n";
    for (size_t j = 0; j < units.size(); ++j) {
        const double factor = dimension.member[j].factor;
        const bool invertible = factor != 0 && std::isfinite(factor);
        m_out << "| " << units[j] << " | " << factorText(factor) << " | "
              << (invertible ? factorText(1.0 / factor) : std::string("—")) << " |\n";
    }
}

void TopicWriter::writeTemperatureTable(const std::vector<std::string>& units) {
    m_out << "Temperatures are not converted by factors but by fixed formulas, chosen by "
             "the position of the unit in the file; the factors in the file are not used. "
             "C stands for the value on the first scale ("
          << units[0] << ").\n\n"
          << "| Unit | Value from C |\n| --- | --- |\n";
    for (size_t j = 0; j < units.size(); ++j) {
        m_out << "| " << units[j] << " | "
              << (j < TemperatureScales ? TemperatureFormulas[j]
                                        : "not converted: only the first five units are")
              << " |\n";
    }
}

} // namespace

bool writeConversionTables(PelmoraClass& tables, std::ostream& out, std::string* error) {
    std::ostringstream topic;
    TopicWriter writer(tables, topic);
    if (!writer.write(error))
        return false;
    out << topic.str();
    return true;
}

std::string markdownEscaped(const std::string& text) {
    static const char Markup[] = "\\`*_[]<>|~&#!";
    std::string escaped;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            escaped += ' ';
            continue;
        }
        if (std::strchr(Markup, c))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string factorText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", value);
    return buffer;
}

} // namespace plmrhelp
