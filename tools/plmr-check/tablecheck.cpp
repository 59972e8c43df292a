/*
 * Finds what is wrong in a unit table file by running the reader, readUnitTables, over the text in
 * memory while a TableChecker listens as its observer. The reader hands each name, count and
 * factor to itemRead with its place in the text; a name is held back until the number after it
 * arrives, since the two are judged together. Once the reader is out of step with the records,
 * m_outOfStep silences the item checks and the checks of the whole table, so the first cause is
 * not buried under its effects. After the read, run() checks trailing text, menu order and
 * duplicate units against the filled tables. Problems collect in one CheckReport, which run()
 * moves out, so a checker serves for one run.
 */
#include "tablecheck.h"

#include "classiclocale.h"
#include "namefield.h"
#include "plmrcalc.h"
#include "tablefile.h"
#include "tablereader.h"
#include "tablestream.h"
#include "textencoding.h"
#include "textutil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// Bounds every index into DEFAULT_DIMENSION_NAMES here. Dimensions from index 22 on may be stored
// as well, but have no expected name.
constexpr int MENU_DIMENSIONS = 22;
// Counted from zero: the last of the 22 menu dimensions.
constexpr int TEMPERATURE_INDEX = 21;
constexpr int TEMPERATURE_UNITS = 5;

// Indexes count from 0 and messages from 1: index 0 is shown as "unit 1".
std::string ordinalUnit(unsigned long j) {
    return "unit " + std::to_string(j + 1);
}

// Stricter than the default isSpace: a tab left at the end of a field stays there, so that the
// field no longer passes as a plain count or a menu name.
bool isBlank(char c) {
    return c == ' ';
}

// Works on its own copy, so callers may pass a temporary or a stored name. Text of nothing but
// blanks becomes empty.
std::string withoutTrailing(std::string text, bool (*blank)(char) = isSpace) {
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    return text;
}

// What a wrong unit count says first: "Length" announces 3 units.
std::string announces(const std::string& dimension, const std::string& count) {
    // The count is the file's own text, not a value, so the singular is chosen by comparing with
    // "1".
    return quoted(dimension) + " announces " + shownNumber(count) +
           (count == "1" ? " unit" : " units");
}

// The checks run on each item as the reader takes it, so that only the records the tables
// hold are remembered, whatever the length of the file.
class TableChecker : public TableReadObserver {
public:
    // The text is translated first and everything after it works on the result: item offsets,
    // lines and columns refer to m_text, not to the raw bytes.
    TableChecker(const std::string& raw, FileLength length)
        : m_text(translateTextMode(raw)),
          m_ends(endsLinesInCarriageReturns(m_text) ? LineEnds::CarriageReturnToo
                                                    : LineEnds::LineFeed),
          m_lines(m_text, m_ends), m_length(length),
          // An empty file name opens nothing; run() reads the tables from the text in memory.
          m_tables(std::make_unique<PelmoraClass>("")) {}

    CheckReport run();
    void itemRead(const TableItem& item) override;

private:
    void error(std::size_t offset, std::string message) {
        add(offset, Severity::Error, std::move(message));
    }
    void warning(std::size_t offset, std::string message) {
        add(offset, Severity::Warning, std::move(message));
    }
    // Turns an offset in m_text into a line and column. Offsets past the end are pulled back to
    // the end, so a problem with something missing there still gets a position.
    void add(std::size_t offset, Severity severity, std::string message) {
        offset = std::min(offset, m_text.size());
        m_report.diagnostics.add(
            {m_lines.line(offset), m_lines.column(offset), severity, std::move(message)});
    }

    // The item's range is half open: end is the offset just behind its last character.
    std::string window(const TableItem& item) const {
        return m_text.substr(item.begin, item.end - item.begin);
    }
    std::string nameText(const TableItem& item) const;
    std::string nameOf(int dimension) const;

    void checkNameWindow(const TableItem& item, const NameField& field, const TableItem& number);
    bool commentLine(std::size_t at, const std::string& expected);
    std::string expectedRecord(const TableItem& name) const;
    bool lineInPlaceOfNumber(const TableItem& item, const TableItem* name, const std::string& what);
    bool dimensionReadAsUnit(const TableItem& unitName);
    bool unitReadAsDimension(const TableItem* name, const TableItem& count);
    bool nameRunsIntoNumber(const TableItem* name, const NameField& field, const TableItem& number);
    bool textAfterNumber(const TableItem& item, const char* what);
    void checkCount(const TableItem& item, const TableItem* name, const char* what, unsigned limit);
    void checkFactor(const TableItem& item, const TableItem* name);
    void checkFactorNotation(const TableItem& item, const std::string& text);
    void checkEarlyEnd(const TableItem& item, const TableItem* name);
    void checkEndInUnits(const TableItem& item);
    void noteUtf8Name(const TableItem& item);
    void checkUtf8Names();
    void checkTrailingText(std::size_t end);
    void checkMenuDimensions();
    void checkDuplicateUnits();

