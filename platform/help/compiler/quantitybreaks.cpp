#include "quantitybreaks.h"

#include "../file/helpfile.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <set>
#include <utility>
#include <vector>

namespace plmr::help {

namespace {

constexpr QChar NarrowNoBreakSpace(0x202f);
constexpr QChar ThinSpace(0x2009);

// A unit symbol as the pages write them: an SI prefix and a symbol, with a power, joined by
// "/" and "·" into compound units such as kg/m³ or m³/(kg·s²). The atto prefix and a bare
// year symbol are left out: after a number they are more often the English words "as", "at"
// and "a" than units.
const QString UnitSymbol = QStringLiteral(
    "(?:%|‰|ppm|°[CFR]?|[YZEPTGMkhcmµμnpf]?"
    "(?:mol|cd|Hz|Pa|Wb|Da|eV|bar|au|pc|ly|min|ha|atm|Torr|mmHg|kgf|lbf|ft|mi|yd|lb|oz|gal|"
    "rpm|[kMG]a|m|g|s|A|K|N|J|W|C|V|F|Ω|S|T|H|L|l|t|u|b|d|h)(?:⁻?[⁰¹²³⁴⁵⁶⁷⁸⁹]+)?)");

const QRegularExpression& quantityPattern() {
    static const QString unit = QStringLiteral("%1(?:[/·]%1|/\\(%1(?:·%1)*\\))*").arg(UnitSymbol);
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\p{L}\\p{N}_.,])"
                       "(?<value>[−±]?[0-9]+(?:[\\x{202F}\\x{2009}][0-9]+)*"
                       "(?:\\.[0-9]+(?:[\\x{202F}\\x{2009}][0-9]+)*)?)"
                       "(?:\\.\\.\\.|…)?(?:[eE][+-]?[0-9]+)?(?:⁻?[⁰¹²³⁴⁵⁶⁷⁸⁹]+)?"
                       "(?:[ \\x{00A0}]×[ \\x{00A0}]10⁻?[⁰¹²³⁴⁵⁶⁷⁸⁹]+)?"
                       "(?:[ \\x{00A0}]%1(?![\\p{L}\\p{N}]))?")
            .arg(unit));
    return pattern;
}

// Stretches of a line that are not text the reader sees as written: code spans, link
// targets and autolinks.
std::vector<std::pair<int, int>> verbatimStretches(const QString& line) {
    static const QRegularExpression verbatim(
        QStringLiteral("(`+).*?\\1|\\]\\([^)]*\\)|<[A-Za-z][A-Za-z0-9+.-]*:[^>]*>|"
                       "^\\s*\\[[^\\]]+\\]:.*$"));
    std::vector<std::pair<int, int>> stretches;
    for (auto it = verbatim.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        stretches.emplace_back(int(match.capturedStart()), int(match.capturedEnd()));
    }
    return stretches;
}

bool overlaps(const std::vector<std::pair<int, int>>& stretches, int begin, int end) {
    for (const auto& [from, to] : stretches) {
        if (begin < to && from < end)
            return true;
    }
    return false;
}

int digitCount(const QString& text) {
    int digits = 0;
    for (QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    return digits;
}

// The quantity with its blanks made no-break, and a group break after each group separator of
// a long value. Qt lays out a line breaking after any plain blank, joiner or not, so a blank
// becomes a no-break space, marked as the compiler's by the joiner after it.
QString bound(const QRegularExpressionMatch& match) {
    const QString value = match.captured(QStringLiteral("value"));
    const bool breakable = digitCount(value) >= LongValueDigits;
    QString text;
    for (QChar c : match.captured(0)) {
        if (c == QLatin1Char(' ')) {
            text += CompilersNoBreakSpace;
            continue;
        }
        text += c;
        if (breakable && text.size() <= value.size() && (c == NarrowNoBreakSpace || c == ThinSpace))
            text += GroupBreakMark;
    }
    return text;
}

// Where the line breaking rules would allow a break inside the quantity, read after `before`.
void breaksInside(const QString& before, const QString& quantity, const QString& after,
                  std::set<int>* breaks) {
    const QString context = before + quantity + after;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, context);
    finder.setPosition(int(before.size()));
    for (int at = finder.toNextBoundary(); at > 0 && at < before.size() + quantity.size();
         at = finder.toNextBoundary()) {
        if (context[at - 1] != GroupBreakMark)
            breaks->insert(at - int(before.size()));
    }
}

// Joins the quantity wherever a break other than a group break would be allowed, read in its
// line and read at the start of a line: Qt's rules differ there (they break "3.|085"), and a
// table cell is a line of its own.
QString joined(const QString& before, const QString& quantity, const QString& after) {
    std::set<int> joins;
    breaksInside(before, quantity, after, &joins);
    breaksInside(QString(), quantity, after, &joins);
    QString result = quantity;
    for (auto it = joins.rbegin(); it != joins.rend(); ++it)
        result.insert(*it, NoBreakMark);
    return result;
}

QString markLine(const QString& line) {
    const std::vector<std::pair<int, int>> verbatim = verbatimStretches(line);
    QString marked;
    int copied = 0;
    for (auto it = quantityPattern().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int begin = int(match.capturedStart());
        const int end = int(match.capturedEnd());
        if (overlaps(verbatim, begin, end))
            continue;
        marked += line.mid(copied, begin - copied);
        marked += joined(line.left(begin), bound(match), line.mid(end));
        copied = end;
    }
    marked += line.mid(copied);
    return marked;
}

bool isFence(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1String("```")) || trimmed.startsWith(QLatin1String("~~~"));
}

} // namespace

QString markQuantityBreaks(const QString& markdown) {
    QStringList lines = markdown.split(QLatin1Char('\n'));
    bool inCode = false;
    for (QString& line : lines) {
        if (isFence(line)) {
            inCode = !inCode;
            continue;
        }
        if (!inCode)
            line = markLine(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace plmr::help
