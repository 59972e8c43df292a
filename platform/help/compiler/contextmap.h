// The context map: one "<context number> <topic id>" line per topic.
#pragma once

#include "diagnostics.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace plmr::help {

struct MapEntry {
    std::uint32_t context = 0;
    QString topicId;
    int line = 0;
};

bool isTopicId(const QString& text);

// Reads the map at path; malformed lines, duplicate context numbers and
// duplicate topic ids are reported, and only sound entries are returned.
QVector<MapEntry> readContextMap(const QString& path, Diagnostics& diagnostics);

} // namespace plmr::help