    // The order of m_text, m_ends and m_lines matters: members are initialised as declared, and
    // each of these is built from the ones before it.
    const std::string m_text;
    const LineEnds m_ends;
    const LineIndex m_lines;
    const FileLength m_length;
    std::unique_ptr<PelmoraClass> m_tables;
    CheckReport m_report;

    // Where each stored dimension's name and unit count, and each stored unit's name, stand.
    std::map<int, TableItem> m_dimensionNames;
    // Counts that could not be read are entered too; check read before using count or quoting the
    // text.
    std::map<int, TableItem> m_unitCounts;
    // The key is the dimension and the unit in it, both from zero. Units the reader does not keep
    // are not entered.
    std::map<std::pair<int, unsigned long>, TableItem> m_unitNames;
    std::optional<TableItem> m_dimensionCount;
    // The name read last, checked once the number after it is read; cleared by that number.
    std::optional<TableItem> m_lastName;
    // The first name that holds a UTF-8 sequence.
    std::optional<TableItem> m_utf8Name;
    // Set by a problem after which the reader takes names for numbers and numbers for names:
    // what it finds beyond that point says more about the first problem than about the file.
    bool m_outOfStep = false;
    // Dimensions whose units the file ended inside, said once each.
    std::map<int, bool> m_endedInUnits;
};

// A name as the file gives it, without the blanks and line end behind it.
std::string TableChecker::nameText(const TableItem& item) const {
    return withoutTrailing(window(item));
}

// The name as the tables hold it, where nameText gives it as the file writes it. It is indexed
// without a check, so the dimension must be one the tables have room for.
std::string TableChecker::nameOf(int dimension) const {
    return withoutTrailing(m_tables->dimension[dimension].name);
}

// What depends on the text alone comes before the read, what needs full tables after it. The
// report's totals come last, when itemRead has dropped a dimension that was not loaded.
CheckReport TableChecker::run() {
    m_tables->resetTables();
    if (const std::string utf16 = utf16Problem(m_text); !utf16.empty()) {
        // Every other byte is a zero: each would be a problem of its own, all saying this.
        error(0, utf16);
        // The tables are read for the load result, but without the observer, so no item adds a
        // problem of its own.
        TableStream stream(m_text);
        m_report.loadResult = readUnitTables(*m_tables, stream);
        // A member is not moved by a plain return, so the move is spelled out. It leaves m_report
        // emptied, and run() must not be called again.
        return std::move(m_report);
    }
    checkTextEncoding(m_text, m_lines, m_ends, m_report.diagnostics);

    TableStream stream(m_text);
    // itemRead is called from inside this read, so its checks see tables that are still being
    // filled.
    m_report.loadResult = readUnitTables(*m_tables, stream, this);

    // The stream's position marks the end of the records only if the reader got through them in
    // step. After an early stop, the text behind it would be reported as surplus without being so.
    if (m_report.loadResult == 1 && !m_outOfStep)
        checkTrailingText(stream.position());
    // Without a count that was read, the tables say nothing about the menu; out of step, their
    // names may be pieces of other records.
    if (m_dimensionCount && m_dimensionCount->read && !m_outOfStep) {
        checkMenuDimensions();
        checkDuplicateUnits();
    }
    // Runs even out of step, because it looks at the bytes of one name and not at the place of the
    // records.
    checkUtf8Names();
    if (m_length == FileLength::CutAtBound)
        warning(m_text.size(),
                "the file goes on beyond its first " + std::to_string(MAX_TABLE_FILE_BYTES) +
                    " bytes; the program reads no further, as if the file ended here");

    // Counts the dimensions whose names were noted, less one dropped at an early end of file. Out
    // of step, itemRead notes no more, so the totals cover the part before the problem.
    m_report.dimensions = static_cast<int>(m_dimensionNames.size());
    for (const auto& entry : m_dimensionNames)
        m_report.units += m_tables->dimension[entry.first].number_of_conversions;
    return std::move(m_report);
}

