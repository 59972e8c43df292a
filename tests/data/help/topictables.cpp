#include "topictables.h"

#include <sstream>

namespace topictables {

namespace {

using plmr::testing::linesOf;

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A table row's cells: split at the pipes that are not escaped.
Row cellsOf(const std::string& line) {
    Row cells;
    std::string cell;
    bool inside = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            cell += line[++i];
        } else if (c == '|') {
            if (inside)
                cells.push_back(trimmed(cell));
            cell.clear();
            inside = true;
        } else {
            cell += c;
        }
    }
    return cells;
}

std::string unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        out += (s[i] == '\\' && i + 1 < s.size()) ? s[++i] : s[i];
    return out;
}

bool isDelimiterRow(const std::string& line) {
    return line.find("---") != std::string::npos &&
           line.find_first_not_of("|-: ") == std::string::npos;
}

} // namespace

std::vector<Row> tableUnder(const std::string& topic, const std::string& heading) {
    const std::vector<std::string> lines = linesOf(topic);
    size_t i = 0;
    while (i < lines.size() && unescaped(lines[i]) != "## " + heading)
        ++i;
    if (i == lines.size())
        return {};
    for (++i; i < lines.size() && lines[i].rfind("|", 0) != 0; ++i) {
        if (lines[i].rfind("## ", 0) == 0)
            return {};
    }
    std::vector<Row> rows;
    for (; i < lines.size() && lines[i].rfind("|", 0) == 0; ++i) {
        if (!isDelimiterRow(lines[i]))
            rows.push_back(cellsOf(lines[i]));
    }
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

std::vector<std::string> headings(const std::string& topic) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(topic)) {
        if (line.rfind("## ", 0) == 0)
            found.push_back(unescaped(line.substr(3)));
    }
    return found;
}

} // namespace topictables
