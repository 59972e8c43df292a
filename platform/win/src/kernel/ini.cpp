#include "ini.h"

#include <strings.h>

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

bool sameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

IniFile IniFile::parse(const std::string& text) {
    IniFile ini;
    Section* current = nullptr;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            if (close == std::string::npos) {
                current = nullptr; // a broken header: its keys belong nowhere
                continue;
            }
            const std::string name = trimmed(line.substr(1, close - 1));
            current = ini.find(name);
            if (!current) {
                ini.m_sections.push_back({name, {}});
                current = &ini.m_sections.back();
            }
            continue;
        }
        const auto equals = line.find('=');
        if (!current || equals == std::string::npos || equals == 0)
            continue;
        const std::string key = trimmed(line.substr(0, equals));
        if (key.empty())
            continue;
        // Spaces around the value are the file's layout; inside they are text.
        const std::string value = trimmed(line.substr(equals + 1));
        const auto it = std::find_if(current->entries.begin(), current->entries.end(),
                                     [&](const Entry& e) { return sameName(e.key, key); });
        if (it == current->entries.end()) // the first of two equal keys counts
            current->entries.push_back({key, value});
    }
    return ini;
}

IniFile::Section* IniFile::find(const std::string& name) {
    for (Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(const std::string& name) const {
    return const_cast<IniFile*>(this)->find(name);
}

std::optional<std::string> IniFile::value(const std::string& section,
                                          const std::string& key) const {
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (sameName(e.key, key))
                return e.value;
    return std::nullopt;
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
    Section* s = find(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    for (Entry& e : s->entries)
        if (sameName(e.key, key)) {
            e.value = value;
            return;
        }
    s->entries.push_back({key, value});
}

void IniFile::removeKey(const std::string& section, const std::string& key) {
    if (Section* s = find(section))
        s->entries.erase(std::remove_if(s->entries.begin(), s->entries.end(),
                                        [&](const Entry& e) { return sameName(e.key, key); }),
                         s->entries.end());
}

void IniFile::removeSection(const std::string& section) {
    m_sections.erase(std::remove_if(m_sections.begin(), m_sections.end(),
                                    [&](const Section& s) { return sameName(s.name, section); }),
                     m_sections.end());
}

std::string IniFile::text() const {
    std::string out;
    for (const Section& s : m_sections) {
        if (!out.empty())
            out += '\n';
        out += '[' + s.name + "]\n";
        for (const Entry& e : s.entries)
            out += e.key + '=' + e.value + '\n';
    }
    return out;
}

} // namespace plmr::kernel
