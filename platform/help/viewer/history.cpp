#include "history.h"

namespace plmr::help {

void History::visit(int topic) {
    // Showing the topic already shown (a link to itself) adds no step.
    if (current() == topic)
        return;
    m_topics.resize(m_position + 1);
    m_topics.push_back(topic);
    ++m_position;
}

int History::back() {
    if (!canGoBack())
        return -1;
    return m_topics[--m_position];
}

int History::forward() {
    if (!canGoForward())
        return -1;
    return m_topics[++m_position];
}

void History::clear() {
    m_topics.clear();
    m_position = -1;
}

} // namespace plmr::help
