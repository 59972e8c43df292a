#include "tablestopic.h"

#include "ansitext.h"
#include "plmrcalc.h"
#include "tablefile.h"
#include "tablereader.h"
#include "tablestream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// Keeps the text of each factor as the reader takes it. The reader reuses one working unit
// record for every unit and one dimension record for every dimension, so a factor it fails to
// read keeps the one before; the texts are kept the same way.
class FactorTextRecorder : public TableReadObserver {
public:
    FactorTextRecorder(const std::string& text, FactorTexts* factors)
        : m_text(text), m_factors(factors), m_working(MAX_CONVERSIONS) {}

    void itemRead(const TableItem& item) override {
        if (item.kind == TableItemKind::UnitCount)
            finishDimension();
        if (item.kind != TableItemKind::Factor)
            return;
        if (item.read)
            m_last = m_text.substr(item.begin, item.end - item.begin);
        if (item.kept)
            m_working[item.unit] = m_last;
        m_dimension = item.dimension;
    }

    // The dimension read last is stored once its units are read.
    void finishDimension() {
        if (m_dimension < 0)
            return;
        m_factors->resize(std::max<size_t>(m_factors->size(), m_dimension + 1));
        (*m_factors)[m_dimension] = m_working;
        m_dimension = -1;
    }

private:
    const std::string& m_text;
    FactorTexts* m_factors;
    std::vector<std::string> m_working;
    std::string m_last;
    int m_dimension = -1;
};

// Significant digits as written: those of the mantissa, leading zeros not counted.
int writtenDigits(const std::string& written) {
    int digits = 0;
    bool leading = true;
    for (char c : written) {
        if (c == 'e' || c == 'E')
            break;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            continue;
        if (c != '0')
            leading = false;
        if (!leading)
            ++digits;
    }
    return std::clamp(digits, 1, 17);
}

std::string printed(double value, int digits) {
    char buffer[320];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

// The fewest digits that name the single-precision number exactly.
std::string shortestText(float value) {
    for (int digits = 1; digits < 9; ++digits) {
        const std::string text = printed(value, digits);
        if (std::strtof(text.c_str(), nullptr) == value)
            return text;
    }
    return printed(value, 9);
}

class TopicWriter {
public:
    TopicWriter(PelmoraClass& tables, const FactorTexts& factors, std::ostream& out)
        : m_tables(tables), m_factors(factors), m_out(out) {}

    bool write(std::string* error);

private:
    bool text(const char* ansi, const std::string& where, std::string* out);
    bool writeDimension(int index, const std::string& name);
    void writeFactorTable(int index, const std::vector<std::string>& units);
    void writeTemperatureTable(const std::vector<std::string>& units);

    std::string writtenFactor(int dimension, int unit) const;

    PelmoraClass& m_tables;
    const FactorTexts& m_factors;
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
             "and small numbers. Each factor is shown as plmr.dat writes it. Pelmora holds "
             "numbers in single precision, about seven significant digits: where the file "
             "gives more digits than that keeps, \"held as\" shows the factor that Pelmora "
             "converts with. "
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
        writeFactorTable(index, units);
    return true;
}

std::string TopicWriter::writtenFactor(int dimension, int unit) const {
    if (size_t(dimension) < m_factors.size() && size_t(unit) < m_factors[dimension].size() &&
        !m_factors[dimension][unit].empty())
        return m_factors[dimension][unit];
    return shortestText(m_tables.dimension[dimension].member[unit].factor);
}

void TopicWriter::writeFactorTable(int index, const std::vector<std::string>& units) {
    const DimensionClass& dimension = m_tables.dimension[index];
    const std::string& base = units[0];
    m_out << "Base unit: " << base << ". " << units.size()
          << (units.size() == 1 ? " unit.\n\n" : " units.\n\n");
    m_out << "| Unit | per 1 " << base << " | 1 unit in " << base << " |\n"
          << "| --- | ---: | ---: |\n";
    for (size_t j = 0; j < units.size(); ++j) {
        const std::string written = writtenFactor(index, int(j));
        m_out << "| " << units[j] << " | "
              << markdownEscaped(factorText(written, dimension.member[j].factor)) << " | "
              << markdownEscaped(inverseText(written)) << " |\n";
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

bool readTablesWithFactorTexts(const char* path, PelmoraClass& tables, FactorTexts* factors) {
    tables.resetTables();
    factors->clear();
    // The program reads the file as it goes; the same bytes, held, read the same and let each
    // item's text be taken.
    std::string bytes;
    bool cut = false;
    std::string failure;
    if (!readTableFileBytes(path, bytes, cut, failure))
        return false;
    const std::string text = translateTextMode(bytes);
    TableStream stream(text);
    FactorTextRecorder recorder(text, factors);
    const int complete = readUnitTables(tables, stream, &recorder);
    recorder.finishDimension();
    return complete == 1;
}

bool writeConversionTables(PelmoraClass& tables, const FactorTexts& factors, std::ostream& out,
                           std::string* error) {
    std::ostringstream topic;
    TopicWriter writer(tables, factors, topic);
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

std::string factorText(const std::string& written, float held) {
    const double value = std::strtod(written.c_str(), nullptr);
    const int digits = writtenDigits(written);
    if (!std::isfinite(value) || printed(held, digits) == printed(value, digits))
        return written;
    return written + " (held as " + shortestText(held) + ")";
}

std::string inverseText(const std::string& written) {
    const double value = std::strtod(written.c_str(), nullptr);
    if (value == 0 || !std::isfinite(value))
        return "—";
    // Seven digits, as the program's results show; more for a factor written with more, less
    // its last, whose rounding reaches the inverse's last digit: 1 / 0.0166666667 is 60, not
    // 59.9999999.
    const std::string rounded = printed(1 / value, std::max(writtenDigits(written) - 1, 7));
    // Rounded, then written out as the factors are: 1000, not 1E+03.
    return printed(std::strtod(rounded.c_str(), nullptr), 9);
}

} // namespace plmrhelp