// Each case first notes the item, then checks it. Numbers take the pending name with them, and the
// more telling explanations are tried before the plain ones, so that one mistake gives one message
// where possible.
void TableChecker::itemRead(const TableItem& item) {
    if (m_outOfStep)
        return;
    switch (item.kind) {
    case TableItemKind::DimensionCount:
        m_dimensionCount = item;
        // Text right behind the digits means that the count is only the front of what was written,
        // so its size is not judged then. A number that failed passes textAfterNumber and is
        // explained by checkCount.
        if (!textAfterNumber(item, "dimension count"))
            checkCount(item, nullptr, "the number of dimensions", MAX_DIMENSIONS);
        break;
    case TableItemKind::DimensionName:
        m_lastName = item;
        m_dimensionNames[item.dimension] = item;
        noteUtf8Name(item);
        break;
    case TableItemKind::UnitCount: {
        m_unitCounts[item.dimension] = item;
        // Takes the name and clears the member in one step, so that a later number cannot be
        // paired with a stale name. The local copy keeps namePtr valid for the checks below.
        const std::optional<TableItem> name = std::exchange(m_lastName, std::nullopt);
        if (name)
            checkNameWindow(*name, dimensionNameField, item);
        // A name out of its columns explains a bad number behind it, so the number is not reported
        // as well.
        if (m_outOfStep)
            break;
        const TableItem* namePtr = name ? &*name : nullptr;
        // unitReadAsDimension goes first: if this record is really a unit of the dimension before,
        // the fault is in the earlier count, and anything said about this number would mislead.
        if (!unitReadAsDimension(namePtr, item) && !textAfterNumber(item, "unit count"))
            checkCount(item, namePtr, "the number of units", MAX_CONVERSIONS);
        break;
    }
    case TableItemKind::UnitName:
        m_lastName.reset();
        if (item.kept)
            m_unitNames[{item.dimension, item.unit}] = item;
        // A missing name means that the file ended. One that proves to be the next dimension's
        // record is not kept as pending either, as no factor belongs to it.
        if (!item.read)
            checkEndInUnits(item);
        else if (!dimensionReadAsUnit(item))
            m_lastName = item;
        if (item.kept && item.read)
            noteUtf8Name(item);
        break;
    case TableItemKind::Factor: {
        const std::optional<TableItem> name = std::exchange(m_lastName, std::nullopt);
        if (name)
            checkNameWindow(*name, unitNameField, item);
        if (m_outOfStep)
            break;
        if (!textAfterNumber(item, "factor"))
            checkFactor(item, name ? &*name : nullptr);
        break;
    }
    case TableItemKind::EndOfFile: {
        m_lastName.reset();
        const auto name = m_dimensionNames.find(item.dimension);
        // checkEarlyEnd gets a pointer into m_dimensionNames, so the entry may be erased only
        // after the call.
        checkEarlyEnd(item, name != m_dimensionNames.end() ? &name->second : nullptr);
        // That dimension is not stored.
        if (name != m_dimensionNames.end())
            m_dimensionNames.erase(name);
        break;
    }
    }
}

// The file has no comments: a line that looks like one, where the reader expects a record or a
// number, is taken for that, and the records after it are read out of place.
bool TableChecker::commentLine(std::size_t at, const std::string& expected) {
    // Only the first character of a line counts: a "#" further along may be part of a name.
    if (at >= m_text.size() || m_lines.lineStart(at) != at)
        return false;
    const char c = m_text[at];
    if (c != '#' && c != ';' && m_text.compare(at, 2, "//") != 0)
        return false;
    error(at, "line " + std::to_string(m_lines.line(at)) +
                  " looks like a comment, but the file has none: the reader expects " + expected);
    // A result of true tells callers that the error is reported and the reader out of step, so
    // they stop there.
    m_outOfStep = true;
    return true;
}

// What the reader expects where the name item begins.
std::string TableChecker::expectedRecord(const TableItem& name) const {
    // The menu's name is added where there is one, so that the message says which record was due;
    // from index 22 on the number has to do.
    if (name.kind == TableItemKind::DimensionName)
        return "the record of dimension " + std::to_string(name.dimension + 1) +
               (name.dimension < MENU_DIMENSIONS
                    ? " (" + quoted(DEFAULT_DIMENSION_NAMES[name.dimension]) + ")"
                    : std::string()) +
               " here: its name in columns 1 to 27 and its unit count from column 28";
    const auto dimension = m_dimensionNames.find(name.dimension);
    return ordinalUnit(name.unit) + " of " +
           (dimension != m_dimensionNames.end()
                ? quoted(nameText(dimension->second))
                : "dimension " + std::to_string(name.dimension + 1)) +
           " here: its name in columns 1 to 37 and its factor from column 38";
}

// A number that failed where a line of its own begins, below its name: that line stands where
// the number belongs.
bool TableChecker::lineInPlaceOfNumber(const TableItem& item, const TableItem* name,
                                       const std::string& what) {
    // A number may stand on the line below its name, so being there is no fault in itself; callers
    // come here after it failed to read. On the name's own line, the text is left to the general
    // message.
    if (!name || !name->read || m_lines.lineStart(item.begin) != item.begin ||
        m_lines.line(item.begin) == m_lines.line(name->begin))
        return false;
    // A comment line gets its own message, which says more than that the line is not a number.
    if (commentLine(item.begin, what + " here"))
        return true;
    // The number's field begins one column behind the name's: 28 for a dimension, 38 for a unit.
    const std::size_t column =
        name->kind == TableItemKind::DimensionName ? DIMENSION_NAME_FIELD + 1 : UNIT_NAME_FIELD + 1;
    error(item.begin, "line " + std::to_string(m_lines.line(item.begin)) +
                          " stands where the reader expects " + what + " (in column " +
                          std::to_string(column) + " of the name's line or on the next), and " +
                          quoted(wordAt(m_text, item.begin)) + " is not a number");
    m_outOfStep = true;
    return true;
}

