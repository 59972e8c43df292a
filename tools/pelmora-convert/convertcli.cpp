#include "convertcli.h"

#include "ansitext.h"
#include "commandline.h"
#include "decimalnumber.h"
#include "plmrcalc.h"
#include "tablefile.h"
#include "tablereader.h"
#include "tablestream.h"

#include <cstring>
#include <memory>
#include <strings.h>

namespace {

// The toolbar reads the first 29 characters of its input field (a buffer of 30).
constexpr std::size_t INPUT_FIELD_READ = 29;

const plmr::CommandSyntax CONVERT{
    "pelmora-convert",
    {"[--table FILE] [--dimension NAME] VALUE UNIT", "[--table FILE] --list [--dimension NAME]"},
    "Converts VALUE, given in UNIT, into every unit of UNIT's dimension, and prints the lines\n"
    "of Pelmora's result dialog as its Copy puts them on the clipboard (UTF-8, one line a\n"
    "unit, in the order of the unit table file).",
    {
        {"--table", "FILE", "read the unit tables from FILE"},
        {"--dimension", "NAME", "look for UNIT in this dimension only"},
        {"--list", nullptr, "list the dimensions, or with --dimension its units"},
    },
    0,
    2,
    "UNIT and NAME are found by their whole name, then regardless of letter case, then by the\n"
    "beginning of one name. VALUE is read as the input field reads it (\"2.5\", \"-40\",\n"
    "\"1e3\"). The tables are plmr.dat in the working folder, else the one installed with\n"
    "Pelmora (share/pelmora/plmr.dat).\n"
    "\n"
    "Exit status: 0 on success, 1 when the unit tables cannot be read, 2 when the command\n"
    "line, the value or a name is wrong."};

// A name of the tables in UTF-8. A byte that windows-1252 leaves undefined stands for the
// control character of the same number, as the window system's converter has it.
std::string utf8(const char* text) {
    static AnsiToUtf8 converter;
    if (std::optional<std::string> converted = converter.convert(text))
        return *converted;
    std::string out;
    for (const char* p = text; *p; ++p) {
        const char one[2] = {*p, '\0'};
        if (std::optional<std::string> c = converter.convert(one)) {
            out += *c;
        } else {
            const auto b = static_cast<unsigned char>(*p);
            out += char(0xC0 | (b >> 6));
            out += char(0x80 | (b & 0x3F));
        }
    }
    return out;
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// The names that match wanted: those equal to it, else those equal regardless of letter case,
// else those that begin with it regardless of case.
template <typename Name>
std::vector<std::size_t> matching(const std::vector<Name>& names, const std::string& wanted,
                                  const std::string& (*nameOf)(const Name&)) {
    std::vector<std::size_t> found;
    for (int tier = 0; tier < 3 && found.empty(); ++tier)
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = nameOf(names[i]);
            if ((tier == 0 && name == wanted) ||
                (tier == 1 && strcasecmp(name.c_str(), wanted.c_str()) == 0) ||
                (tier == 2 && startsWithIgnoringCase(name, wanted)))
                found.push_back(i);
        }
    return found;
}

struct UnitName {
    int dimension;
    int unit;
    std::string name;
    std::string dimensionName;
};

const std::string& nameOfUnit(const UnitName& u) {
    return u.name;
}
const std::string& nameOfText(const std::string& s) {
    return s;
}

class Converter {
public:
    Converter(const plmr::CommandLine& line, std::ostream& out, std::ostream& err)
        : m_line(line), m_out(out), m_err(err), m_tables(std::make_unique<PelmoraClass>("")) {}

    int run();

private:
    int fail(int status, const std::string& message) {
        m_err << CONVERT.program << ": " << message << "\n";
        return status;
    }
    bool loadTables();
    // The dimension --dimension names, -1 when there is none, -2 when the name is wrong.
    int chosenDimension();
    int list(int dimension);
    int convert(int dimension);

