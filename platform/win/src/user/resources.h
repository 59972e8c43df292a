// A module's resources, found through its name.
#pragma once

#include "rcparser.h"

namespace plmr::user {

// The module's parsed script, or null when it has none (or it did not parse:
// the error, naming the file and line, goes to the log once).
const ResourceScript* scriptOf(HINSTANCE instance);

// The Qt resource path or file path of a file the script names.
std::string resourceFilePath(const ResourceScript& script, const std::string& file);

const DialogTemplate* findDialogTemplate(HINSTANCE instance, LPCSTR name);

} // namespace plmr::user
