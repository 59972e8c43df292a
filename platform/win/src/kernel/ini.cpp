#include "ini.h"

#include <algorithm>
#include <sstream>

namespace plmr::kernel {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

char foldedChar(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A name as it is compared: ASCII letters in lower case.
std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), foldedChar);
    return name;
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldedChar(x) == foldedChar(y);
           });
}

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

// What one line of the file is.
struct Line {
    enum Kind { Other, Header, BrokenHeader, Key } kind = Other;
    std::string name; // the section's or the key's
    std::string value;
};

Line classify(const std::string& raw) {
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == ';')
        return {};
    if (line[0] == '[') {
        const auto close = line.find(']');
        if (close == std::string::npos)
            return {Line::BrokenHeader, {}, {}};
        return {Line::Header, trimmed(line.substr(1, close - 1)), {}};
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos || equals == 0)
        return {};
    const std::string key = trimmed(line.substr(0, equals));
    if (key.empty())
        return {};
    // Spaces around the value are the file's layout; inside they are text.
    return {Line::Key, key, trimmed(line.substr(equals + 1))};
}

// A line written in place of (or after) raw ends as raw does.
std::string endedLike(const std::string& raw, std::string line) {
    if (!raw.empty() && raw.back() == '\r')
        line += '\r';
    return line;
}

// The lines but those `drop` names; drop(line, inSection) learns whether the
// line lies in a section called `section`, its header included.
template <typename Drop>
std::vector<std::string> without(const std::vector<std::string>& lines, const std::string& section,
                                 Drop drop) {
    bool inSection = false;
    std::vector<std::string> kept;
    for (const std::string& raw : lines) {
        const Line line = classify(raw);
        if (line.kind == Line::Header || line.kind == Line::BrokenHeader)
            inSection = line.kind == Line::Header && sameName(line.name, section);
        if (!drop(line, inSection))
            kept.push_back(raw);
    }
    return kept;
}

} // namespace

IniFile IniFile::parse(const std::string& text) {
    IniFile ini;
    ini.m_byteOrderMark = text.rfind(ByteOrderMark, 0) == 0;
    std::istringstream in(ini.m_byteOrderMark ? text.substr(3) : text);
    std::string raw;
    while (std::getline(in, raw))
        ini.m_lines.push_back(raw);
    ini.index();
    return ini;
}

void IniFile::index() {
    m_sections.clear();
    m_byName.clear();
    Section* current = nullptr;
    for (const std::string& raw : m_lines) {
        const Line line = classify(raw);
        if (line.kind == Line::Header) {
            const auto [at, added] = m_byName.try_emplace(folded(line.name), m_sections.size());
            if (added)
                m_sections.push_back({line.name, {}, {}});
            current = &m_sections[at->second];
        } else if (line.kind == Line::BrokenHeader) {
            current = nullptr; // a broken header: its keys belong nowhere
        } else if (line.kind == Line::Key && current) {
            // The first of two equal keys counts.
            if (current->byKey.try_emplace(folded(line.name), current->entries.size()).second)
                current->entries.push_back({line.name, line.value});
        }
    }
}

IniFile::Section* IniFile::find(const std::string& name) {
    const auto at = m_byName.find(folded(name));
    return at == m_byName.end() ? nullptr : &m_sections[at->second];
}

const IniFile::Section* IniFile::find(const std::string& name) const {
    return const_cast<IniFile*>(this)->find(name);
}

std::optional<std::string> IniFile::value(const std::string& section,
                                          const std::string& key) const {
    const Section* s = find(section);
    if (!s)
        return std::nullopt;
    const auto at = s->byKey.find(folded(key));
    if (at == s->byKey.end())
        return std::nullopt;
    return s->entries[at->second].value;
}

std::optional<std::vector<std::string>> IniFile::keys(const std::string& section) const {
    const Section* s = find(section);
    if (!s)
        return std::nullopt;
    std::vector<std::string> names;
    for (const Entry& e : s->entries)
        names.push_back(e.key);
    return names;
}

void IniFile::setValue(const std::string& section, const std::string& key,
                       const std::string& value) {
    // The key's line is rewritten where it stands; a new key goes after the
    // last key of the section's first occurrence.
    bool inSection = false;
    int blocks = 0;
    std::size_t insertAfter = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line line = classify(m_lines[i]);
        if (line.kind == Line::Header || line.kind == Line::BrokenHeader) {
            inSection = line.kind == Line::Header && sameName(line.name, section);
            if (inSection && ++blocks == 1)
                insertAfter = i;
        } else if (line.kind == Line::Key && inSection) {
            if (sameName(line.name, key)) {
                m_lines[i] = endedLike(m_lines[i], line.name + '=' + value);
                index();
                return;
            }
            if (blocks == 1)
                insertAfter = i;
        }
    }
    if (blocks > 0) {
        const std::string& neighbour = m_lines[insertAfter];
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(insertAfter) + 1,
                       endedLike(neighbour, key + '=' + value));
    } else {
        m_lines.push_back('[' + section + ']');
        m_lines.push_back(key + '=' + value);
    }
    index();
}

void IniFile::removeKey(const std::string& section, const std::string& key) {
    m_lines = without(m_lines, section, [&](const Line& line, bool inSection) {
        return inSection && line.kind == Line::Key && sameName(line.name, key);
    });
    index();
}

void IniFile::removeSection(const std::string& section) {
    m_lines = without(m_lines, section, [](const Line&, bool inSection) { return inSection; });
    index();
}

std::string IniFile::text() const {
    std::string out = m_byteOrderMark ? ByteOrderMark : "";
    for (const std::string& line : m_lines)
        out += line + '\n';
    return out;
}

} // namespace plmr::kernel
