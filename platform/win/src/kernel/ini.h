// A win.ini reader and writer: sections and keys match without regard to
// case (ASCII letters only), values keep their text as written, and a line
// that is neither a section, a key nor a comment is skipped as if it were
// absent. A UTF-8 byte order mark before the first line is not part of it.
// Writing changes only the lines of the key or section written: comments,
// the mark and every other line of the file stay as they were. Reading takes
// time in proportion to the file's length.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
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
        std::unordered_map<std::string, std::size_t> byKey; // folded key -> entry
    };
    Section* find(const std::string& name);
    const Section* find(const std::string& name) const;
    // Rebuilds the sections from the lines after an edit.
    void index();

    std::vector<std::string> m_lines; // as in the file, without their line feeds
    bool m_byteOrderMark = false;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_byName; // folded name -> section
};

} // namespace plmr::kernel
