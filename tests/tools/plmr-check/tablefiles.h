// A well-formed table file of the 22 menu dimensions, as lines to break one at a time.
#ifndef TESTS_PLMRCHECK_TABLEFILES_H
#define TESTS_PLMRCHECK_TABLEFILES_H

#include "plmrcalc.h"

#include <string>
#include <vector>

inline std::string padded(const std::string& name, std::size_t width) {
    return name + std::string(width > name.size() ? width - name.size() : 0, ' ');
}

// Line 1 is the count. Dimension k < 21 takes lines 2 + 3k (name and count), 3 + 3k (its base
// unit, factor 1) and 4 + 3k (a second unit, factor 2); Temperature takes lines 65 to 70.
struct TableLines {
    std::vector<std::string> lines;

    TableLines() {
        lines.push_back("22");
        for (int k = 0; k < 21; ++k) {
            lines.push_back(padded(DEFAULT_DIMENSION_NAMES[k], 27) + "2");
            lines.push_back(padded("base unit " + std::to_string(k), 37) + "1");
            lines.push_back(padded("second unit " + std::to_string(k), 37) + "2");
        }
        lines.push_back(padded("Temperature", 27) + "5");
        for (const char* unit : {"degrees Celsius", "kelvin", "degrees Fahrenheit",
                                 "degrees Rankine", "degrees Reaumur"})
            lines.push_back(padded(unit, 37) + "1");
    }
    // Line n, counting from 1.
    std::string& operator[](std::size_t n) { return lines.at(n - 1); }
    TableLines& set(std::size_t n, const std::string& line) {
        (*this)[n] = line;
        return *this;
    }
    std::string text(const char* lineEnd = "\n") const {
        std::string out;
        for (const std::string& line : lines)
            out += line + lineEnd;
        return out;
    }
};

#endif
