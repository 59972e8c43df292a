// One problem found in a unit table file, at a 1-based line and column (columns count bytes).
#ifndef PLMRCHECK_DIAGNOSTIC_H
#define PLMRCHECK_DIAGNOSTIC_H

#include <cstddef>
#include <string>
#include <vector>

enum class Severity { Warning, Error };

struct Diagnostic {
    std::size_t line;
    std::size_t column;
    Severity severity;
    std::string message;
};

struct CheckReport {
    std::vector<Diagnostic> diagnostics; // sorted by position
    int dimensions = 0;                  // dimensions the program loads
    long units = 0;                      // units in those dimensions
    int loadResult = 0;                  // what the program's Open returns for this file

    std::size_t count(Severity severity) const;
};

// Line and column of byte offsets in a text, lines ending in line feeds.
class LineIndex {
public:
    explicit LineIndex(const std::string& text);
    std::size_t line(std::size_t offset) const;
    std::size_t column(std::size_t offset) const;
    std::size_t lineStart(std::size_t offset) const;

private:
    std::vector<std::size_t> m_starts;
};

#endif
