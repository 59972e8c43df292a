#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class PelmoraClass;

namespace plmrhelp {

// The menu opens the first 22 dimensions of the tables; the topic lists those.
constexpr int MenuDimensions = 22;

// Each factor as the unit table file writes it, by dimension and unit, beside the tables the
// program reads from the file.
using FactorTexts = std::vector<std::vector<std::string>>;

// Reads the file at path into tables exactly as the program does, keeping the text of each
// stored factor; false when the program's reader would not read it to its end.
bool readTablesWithFactorTexts(const char* path, PelmoraClass& tables, FactorTexts* factors);

// Writes the Conversion Tables help topic (Markdown, UTF-8) for the loaded unit
// tables: one table per dimension with every unit's factor against the first
// unit, and the fixed formulas for the dimension named Temperature. Returns false
// and says why in `error` when the tables cannot be described faithfully.
bool writeConversionTables(PelmoraClass& tables, const FactorTexts& factors, std::ostream& out,
                           std::string* error);

// `text` with every character that Markdown would take as markup escaped, so that
// it reads as it stands inside a table cell or a heading. Control characters (a
// line end that a short name field kept, a tab) would end the cell; they become
// blanks.
std::string markdownEscaped(const std::string& text);

// A factor as the topic prints it: as the file writes it, and where the single
// precision that the program holds it in keeps fewer of its digits, also what the
// program converts with ("219.969248 (held as 219.96925)").
std::string factorText(const std::string& written, float held);

// One unit in the base unit, 1 / factor, from the factor as written: to seven significant
// digits, or one fewer than the file gives if that is more ("0.0254" for "39.3700787").
std::string inverseText(const std::string& written);

} // namespace plmrhelp
