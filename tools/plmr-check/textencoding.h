// The file's text must be windows-1252, the code page the program shows names in.
#ifndef PLMRCHECK_TEXTENCODING_H
#define PLMRCHECK_TEXTENCODING_H

#include "diagnostic.h"

#include <string>

// The message for a UTF-16 file (a byte order mark, or a zero in every other byte of its
// first line), empty for any other.
std::string utf16Problem(const std::string& text);

// The file's lines end in carriage returns alone: it has some and no line feed.
bool endsLinesInCarriageReturns(const std::string& text);

// Length of the well-formed UTF-8 sequence of two or more bytes at i, or 0 when there is none.
std::size_t utf8SequenceLength(const std::string& s, std::size_t i);

// The offset of the first multi-byte character when all of text is well-formed UTF-8 with at
// least one, else npos.
std::size_t utf8Evidence(const std::string& text);

// Problems with the bytes: a UTF-8 file (said once, where its first multi-byte character
// stands), bytes windows-1252 leaves undefined, and control characters (a carriage return
// alone only where lines end in line feeds).
void checkTextEncoding(const std::string& text, const LineIndex& lines, LineEnds ends,
                       DiagnosticList& diagnostics);

#endif