// Called when the number after the name has been read or has failed, because where that number
// stands helps to tell whether the name kept to its columns.
void TableChecker::checkNameWindow(const TableItem& item, const NameField& field,
                                   const TableItem& number) {
    if (!item.read || commentLine(item.begin, expectedRecord(item)))
        return;
    const FollowingNumber following{number.read, number.begin, number.end};
    for (const NameFieldProblem& problem :
         checkNameField(m_text, m_lines, item.begin, item.end, field, following, m_ends)) {
        error(problem.offset, problem.message);
        // Once set, the flag stays set, whatever later problems of the same name say. The loop
        // still reports them all.
        m_outOfStep = m_outOfStep || problem.outOfStep;
    }
}

// A unit count larger than the unit records that follow makes the reader take the next
// dimension's record, the menu's next name with its count in column 28, as a unit name: the
// count is wrong, not that line. (A unit padded to 27 columns has some other name.)
bool TableChecker::dimensionReadAsUnit(const TableItem& unitName) {
    // Suppose a dimension announces 3 units and 2 follow. The next dimension's line arrives as
    // unit index 2, and the message reads "3 units, but 2 follow", with that line read as unit 3.
    const std::string raw = window(unitName);
    // A short dimension line fits whole into the unit name's window, line end included. It must
    // begin its line and reach beyond column 27, or there is no room for a count.
    if (m_lines.lineStart(unitName.begin) != unitName.begin || raw.size() <= DIMENSION_NAME_FIELD ||
        raw.back() != '\n')
        return false;
    // The size is at least 28 here, so the length cannot wrap below zero: 28 leaves 0 characters,
    // an empty count, which the next test turns down.
    const std::string count = withoutTrailing(
        raw.substr(DIMENSION_NAME_FIELD, raw.size() - DIMENSION_NAME_FIELD - 1), isBlank);
    // Digits alone pass, so a decimal number such as "0.5" in that place does not make a unit look
    // like a dimension.
    if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const std::string name = withoutTrailing(raw.substr(0, DIMENSION_NAME_FIELD), isBlank);
    // Only the exact menu name of the dimension that is due counts as proof. Beyond the menu there
    // is nothing to compare with.
    const int next = unitName.dimension + 1;
    if (next >= MENU_DIMENSIONS || name != DEFAULT_DIMENSION_NAMES[next])
        return false;
    const auto announced = m_unitCounts.find(unitName.dimension);
    if (announced == m_unitCounts.end() || !announced->second.read)
        return false;
    // The index from zero of the misread unit is also the number of real units before it.
    const unsigned long follow = unitName.unit;
    error(announced->second.begin,
          announces(nameOf(unitName.dimension), window(announced->second)) + ", but " +
              std::to_string(follow) + (follow == 1 ? " follows" : " follow") + ": line " +
              std::to_string(m_lines.line(unitName.begin)) +
              ", a dimension record, is read as its " + ordinalUnit(follow));
    m_outOfStep = true;
    return true;
}

// A unit count smaller than the unit records that follow makes the reader take the next unit
// record as a dimension name, with the unit's factor, in column 38, as its count.
bool TableChecker::unitReadAsDimension(const TableItem* name, const TableItem& count) {
    // Suppose a dimension announces 2 units and 3 follow. The third unit's line is taken as a
    // dimension: its first 27 characters fill the name, without a line end, and the number in
    // column 38 becomes the count. Each part of that picture must hold, and there must be a
    // dimension before it to blame.
    if (!name || !name->read || !count.read || name->dimension <= 0 ||
        m_lines.lineStart(name->begin) != name->begin ||
        name->end - name->begin != DIMENSION_NAME_FIELD || m_text[name->end - 1] == '\n' ||
        m_lines.line(count.begin) != m_lines.line(name->begin) ||
        m_lines.column(count.begin) != UNIT_NAME_FIELD + 1)
        return false;
    // A menu dimension's own name with its count far out is a dimension record all the same.
    const int k = name->dimension;
    if (k >= MENU_DIMENSIONS || nameText(*name) == DEFAULT_DIMENSION_NAMES[k])
        return false;
    // The error goes to the count of the dimension before, which is the number to correct, and not
    // to the line that was misread.
    const auto announced = m_unitCounts.find(k - 1);
    if (announced == m_unitCounts.end() || !announced->second.read)
        return false;
    error(announced->second.begin, announces(nameOf(k - 1), window(announced->second)) +
                                       ", but more follow: line " +
                                       std::to_string(m_lines.line(name->begin)) +
                                       ", a unit record, is read as the next dimension");
    m_outOfStep = true;
    return true;
}

// Explains a number that failed because the name before it went on into the number's field. The
// field passed in must match the kind of name: dimension or unit.
bool TableChecker::nameRunsIntoNumber(const TableItem* name, const NameField& field,
                                      const TableItem& number) {
    NameFieldProblem problem;
    if (!name || !name->read || number.read ||
        !nameOverrunsField(m_text, name->begin, name->end, field, number.begin, problem))
        return false;
    error(problem.offset, problem.message);
    m_outOfStep = true;
    return true;
}

