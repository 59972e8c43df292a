// Full-text search over every topic of a help file.
#pragma once

#include "file/helpfile.h"

#include <QStringList>
#include <QVector>

namespace plmr::help {

class TopicSearch {
public:
    explicit TopicSearch(const HelpFile& file);

    // Topics containing every word of the query, ignoring case; topics whose
    // title holds all the words come first, then by file order. An empty
    // query finds nothing.
    QVector<int> find(const QString& query) const;

private:
    QStringList m_titles;
    QStringList m_texts; // the text as the reader sees it, without Markdown marks
};

} // namespace plmr::help
