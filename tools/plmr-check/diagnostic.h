// One problem found in a unit table file, at a 1-based line and column (columns count bytes).
#ifndef PLMRCHECK_DIAGNOSTIC_H
#define PLMRCHECK_DIAGNOSTIC_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class Severity { Note, Warning, Error };

struct Diagnostic {
    std::size_t line;
    std::size_t column;
    Severity severity;
    std::string message;
};

// At most this many problems are kept per file, the first by position; the rest are counted.
constexpr std::size_t MAX_KEPT_DIAGNOSTICS = 100;

// The first problems of a file by position, and the count of all, in memory that does not grow
// with the file: a problem beyond the kept ones is counted and dropped.
class DiagnosticList {
public:
    explicit DiagnosticList(std::size_t kept = MAX_KEPT_DIAGNOSTICS) : m_kept(kept) {}

    void add(Diagnostic diagnostic);
    // The kept problems, sorted by position; problems at one position in the order added.
    std::vector<Diagnostic> sorted() const;
    std::size_t count(Severity severity) const { return m_counts[int(severity)]; }
    std::size_t total() const { return m_counts[0] + m_counts[1] + m_counts[2]; }
    std::size_t keptCount() const { return m_heap.size(); }
    bool empty() const { return total() == 0; }

private:
    struct Entry {
        Diagnostic diagnostic;
        std::size_t order;
    };
    static bool before(const Entry& a, const Entry& b);

    std::size_t m_kept;
    std::vector<Entry> m_heap; // a max-heap by position: the last kept problem on top
    std::size_t m_added = 0;
    std::size_t m_counts[3] = {0, 0, 0};
};

struct CheckReport {
    DiagnosticList diagnostics;
    int dimensions = 0; // dimensions the program loads
    long units = 0;     // units in those dimensions
    int loadResult = 0; // what the program's Open returns for this file

    std::size_t count(Severity severity) const { return diagnostics.count(severity); }
};

// How lines are counted: at line feeds, or, in a file whose lines end in carriage returns
// alone, at those as well, as an editor shows such a file.
enum class LineEnds { LineFeed, CarriageReturnToo };

// Line and column of byte offsets in a text of at most MAX_TABLE_FILE_BYTES.
class LineIndex {
public:
    explicit LineIndex(const std::string& text, LineEnds ends = LineEnds::LineFeed);
    std::size_t line(std::size_t offset) const;
    std::size_t column(std::size_t offset) const;
    std::size_t lineStart(std::size_t offset) const;

private:
    std::vector<std::uint32_t> m_starts;
};

#endif
