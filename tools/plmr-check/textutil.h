// Small text helpers shared by the checks.
#ifndef PLMRCHECK_TEXTUTIL_H
#define PLMRCHECK_TEXTUTIL_H

#include <cstddef>
#include <string>

// White space as the C locale's formatted input skips it.
inline bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The run of characters at offset up to the next white space, cut at 24 characters.
inline std::string wordAt(const std::string& text, std::size_t offset) {
    std::size_t end = offset;
    while (end < text.size() && !isSpace(text[end]) && end - offset < 24)
        ++end;
    return text.substr(offset, end - offset);
}

#endif
