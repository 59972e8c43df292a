// Where the viewer may break a line inside a number: a value, its power of ten and its unit
// read as one word, and only a long value may break, between its digit groups.
#pragma once

#include <QString>

namespace plmr::help {

// The topic's Markdown with every quantity bound: a blank inside it (before its unit, say)
// becomes CompilersNoBreakSpace, NoBreakMark goes wherever the line breaking rules would
// otherwise allow a break inside it, and GroupBreakMark after each group separator of a value
// of LongValueDigits digits or more. withoutBreakMarks() gives the source back; code, link
// targets and autolinks stay as written.
QString markQuantityBreaks(const QString& markdown);

constexpr int LongValueDigits = 8;

} // namespace plmr::help
