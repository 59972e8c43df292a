// One topic's Markdown source: its title line and the links and images that
// Qt's Markdown reader finds in it, so the compiler checks exactly what the
// viewer will show.
#pragma once

#include "diagnostics.h"

#include <QString>
#include <QVector>

#include <optional>

namespace plmr::help {

struct SourceReference {
    QString target;
    int line = 0;
};

struct TopicSource {
    QString path;
    QString title;
    QString text;
    QVector<SourceReference> links;
    QVector<SourceReference> images;
};

// Reads and parses the file; reports unreadable files, text that is not
// UTF-8 and a missing "# Title" first line.
std::optional<TopicSource> readTopicSource(const QString& path, Diagnostics& diagnostics);

} // namespace plmr::help
