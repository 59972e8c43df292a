// Small text helpers shared by the checks, and the one way text from the file enters a
// message: shown as the program shows it, with nothing a terminal or a tool would act on.
#ifndef PLMRCHECK_TEXTUTIL_H
#define PLMRCHECK_TEXTUTIL_H

#include <cstddef>
#include <string>

// White space as the C locale's formatted input skips it.
inline bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Quoted text from the file is cut after this many bytes, with "…".
constexpr std::size_t MAX_QUOTED_BYTES = 40;

// Bytes of the file as the program shows them (windows-1252, written out in UTF-8), with line
// ends, tabs and backslashes as \n, \r, \t, \\, other control bytes and bytes windows-1252
// leaves undefined as \xNN, cut after MAX_QUOTED_BYTES with "…".
std::string shown(const std::string& s);

inline std::string quoted(const std::string& s) {
    return "\"" + shown(s) + "\"";
}

// A number as the file writes it, or, when it is long, its first digits and its length.
std::string shownNumber(const std::string& text);

// The run of characters at offset up to the next white space, cut at 24 characters.
inline std::string wordAt(const std::string& text, std::size_t offset) {
    std::size_t end = offset;
    while (end < text.size() && !isSpace(text[end]) && end - offset < 24)
        ++end;
    return text.substr(offset, end - offset);
}

#endif
