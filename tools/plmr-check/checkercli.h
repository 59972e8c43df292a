// The command line of plmr-check: options, one report per file, and the exit status.
#ifndef PLMRCHECK_CHECKERCLI_H
#define PLMRCHECK_CHECKERCLI_H

#include <ostream>
#include <string>
#include <vector>

constexpr int EXIT_CLEAN = 0;
constexpr int EXIT_PROBLEMS = 1;
constexpr int EXIT_UNREADABLE = 2;

// args excludes the program name. Returns the exit status: the worst over all files.
int runPlmrCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#endif
