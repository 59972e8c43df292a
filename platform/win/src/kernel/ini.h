// A win.ini reader and writer: sections and keys match without regard to
// case, values keep their text as written, and a line that is neither a
// section, a key nor a comment is skipped as if it were absent. Writing
// changes only the lines of the key or section written: comments and every
// other line of the file stay as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plmr::kernel {

class IniFile {
public:
    static IniFile parse(const std::string& text);

    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    // The keys of a section in file order; nullopt when there is no such section.
    std::optional<std::vector<std::string>> keys(const std::string& section) const;
    void setValue(const std::string& section, const std::string& key, const std::string& value);
    void removeKey(const std::string& section, const std::string& key);
    void removeSection(const std::string& section);
    std::string text() const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    Section* find(const std::string& name);
    const Section* find(const std::string& name) const;
    // Rebuilds the sections from the lines after an edit.
    void index();

    std::vector<std::string> m_lines; // as in the file, without their line feeds
    std::vector<Section> m_sections;
};

} // namespace plmr::kernel
