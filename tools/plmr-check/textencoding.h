// The file's text must be windows-1252, the code page the program shows names in.
#ifndef PLMRCHECK_TEXTENCODING_H
#define PLMRCHECK_TEXTENCODING_H

#include "diagnostic.h"

#include <string>
#include <vector>

// Problems with the raw bytes: a UTF-8 file (said once, where its first multi-byte character
// stands), bytes windows-1252 leaves undefined, and control characters.
void checkTextEncoding(const std::string& raw, std::vector<Diagnostic>& diagnostics);

#endif
