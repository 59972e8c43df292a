// Builds a help file from a context map and the topic folders.
#pragma once

#include "../file/helpfile.h"
#include "diagnostics.h"

#include <QStringList>

#include <optional>

namespace plmr::help {

// Every topic named in the map must have a file <id>.md in exactly one of the
// folders, every .md file there must be named in the map, and every link must
// lead to a topic of the map or to an http(s) address.
std::optional<HelpFile> compileHelp(const QString& mapPath, const QStringList& topicDirs,
                                    Diagnostics& diagnostics);

} // namespace plmr::help
