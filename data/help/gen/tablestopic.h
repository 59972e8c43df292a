#pragma once

#include <iosfwd>
#include <string>

class PelmoraClass;

namespace plmrhelp {

// The menu opens the first 22 dimensions of the tables; the topic lists those.
constexpr int MenuDimensions = 22;

// Writes the Conversion Tables help topic (Markdown, UTF-8) for the loaded unit
// tables: one table per dimension with every unit's factor against the first
// unit, and the fixed formulas for the dimension named Temperature. Returns false
// and says why in `error` when the tables cannot be described faithfully.
bool writeConversionTables(PelmoraClass& tables, std::ostream& out, std::string* error);

// `text` with every character that Markdown would take as markup escaped, so that
// it reads as it stands inside a table cell or a heading. Control characters (a
// line end that a short name field kept, a tab) would end the cell; they become
// blanks.
std::string markdownEscaped(const std::string& text);

// A factor as the topic prints it: seven significant digits, the precision the
// tables hold, in the exponent form of the result dialog where the value is large
// or small ("2.54E-05").
std::string factorText(double value);

} // namespace plmrhelp
