#include "textutil.h"

#include <cstdio>
#include <iconv.h>

namespace {

std::string escaped(unsigned char b) {
    switch (b) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", b);
    return text;
}

// One windows-1252 byte of 0x80 or above in UTF-8, or empty where the code page has none.
std::string fromWindows1252(unsigned char b) {
    static const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
    if (converter == iconv_t(-1))
        return std::string();
    char in = static_cast<char>(b);
    char out[8];
    char* inPtr = &in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1))
        return std::string();
    return std::string(out, outPtr);
}

} // namespace

std::string shown(const std::string& s) {
    std::string out;
    const std::size_t n = std::min(s.size(), MAX_QUOTED_BYTES);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x20 || b == 0x7F || b == '\\') {
            out += escaped(b);
        } else if (b < 0x80) {
            out += char(b);
        } else {
            const std::string character = fromWindows1252(b);
            out += character.empty() ? escaped(b) : character;
        }
    }
    if (n < s.size())
        out += "…";
    return out;
}

std::string shownNumber(const std::string& text) {
    constexpr std::size_t shortNumber = 24;
    if (text.size() <= shortNumber)
        return shown(text);
    return shown(text.substr(0, 12)) + "… (" + std::to_string(text.size()) + " characters)";
}
