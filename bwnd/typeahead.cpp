#include "typeahead.h"

#include <cctype>

namespace {

// The letters of the ANSI code page (windows-1252) above 0x7F, each as the letters it is
// searched by.
const char* foldedLetter(unsigned char c) {
    switch (c) {
    case 0x8A:
    case 0x9A:
        return "s"; // Š š
    case 0x8C:
    case 0x9C:
        return "oe"; // Œ œ
    case 0x8E:
    case 0x9E:
        return "z"; // Ž ž
    case 0x9F:
    case 0xFF:
    case 0xDD:
    case 0xFD:
        return "y";
    case 0xC6:
    case 0xE6:
        return "ae";
    case 0xC7:
    case 0xE7:
        return "c";
    case 0xD0:
    case 0xF0:
        return "d";
    case 0xD1:
    case 0xF1:
        return "n";
    case 0xD8:
    case 0xF8:
        return "o";
    case 0xDE:
    case 0xFE:
        return "th";
    case 0xDF:
        return "ss";
    default:
        break;
    }
    if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5))
        return "a";
    if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB))
        return "e";
    if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF))
        return "i";
    if ((c >= 0xD2 && c <= 0xD6) || (c >= 0xF2 && c <= 0xF6))
        return "o";
    if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC))
        return "u";
    return nullptr;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A name as it is compared: folded, without the blanks a table may put before it.
std::string searchedName(const std::string& name) {
    const std::size_t first = name.find_first_not_of(' ');
    return foldForSearch(first == std::string::npos ? std::string() : name.substr(first));
}

} // namespace

std::string foldForSearch(const std::string& text) {
    std::string folded;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (const char* letters = foldedLetter(c))
            folded += letters;
        else if (c < 0x80)
            folded += char(std::tolower(c));
        else
            folded += ch;
    }
    return folded;
}

int TypeAhead::Type(char c, unsigned long now, const std::vector<std::string>& names, int focused) {
    if (typed.empty() || now - last >= TYPEAHEAD_PAUSE)
        typed.clear();
    last = now;
    typed += c;
    const int n = int(names.size());
    const std::string folded = foldForSearch(typed);
    const std::string first = foldForSearch(std::string(1, typed[0]));
    // The same letter again and again goes round the units it begins, from the focused one on.
    if (typed.size() > 1 && typed.find_first_not_of(typed[0]) == std::string::npos) {
        for (int step = 1; step <= n; ++step) {
            const int i = ((focused < 0 ? -1 : focused) + step) % n;
            if (startsWith(searchedName(names[std::size_t(i)]), first))
                return i;
        }
        return -1;
    }
    for (int i = 0; i < n; ++i)
        if (startsWith(searchedName(names[std::size_t(i)]), folded))
            return i;
    return -1;
}
