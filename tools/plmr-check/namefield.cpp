#include "namefield.h"

#include "plmrcalc.h"
#include "textutil.h"

#include <algorithm>

const NameField dimensionNameField{"dimension name", "unit count", DIMENSION_NAME_FIELD};
const NameField unitNameField{"unit name", "factor", UNIT_NAME_FIELD};

namespace {

// A number as the formatted input reads one, for telling a number run into a name field.
bool looksNumeric(const std::string& token) {
    std::size_t i = (!token.empty() && (token[0] == '+' || token[0] == '-')) ? 1 : 0;
    bool digit = false;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return false;
    }
    return digit;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::vector<NameFieldProblem> checkNameField(const std::string& text, const LineIndex& lines,
                                             std::size_t begin, std::size_t end,
                                             const NameField& field, const FollowingNumber& number,
                                             LineEnds ends) {
    std::vector<NameFieldProblem> problems;
    const std::string raw = text.substr(begin, end - begin);
    const bool lineEnd = !raw.empty() && raw.back() == '\n';
    const std::string content = lineEnd ? raw.substr(0, raw.size() - 1) : raw;
    const std::string width = std::to_string(field.width);
    const std::string what = field.what;
    const std::string numberName = field.number;

    // The number before a name skips all white space behind it, so a window never begins with
    // white space: a name that starts with some is indented, which shifts the whole field; what
    // else the window holds then follows from the shift.
    const std::size_t lineStart = lines.lineStart(begin);
    if (begin > lineStart &&
        std::all_of(text.begin() + long(lineStart), text.begin() + long(begin), isSpace)) {
        problems.push_back({lineStart,
                            "the " + what +
                                " is indented; white space in front of a name "
                                "shifts its " +
                                width + "-column field (start the name in column 1)",
                            false});
        return problems;
    }
    if (const std::size_t tab = content.find('\t'); tab != std::string::npos)
        problems.push_back({begin + tab,
                            "a tab in the " + what +
                                " field; pad names with blanks (a tab stays part of the name)",
                            false});

    // Without a line feed, a carriage return does not end the window: where text follows it
    // inside the window, the name has run on into the next line.
    if (const std::size_t cr = content.find('\r');
        ends == LineEnds::CarriageReturnToo && cr != std::string::npos) {
        const bool runsOn = content.find_first_not_of(" \r", cr) != std::string::npos;
        problems.push_back({begin + cr,
                            "a carriage return in column " +
                                std::to_string(lines.column(begin + cr)) + " of the " + width +
                                "-column " + what +
                                " field; without a line feed it does not end the name" +
                                (runsOn ? ", and the program reads on into the next line" : "") +
                                " (pad the name with blanks to " + width + " columns)",
                            runsOn});
        return problems;
    }

    std::string trimmed = content;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.pop_back();
    const std::size_t lastGap = trimmed.find_last_of(" \t");
    const std::string lastToken =
        lastGap == std::string::npos ? std::string() : trimmed.substr(lastGap + 1);
    const bool full = !lineEnd && trimmed.size() == field.width;
    // After a count the records that follow are read out of place; after a factor only that
    // unit is wrong.
    const bool countFollows = &field == &dimensionNameField;
    const bool numericEnd = looksNumeric(lastToken);
    // Digits at the field's end, glued to a number read right behind it, read as one number to
    // the eye; the reader keeps the first part in the name and takes the rest as the number.
    std::size_t digits = trimmed.size();
    while (digits > 0 && (isDigit(trimmed[digits - 1]) || trimmed[digits - 1] == '.'))
        --digits;
    const bool straddles = full && number.read && number.begin == end &&
                           (numericEnd || digits < trimmed.size()) &&
                           (isDigit(text[end]) || text[end] == '.');
    const std::size_t at = begin + (numericEnd || !straddles ? lastGap + 1 : digits);
    const std::string inside = "begins in column " + std::to_string(lines.column(at)) +
                               ", inside the " + width + "-column name field";
    const std::string readNumber =
        shownNumber(text.substr(number.begin, number.end - number.begin));
    if (straddles) {
        problems.push_back({at,
                            "the number " + shownNumber(text.substr(at, number.end - at)) + " " +
                                inside + ", and runs on past it: the program shows the name " +
                                quoted(trimmed) + " and reads the " + numberName + " as " +
                                readNumber + " (start the " + numberName + " in column " +
                                std::to_string(field.width + 1) +
                                ", or, where the name itself ends in these digits, on the next "
                                "line)",
                            countFollows});
    } else if (numericEnd && full && number.read && lastGap > 0 && trimmed[lastGap - 1] == ' ') {
        // Blanks, then digits up to the field's end: padding with the number inside the field.
        // A name that ends in digits has one blank before them, as between its words.
        problems.push_back({at,
                            "the " + numberName + " " + inside + ": the program shows the name " +
                                quoted(trimmed) + " and reads the " + numberName + " from line " +
                                std::to_string(lines.line(number.begin)) + ", " + readNumber +
                                "; if the digits are the " + numberName +
                                ", start them in column " + std::to_string(field.width + 1),
                            true});
    } else if (numericEnd && (lineEnd || (full && !number.read))) {
        problems.push_back({at,
                            "the " + numberName + " " + inside +
                                "; pad the name with blanks so "
                                "that the " +
                                numberName + " begins in column " + std::to_string(field.width + 1),
                            true});
    } else if (lineEnd) {
        const std::size_t at = end - 1;
        problems.push_back({at,
                            "the line ends in column " + std::to_string(lines.column(at)) +
                                ", before the " + width + "-column " + what +
                                " field does; the line end becomes part of the name (pad the "
                                "name with blanks to " +
                                width + " columns)",
                            false});
    } else if (trimmed.empty()) {
        problems.push_back({begin, "the " + what + " is empty", false});
    }
    return problems;
}

bool nameOverrunsField(const std::string& text, std::size_t begin, std::size_t end,
                       const NameField& field, std::size_t numberBegin, NameFieldProblem& problem) {
    if (end - begin != field.width || numberBegin != end)
        return false;
    const char last = text[end - 1];
    if (last == ' ' || last == '\n')
        return false;
    problem = {end,
               std::string("the ") + field.what + " is longer than its " +
                   std::to_string(field.width) + "-column field; the rest, " +
                   quoted(wordAt(text, end)) + ", is read where the " + field.number + " should be",
               true};
    return true;
}
