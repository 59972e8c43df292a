// Explains a unit table file: every place where what the program reads differs from what the
// file's writer meant, found by running the program's own reader over it.
#ifndef PLMRCHECK_TABLECHECK_H
#define PLMRCHECK_TABLECHECK_H

#include "diagnostic.h"

#include <string>

// Whether raw is the whole file or the part of it the program reads.
enum class FileLength { Whole, CutAtBound };

// Checks the file's raw bytes as the program reads them: the first MAX_TABLE_FILE_BYTES.
CheckReport checkTableFile(const std::string& raw, FileLength length = FileLength::Whole);

#endif
