#include "checkercli.h"

#include "tablecheck.h"
#include "tablestream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

enum class WarningPolicy { Allow, Fail };

const char USAGE[] =
    "Usage: plmr-check [--werror] [FILE...]\n"
    "Checks Pelmora unit table files (default: plmr.dat in the current directory).\n"
    "\n"
    "Each problem is printed as FILE:LINE:COLUMN: error: MESSAGE (or warning:), sorted by\n"
    "position, at most the first 100, followed by a one-line summary per file.\n"
    "\n"
    "Options:\n"
    "  --werror   treat warnings as errors\n"
    "  --help     show this text\n"
    "\n"
    "Exit status: 0 when every file is clean, 1 when a file has problems,\n"
    "2 when a file cannot be read or the command line is wrong.\n";

std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

int checkOne(const std::string& path, WarningPolicy warnings, std::ostream& out,
             std::ostream& err) {
    std::string bytes;
    errno = 0;
    if (!readFileBytes(path.c_str(), bytes)) {
        err << path
            << ": error: cannot read the file: " << (errno ? std::strerror(errno) : "read error")
            << "\n";
        return EXIT_UNREADABLE;
    }
    const CheckReport report = checkTableFile(bytes);
    const std::size_t shown = std::min(report.diagnostics.size(), MAX_PRINTED_DIAGNOSTICS);
    for (std::size_t i = 0; i < shown; ++i) {
        const Diagnostic& d = report.diagnostics[i];
        out << path << ":" << d.line << ":" << d.column << ": "
            << (d.severity == Severity::Error ? "error: " : "warning: ") << d.message << "\n";
    }
    const std::size_t errors = report.count(Severity::Error);
    const std::size_t warningCount = report.count(Severity::Warning);
    if (errors == 0 && warningCount == 0) {
        out << path << ": clean: " << plural(std::size_t(report.dimensions), "dimension") << ", "
            << plural(std::size_t(report.units), "unit") << "\n";
        return EXIT_CLEAN;
    }
    out << path << ": " << plural(errors, "error") << ", " << plural(warningCount, "warning");
    if (shown < report.diagnostics.size())
        out << " (the first " << shown << " shown)";
    const bool failed = errors > 0 || warnings == WarningPolicy::Fail;
    if (errors == 0 && failed)
        out << "; warnings are errors (--werror)";
    out << "\n";
    return failed ? EXIT_PROBLEMS : EXIT_CLEAN;
}

} // namespace

int runPlmrCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    WarningPolicy warnings = WarningPolicy::Allow;
    bool optionsEnded = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            out << USAGE;
            return EXIT_CLEAN;
        } else if (!optionsEnded && arg == "--werror") {
            warnings = WarningPolicy::Fail;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            err << "plmr-check: unknown option " << arg << "\n" << USAGE;
            return EXIT_UNREADABLE;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty())
        files.push_back("plmr.dat");
    int status = EXIT_CLEAN;
    for (const std::string& file : files)
        status = std::max(status, checkOne(file, warnings, out, err));
    return status;
}
