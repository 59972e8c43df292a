#include "diagnostic.h"

#include <algorithm>

std::size_t CheckReport::count(Severity severity) const {
    return static_cast<std::size_t>(
        std::count_if(diagnostics.begin(), diagnostics.end(),
                      [severity](const Diagnostic& d) { return d.severity == severity; }));
}

LineIndex::LineIndex(const std::string& text) {
    m_starts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            m_starts.push_back(i + 1);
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