    const plmr::CommandLine& m_line;
    std::ostream& m_out;
    std::ostream& m_err;
    std::unique_ptr<PelmoraClass> m_tables;
    std::vector<std::string> m_dimensions;
};

bool Converter::loadTables() {
    std::string path = m_line.value("--table");
    if (!m_line.has("--table")) {
        const std::string installed = installedTableFile();
        const TableFileChoice choice = chooseTableFile(installed);
        if (!choice.failure.empty()) {
            const TableFile local(TABLE_FILE_NAME);
            std::string message = std::string("no unit tables: ") + TABLE_FILE_NAME +
                                  " in the working folder: " + local.failure();
            if (!installed.empty())
                message += "; " + installed + ": " + TableFile(installed.c_str()).failure();
            fail(EXIT_NO_TABLES, message + " (--table FILE names one)");
            return false;
        }
        path = choice.path;
    }
    m_tables->resetTables();
    TableFile file(path.c_str());
    if (!file.isOpen()) {
        fail(EXIT_NO_TABLES, "cannot read the unit table file " + path + ": " + file.failure());
        return false;
    }
    TableStream stream(file);
    const int complete = readUnitTables(*m_tables, stream);
    if (file.readFailed()) {
        fail(EXIT_NO_TABLES, "cannot read the unit table file " + path + ": " + file.failure());
        return false;
    }
    if (!complete) {
        fail(EXIT_NO_TABLES, "the unit table file " + path +
                                 " does not begin with a count or ends early (plmr-check " + path +
                                 " says where)");
        return false;
    }
    for (int k = 0; k < m_tables->number_of_dimensions; ++k)
        m_dimensions.push_back(utf8(m_tables->Name(k)));
    return true;
}

int Converter::chosenDimension() {
    if (!m_line.has("--dimension"))
        return -1;
    const std::string wanted = m_line.value("--dimension");
    const std::vector<std::size_t> found = matching(m_dimensions, wanted, nameOfText);
    if (found.size() == 1)
        return int(found[0]);
    m_err << CONVERT.program << ": "
          << (found.empty() ? "no dimension \"" + wanted + "\"; the dimensions are:"
                            : "dimension \"" + wanted + "\" is ambiguous; it may be:")
          << "\n";
    if (found.empty())
        for (const std::string& name : m_dimensions)
            m_err << "  " << name << "\n";
    for (std::size_t k : found)
        m_err << "  " << m_dimensions[k] << "\n";
    return -2;
}

int Converter::list(int dimension) {
    if (dimension < 0) {
        for (const std::string& name : m_dimensions)
            m_out << name << "\n";
        return 0;
    }
    DimensionClass& d = m_tables->Dimension(dimension);
    for (int i = 0; i < d.NumberOfConversions(); ++i)
        m_out << utf8(d.Units(i)) << "\n";
    return 0;
}

int Converter::convert(int dimension) {
    const std::string& value = m_line.operands[0];
    const std::string& wanted = m_line.operands[1];
    if (value.size() > INPUT_FIELD_READ)
        return fail(plmr::EXIT_USAGE, "the value \"" + value + "\" is longer than the " +
                                          std::to_string(INPUT_FIELD_READ) +
                                          " characters the input field reads");
    const char* end = nullptr;
    const float number = readDecimalNumber(value.c_str(), &end);
    if (end == value.c_str())
        return fail(plmr::EXIT_USAGE,
                    "the value \"" + value + "\" is not a number (the input field reads it as 0)");
    if (*end)
        m_err << CONVERT.program << ": note: the input field reads \"" << value << "\" as \""
              << value.substr(0, std::size_t(end - value.c_str())) << "\"; the rest, \"" << end
              << "\", is not part of the number\n";

    std::vector<UnitName> units;
    for (int k = 0; k < int(m_dimensions.size()); ++k) {
        if (dimension >= 0 && k != dimension)
            continue;
        DimensionClass& d = m_tables->Dimension(k);
        for (int i = 0; i < d.NumberOfConversions(); ++i)
            units.push_back({k, i, utf8(d.Units(i)), m_dimensions[std::size_t(k)]});
    }
    const std::vector<std::size_t> found = matching(units, wanted, nameOfUnit);
    if (found.size() != 1) {
        std::vector<std::size_t> candidates = found;
        if (found.empty())
            for (std::size_t i = 0; i < units.size(); ++i)
                if (strcasestr(units[i].name.c_str(), wanted.c_str()))
                    candidates.push_back(i);
        std::string where = dimension >= 0 ? " in " + m_dimensions[std::size_t(dimension)] : "";
        m_err << CONVERT.program << ": "
              << (found.empty() ? "no unit \"" + wanted + "\"" + where +
                                      (candidates.empty() ? " (--list shows the dimensions, "
                                                            "--list --dimension NAME their units)"
                                                          : "; units with it in their name:")
                                : "unit \"" + wanted + "\" is ambiguous" + where +
                                      "; it may be (--dimension NAME chooses):")
              << "\n";
        for (std::size_t i : candidates)
            m_err << "  " << units[i].name << " (" << units[i].dimensionName << ")\n";
        return plmr::EXIT_USAGE;
    }

    // As a click on the unit's button and the result dialog do it.
    const UnitName& unit = units[found[0]];
    m_tables->Set(unit.dimension);
    m_tables->SetConversion(unit.unit);
    m_tables->Convert(number);
    for (int i = 0; i < m_tables->NumberOfConversions(); ++i) {
        char line[CONVERSION_LINE_SIZE];
        m_tables->Conversion(line, i);
        m_out << utf8(line) << "\n";
    }
    return 0;
}

int Converter::run() {
    const bool listing = m_line.has("--list");
    const std::size_t operands = m_line.operands.size();
    if ((listing && operands != 0) || (!listing && operands != 2)) {
        m_err << CONVERT.program << ": "
              << (listing ? "--list takes no VALUE or UNIT" : "VALUE and UNIT are needed") << "\n"
              << plmr::usageText(CONVERT);
        return plmr::EXIT_USAGE;
    }
    if (!loadTables())
        return EXIT_NO_TABLES;
    const int dimension = chosenDimension();
    if (dimension == -2)
        return plmr::EXIT_USAGE;
    return listing ? list(dimension) : convert(dimension);
}

} // namespace

int runPelmoraConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const plmr::CommandLine line = plmr::parseCommandLine(CONVERT, args, out, err);
    if (line.done)
        return line.status;
    return Converter(line, out, err).run();
}