// A count that failed is explained by the most specific cause that fits: end of file, overlong
// name, comment, a line in the wrong place, and last plain text. The order decides which message
// the user sees.
void TableChecker::checkCount(const TableItem& item, const TableItem* name, const char* what,
                              unsigned limit) {
    if (!item.read) {
        // A unit count missing at the end of the file is left to checkEarlyEnd, which names the
        // dimension. The dimension count has no later check, so it is reported here, also for a
        // file of white space alone.
        if (item.begin >= m_text.size()) {
            if (item.kind == TableItemKind::DimensionCount)
                error(0, "the file is empty; it must begin with the number of dimensions");
            return;
        }
        if (nameRunsIntoNumber(name, dimensionNameField, item))
            return;
        const std::string of =
            name ? std::string(what) + " of " + quoted(nameText(*name)) : std::string(what);
        // commentLine is called here as well because lineInPlaceOfNumber needs a name, and the
        // dimension count has none before it.
        if (commentLine(item.begin, of + " here") || lineInPlaceOfNumber(item, name, of))
            return;
        m_outOfStep = true;
        error(item.begin,
              std::string(what) + " is not a number: found " + quoted(wordAt(m_text, item.begin)));
        return;
    }
    const std::string text = shownNumber(window(item));
    // The C library reads a minus sign in front of a count and negates the number.
    if (m_text[item.begin] == '-' && item.count != 0) {
        m_outOfStep = true;
        error(item.begin, std::string(what) + " is negative (" + text + ")");
        return;
    }
    const bool dimensions = item.kind == TableItemKind::DimensionCount;
    // Tested apart from the limit, because the number kept for such a count is no longer the one
    // in the file. Neither this case nor a count over the limit sets m_outOfStep, so the records
    // after it are still checked.
    if (item.saturated) {
        error(item.begin, "the count " + text +
                              (dimensions ? "" : " for " + quoted(nameOf(item.dimension))) +
                              " is out of range; the program reads " + std::to_string(limit));
    } else if (item.count > limit) {
        if (dimensions)
            error(item.begin, "the file announces " + text +
                                  " dimensions; the program holds 30 and ignores the rest");
        else
            error(item.begin, "the file announces " + text + " units for " +
                                  quoted(nameOf(item.dimension)) +
                                  "; the program holds 20 in a dimension and skips the rest");
    }
}

// Unlike a bad count, a bad value here does not shift the records: m_outOfStep is set only where
// the factor could not be read. The value tests go from the least usable to the merely imprecise
// and stop at the first that applies.
void TableChecker::checkFactor(const TableItem& item, const TableItem* name) {
    const std::string unitName = name ? quoted(nameText(*name)) : ordinalUnit(item.unit);
    if (!item.read) {
        if (item.begin >= m_text.size()) {
            checkEndInUnits(item);
            return;
        }
        if (nameRunsIntoNumber(name, unitNameField, item))
            return;
        if (lineInPlaceOfNumber(item, name, "the factor of " + unitName))
            return;
        m_outOfStep = true;
        error(item.begin, "the factor of " + unitName + " is not a number: found " +
                              quoted(wordAt(m_text, item.begin)));
        return;
    }
    const std::string written = window(item);
    const std::string text = shownNumber(written);
    // Notation is judged apart from value, so a factor can get a warning here and an error below.
    checkFactorNotation(item, written);
    double exact;
    {
        // strtod takes the decimal point from the locale: where that is a comma, "0.3048" would
        // stop at the point and give 0. The block keeps the classic locale to this one call.
        ClassicLocaleScope classic;
        exact = std::strtod(written.c_str(), nullptr);
    }
    const float stored = item.factor;
    // Must come first: a NaN fails every comparison below and would pass unnoticed. "1e999" ends
    // here too, as it overflows even a double.
    if (!std::isfinite(exact)) {
        error(item.begin, "the factor of " + unitName + " is not a finite number (" + text + ")");
        return;
    }
    // Finite as a double but not as a float, such as 1e39.
    if (std::isinf(stored)) {
        error(item.begin,
              "the factor " + text + " is beyond single precision (at most 3.402823E+38)");
        return;
    }
    // Separates a factor lost in rounding from one written as zero: 1e-50 is a valid double, but
    // lies below the smallest float.
    if (stored == 0 && exact != 0) {
        error(item.begin,
              "the factor " + text + " is too small for single precision and is stored as 0");
        return;
    }
    if (stored == 0) {
        error(item.begin, "the factor of " + unitName +
                              " is zero; converting from this unit would divide by zero");
        return;
    }
    if (stored < 0) {
        error(item.begin, "the factor of " + unitName + " is negative (" + text + ")");
        return;
    }
    // Compares the stored value, not the text: "1.00000001" rounds to 1 as a float and passes.
    if (item.unit == 0 && stored != 1.0f) {
        error(item.begin, "the first unit is the dimension's base unit and must have the "
                          "factor 1, not " +
                              text);
        return;
    }
    // The zero tests above make this division possible. Rounding a normal float costs at most one
    // part in 2^24, about 6e-8, which stays under the limit. Very small factors keep fewer bits:
    // 1e-44 is stored as about 9.81e-45, some 2 percent off.
    const double loss = std::fabs(double(stored) - exact) / std::fabs(exact);
    if (loss > 1e-7) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.9g", double(stored));
        warning(item.begin, "the factor " + text +
                                " loses more than one part in 10^7 in single "
                                "precision (stored as " +
                                std::string(shown) +
                                "); the program shows fewer digits than the file gives");
    }
}

