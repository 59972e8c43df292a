// Back and forward through the topics shown, as a browser keeps them:
// going to a new topic drops whatever lay ahead.
#pragma once

#include <QVector>

namespace plmr::help {

class History {
public:
    void visit(int topic);
    bool canGoBack() const { return m_position > 0; }
    bool canGoForward() const { return m_position + 1 < m_topics.size(); }
    // Each returns the topic now current, or -1 when there was no step to take.
    int back();
    int forward();
    int current() const { return m_position < 0 ? -1 : m_topics[m_position]; }
    // Every step, oldest first, and the place of the current one.
    const QVector<int>& topics() const { return m_topics; }
    int position() const { return m_position; }
    void clear();

private:
    QVector<int> m_topics;
    int m_position = -1;
};

} // namespace plmr::help
