#include "diagnostic.h"

#include <algorithm>

bool DiagnosticList::before(const Entry& a, const Entry& b) {
    if (a.diagnostic.line != b.diagnostic.line)
        return a.diagnostic.line < b.diagnostic.line;
    if (a.diagnostic.column != b.diagnostic.column)
        return a.diagnostic.column < b.diagnostic.column;
    return a.order < b.order;
}

void DiagnosticList::add(Diagnostic diagnostic) {
    ++m_counts[int(diagnostic.severity)];
    Entry entry{std::move(diagnostic), m_added++};
    if (m_heap.size() < m_kept) {
        m_heap.push_back(std::move(entry));
        std::push_heap(m_heap.begin(), m_heap.end(), before);
        return;
    }
    if (m_heap.empty() || !before(entry, m_heap.front()))
        return;
    std::pop_heap(m_heap.begin(), m_heap.end(), before);
    m_heap.back() = std::move(entry);
    std::push_heap(m_heap.begin(), m_heap.end(), before);
}

std::vector<Diagnostic> DiagnosticList::sorted() const {
    std::vector<Entry> entries = m_heap;
    std::sort(entries.begin(), entries.end(), before);
    std::vector<Diagnostic> out;
    out.reserve(entries.size());
    for (Entry& e : entries)
        out.push_back(std::move(e.diagnostic));
    return out;
}

LineIndex::LineIndex(const std::string& text, LineEnds ends) {
    m_starts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineEnd =
            text[i] == '\n' || (ends == LineEnds::CarriageReturnToo && text[i] == '\r' &&
                                (i + 1 >= text.size() || text[i + 1] != '\n'));
        if (lineEnd)
            m_starts.push_back(std::uint32_t(i + 1));
    }
}

std::size_t LineIndex::line(std::size_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), offset) -
                                    m_starts.begin());
}

std::size_t LineIndex::lineStart(std::size_t offset) const {
    return m_starts[line(offset) - 1];
}

std::size_t LineIndex::column(std::size_t offset) const {
    return offset - lineStart(offset) + 1;
}