// What to write for a number with a comma in it, where that cannot be wrong: "1,5" has a
// decimal comma, "1,000,000" thousands separators, and "1,000" may have either.
std::string commaAdvice(const std::string& number, const std::string& rest) {
    // The arguments are the part that was read and the text right behind it: "1,5" comes as "1"
    // and ",5". An empty result means no advice.
    const std::size_t sign = number.find_first_not_of("+-");
    // A lone comma, a number that already has a point, or letters behind the digits leave too much
    // open for advice. The tests also ensure at least one digit behind the sign, which whole[0]
    // below relies on.
    if (sign == std::string::npos || rest.size() < 2 || rest[0] != ',' ||
        number.find_first_not_of("0123456789", sign) != std::string::npos ||
        rest.find_first_not_of("0123456789,") != std::string::npos)
        return std::string();
    std::vector<std::string> groups;
    // Running up to and including the size gives a comma at the very end an empty group: ",000,"
    // yields "000" and "". That empty group then rules out thousands separators.
    for (std::size_t at = 1; at <= rest.size();) {
        const std::size_t comma = std::min(rest.find(',', at), rest.size());
        groups.push_back(rest.substr(at, comma - at));
        at = comma + 1;
    }
    const std::string whole = number.substr(sign);
    // Thousands separators need one to three leading digits, the first not zero, and groups of
    // exactly three. So "0,125" can only be a decimal comma and gets the advice 0.125.
    const bool grouped = whole.size() <= 3 && whole[0] != '0' &&
                         std::all_of(groups.begin(), groups.end(),
                                     [](const std::string& g) { return g.size() == 3; });
    std::string joined = number;
    for (const std::string& g : groups)
        joined += g;
    if (groups.size() == 1 && !groups[0].empty()) {
        std::string fraction = groups[0];
        if (!grouped)
            return "write " + shownNumber(number + "." + fraction);
        // Zeros at the end add nothing to a fraction, but one digit must stay: "1,250" is offered
        // as 1.25 or 1250, and "1,000" as 1.0 or 1000.
        while (fraction.size() > 1 && fraction.back() == '0')
            fraction.pop_back();
        return "the comma is either a decimal comma (write " +
               shownNumber(number + "." + fraction) + ") or a thousands separator (write " +
               shownNumber(joined) + ")";
    }
    if (grouped)
        return "write " + shownNumber(joined);
    // Several groups that are not all of three digits, as in "1,00,0", fit neither reading.
    return std::string();
}

// A number read as far as it goes, with text other than white space right behind it, or with
// digits after a blank on the same line: the reader takes that text as the start of the next
// name.
bool TableChecker::textAfterNumber(const TableItem& item, const char* what) {
    // A number that failed has no end to look behind; checkCount and checkFactor explain it.
    if (!item.read)
        return false;
    const std::string number = window(item);
    std::size_t next = item.end;
    // Stops at a line end, so digits that open the next line are not taken for part of this
    // number.
    while (next < m_text.size() && (m_text[next] == ' ' || m_text[next] == '\t'))
        ++next;
    // In "1 000" the number is "1" and next stands on the first "0". The test for next > item.end
    // keeps to digits behind a blank; text joined to the number is handled below.
    if (next > item.end && next < m_text.size() && m_text[next] >= '0' && m_text[next] <= '9') {
        // "1 000": a digit group written with a blank.
        error(next, std::string("the ") + what + " reads as " + shownNumber(number) +
                        ": a blank ends a number, and " + quoted(wordAt(m_text, next)) +
                        " is then read as the start of the next line's record, its name");
        m_outOfStep = true;
        return true;
    }
    if (item.end >= m_text.size() || isSpace(m_text[item.end]))
        return false;
    const std::string rest = wordAt(m_text, item.end);
    std::string message = std::string("the ") + what + " reads as " + shownNumber(number) + "; " +
                          quoted(rest) + " then starts the next name";
    if (const std::string advice = commaAdvice(number, rest); !advice.empty())
        message += ": " + advice;
    error(item.end, message);
    m_outOfStep = true;
    return true;
}

