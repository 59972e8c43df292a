// Explains a unit table file: every place where what the program reads differs from what the
// file's writer meant, found by running the program's own reader over it.
#ifndef PLMRCHECK_TABLECHECK_H
#define PLMRCHECK_TABLECHECK_H

#include "diagnostic.h"

#include <string>

// Checks the file's raw bytes. The report's diagnostics are sorted by position.
CheckReport checkTableFile(const std::string& raw);

#endif
