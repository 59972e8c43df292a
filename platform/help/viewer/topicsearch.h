// Full-text search over every topic of a help file, matching as a reader reads: without regard
// to case or accents (angstrom finds ångström), and with the digits of a number read across its
// group separators (6378137 finds 6 378 137).
#pragma once

#include "file/helpfile.h"

#include <QStringList>
#include <QVector>

namespace plmr::help {

struct TextRange {
    int start = 0;
    int length = 0;
};

class TopicSearch {
public:
    explicit TopicSearch(const HelpFile& file);

    // Topics containing every word of the query; topics whose title holds all the words come
    // first, then by file order. An empty query finds nothing.
    QVector<int> find(const QString& query) const;

    // Where the words of the query stand in text (a topic as laid out, say), in the order of
    // the text, none overlapping another.
    static QVector<TextRange> matches(const QString& text, const QString& query);

private:
    QStringList m_titles;
    QStringList m_texts; // as the reader sees them, folded for matching
};

} // namespace plmr::help