// The C library reads hexadecimal numbers and an exponent without digits as well; the format
// is decimal, and other readers of it stop at the "x" or the "e".
void TableChecker::checkFactorNotation(const TableItem& item, const std::string& written) {
    std::size_t i = 0;
    // The sign is stepped over so that "-0x10" is recognised as well.
    if (i < written.size() && (written[i] == '+' || written[i] == '-'))
        ++i;
    const std::string text = shownNumber(written);
    char value[40];
    std::snprintf(value, sizeof value, "%.9g", double(item.factor));
    if (written.compare(i, 2, "0x") == 0 || written.compare(i, 2, "0X") == 0) {
        warning(item.begin, "the factor " + text + " is hexadecimal; the program reads it as " +
                                value +
                                ", but the format is decimal and other readers of it read 0");
        // Returns before the exponent test because "e" is also a hexadecimal digit: "0x1e" would
        // look like an exponent without digits.
        return;
    }
    const char last = written.empty() ? ' ' : written.back();
    const std::size_t e = written.find_first_of("eE");
    // An exponent with digits ends in a digit. "2e+" ends in its sign, and cutting at the "e"
    // gives the advice to write 2.
    if (e != std::string::npos && (last == 'e' || last == 'E' || last == '+' || last == '-'))
        warning(item.begin, "the factor " + text +
                                " has an exponent without digits; the program reads it as " +
                                value + ", other readers of the format may not: write " +
                                shownNumber(written.substr(0, e)));
}

// A name that holds a UTF-8 sequence, in a file that is not all UTF-8, is remembered; the
// first such name is warned about once the whole file is known.
void TableChecker::noteUtf8Name(const TableItem& item) {
    if (m_utf8Name || !item.read)
        return;
    // A sequence must end inside the name's window. One cut off by the end of the field is not
    // counted, as the name would hold only part of it.
    for (std::size_t i = item.begin; i < item.end; ++i)
        if (const std::size_t length = utf8SequenceLength(m_text, i);
            length > 0 && i + length <= item.end) {
            m_utf8Name = item;
            return;
        }
}

void TableChecker::checkUtf8Names() {
    if (!m_utf8Name || utf8Evidence(m_text) != std::string::npos)
        return;
    const std::string name = nameText(*m_utf8Name);
    std::size_t at = 0;
    // Only the item was remembered, not where its sequence stands, so the first one is looked up
    // again in the trimmed name.
    while (at < name.size() && utf8SequenceLength(name, at) == 0)
        ++at;
    const std::size_t length = utf8SequenceLength(name, at);
    // The sequence is well-formed UTF-8 and no control character: shown as it stands.
    warning(m_utf8Name->begin,
            "the name " + quoted(name) + " is shown so: its \"" + name.substr(at, length) +
                "\" is written in UTF-8 (" + std::to_string(length) +
                " bytes), but the program reads windows-1252 like the rest of the file; write "
                "the name in windows-1252");
}

// The end-of-file test after a dimension's unit count: the program stops reading there.
void TableChecker::checkEarlyEnd(const TableItem& item, const TableItem* name) {
    // Goes by how far the last dimension got: no name, no count, a count of zero, or units
    // announced but absent. The index from zero of that dimension is also the number of complete
    // ones before it.
    const std::size_t at = m_text.size();
    const unsigned announced = m_dimensionCount ? m_dimensionCount->count : 0;
    const auto count = m_unitCounts.find(item.dimension);
    if (!name || !name->read) {
        error(at, "the file ends after " + std::to_string(item.dimension) + " of the " +
                      std::to_string(std::min(announced, unsigned(MAX_DIMENSIONS))) +
                      " announced dimensions");
    } else if (count == m_unitCounts.end() || !count->second.read) {
        error(at, "the file ends before the number of units of " + quoted(nameText(*name)) +
                      "; the program does not load it");
    } else if (count->second.count == 0) {
        // Nothing is missing from the text in this case, so the error points to the count and not
        // to the end of the file.
        error(count->second.begin, "the last dimension, " + quoted(nameText(*name)) +
                                       ", has no units; the program stops at the end of the "
                                       "file after its count and does not load it");
    } else {
        error(at, "the file ends before the " + shownNumber(window(count->second)) +
                      " units announced for " + quoted(nameText(*name)) +
                      "; the program does not load it");
    }
}

// A unit name or factor missing at the end of the file, inside the last dimension's units.
void TableChecker::checkEndInUnits(const TableItem& item) {
    const int i = item.dimension;
    // Reached for a missing name and for a missing factor, and again for later units the reader
    // still goes through. Looking up a new key gives false, so the first call reports: with 5
    // units announced and 2 complete, "after 2 of the 5".
    if (m_endedInUnits[i])
        return;
    m_endedInUnits[i] = true;
    const auto count = m_unitCounts.find(i);
    const std::string units = count != m_unitCounts.end() && count->second.read
                                  ? shownNumber(window(count->second))
                                  : std::string("0");
    error(m_text.size(), "the file ends after " + std::to_string(item.unit) + " of the " + units +
                             " units announced for " + quoted(nameOf(i)) +
                             "; the program repeats the last unit for the rest");
}

