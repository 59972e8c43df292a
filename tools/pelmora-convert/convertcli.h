// pelmora-convert: a value in one unit, shown in every unit of its dimension, as the result
// dialog's Copy puts the lines on the clipboard; on the conversion engine alone.
#ifndef PELMORA_CONVERT_CONVERTCLI_H
#define PELMORA_CONVERT_CONVERTCLI_H

#include <ostream>
#include <string>
#include <vector>

// The exit status when the unit tables cannot be read or are incomplete; a wrong command line,
// an unknown or ambiguous name and a value that is no number give plmr::EXIT_USAGE.
constexpr int EXIT_NO_TABLES = 1;

// args excludes the program name. Returns the exit status.
int runPelmoraConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#endif