// Expects the position where a complete read stopped. White space behind the last record is
// allowed.
void TableChecker::checkTrailingText(std::size_t end) {
    while (end < m_text.size() && isSpace(m_text[end]))
        ++end;
    if (end >= m_text.size())
        return;
    // With more dimensions announced than the tables hold, text is bound to be left over, and
    // checkCount has already reported that count.
    if (m_dimensionCount && m_dimensionCount->count > unsigned(MAX_DIMENSIONS))
        return;
    // Units beyond the twenty of the last dimension are not read.
    const auto last = m_unitCounts.find(m_tables->number_of_dimensions - 1);
    if (last != m_unitCounts.end() && last->second.count > unsigned(MAX_CONVERSIONS))
        return;
    error(end, "text after the last announced record: " + quoted(wordAt(m_text, end)) +
                   "; a count is smaller than the records that follow");
}

void TableChecker::checkMenuDimensions() {
    const int stored = m_tables->number_of_dimensions;
    if (stored < MENU_DIMENSIONS)
        error(m_dimensionCount->begin, "the file has " + std::to_string(stored) +
                                           (stored == 1 ? " dimension" : " dimensions") +
                                           "; the menu needs " + std::to_string(MENU_DIMENSIONS) +
                                           ", from Length to Temperature");
    // Dimensions beyond the menu may have any name. The comparison is exact, so a difference in
    // case is reported too.
    for (const auto& [k, item] : m_dimensionNames) {
        if (k >= MENU_DIMENSIONS)
            continue;
        const std::string name = nameOf(k);
        const char* expected = DEFAULT_DIMENSION_NAMES[k];
        if (name == expected)
            continue;
        // Stays at -1 for a name the menu does not know. A known name in the wrong place gets both
        // positions, so two swapped dimensions give two errors.
        int belongs = -1;
        for (int m = 0; m < MENU_DIMENSIONS; ++m)
            if (name == DEFAULT_DIMENSION_NAMES[m])
                belongs = m;
        if (belongs >= 0)
            error(item.begin, quoted(name) + " is out of order: the menu expects " +
                                  quoted(expected) + " as dimension " + std::to_string(k + 1) +
                                  " and " + quoted(name) + " as dimension " +
                                  std::to_string(belongs + 1));
        else
            error(item.begin, "dimension " + std::to_string(k + 1) + " is named " + quoted(name) +
                                  "; the menu expects " + quoted(expected));
    }
    const auto temperature = m_dimensionNames.find(TEMPERATURE_INDEX);
    // Case is ignored here, so "TEMPERATURE", already reported above as misnamed, still has its
    // units counted. Another dimension in this place is not held to five units.
    if (temperature != m_dimensionNames.end() &&
        strcasecmp(m_tables->dimension[TEMPERATURE_INDEX].name, "Temperature") == 0) {
        const int units = m_tables->dimension[TEMPERATURE_INDEX].number_of_conversions;
        const auto count = m_unitCounts.find(TEMPERATURE_INDEX);
        if (units != TEMPERATURE_UNITS && count != m_unitCounts.end())
            error(count->second.begin,
                  "\"Temperature\" has " + std::to_string(units) +
                      " units; the program converts exactly five: degrees Celsius, kelvin, "
                      "degrees Fahrenheit, degrees Rankine and degrees Reaumur, in this order");
    }
}

// Compares the stored names, exactly and with case, within one dimension; the same unit name in
// two dimensions is no problem.
void TableChecker::checkDuplicateUnits() {
    for (const auto& entry : m_dimensionNames) {
        const int k = entry.first;
        const DimensionClass& d = m_tables->dimension[k];
        for (int j = 1; j < d.number_of_conversions; ++j) {
            // The search starts from the front and ends at the first match, so each repeat gives
            // one error that points to the first use: with the same name at 0, 2 and 5, unit 5
            // refers to 0 and not to 2.
            for (int earlier = 0; earlier < j; ++earlier) {
                if (std::strcmp(d.member[j].units, d.member[earlier].units) != 0)
                    continue;
                const auto here = m_unitNames.find({k, static_cast<unsigned long>(j)});
                const auto first = m_unitNames.find({k, static_cast<unsigned long>(earlier)});
                // When the file ends inside the units, the last one is repeated to fill the rest.
                // Those copies were not read from the file and must not be reported as duplicates.
                if (here == m_unitNames.end() || first == m_unitNames.end() || !here->second.read)
                    break;
                error(here->second.begin,
                      "unit " + quoted(d.member[j].units) + " appears twice in " +
                          quoted(nameOf(k)) + " (first on line " +
                          std::to_string(m_lines.line(first->second.begin)) + ")");
                break;
            }
        }
    }
}

} // namespace

// The bound is applied to the raw bytes before any translation, and a cut here overrides the
// caller's length. A text of exactly the maximum size goes through whole, with the flag as given.
// The checker is a temporary, which is enough because run() moves the report out of it.
CheckReport checkTableFile(const std::string& raw, FileLength length) {
    if (raw.size() > MAX_TABLE_FILE_BYTES)
        return TableChecker(raw.substr(0, MAX_TABLE_FILE_BYTES), FileLength::CutAtBound).run();
    return TableChecker(raw, length).run();
}
