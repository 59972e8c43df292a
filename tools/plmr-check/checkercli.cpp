#include "checkercli.h"

#include "commandline.h"
#include "tablecheck.h"
#include "tablefile.h"
#include "textencoding.h"
#include "textutil.h"

#include <algorithm>
#include <cstdio>

namespace {

enum class WarningPolicy { Allow, Fail };

const plmr::CommandSyntax CHECKER{
    "plmr-check",
    {"[--werror] [FILE...]"},
    "Checks Pelmora unit table files (default: plmr.dat in the current directory).",
    {{"--werror", nullptr, "treat warnings as errors"}},
    0,
    std::size_t(-1),
    "Each problem is printed as FILE:LINE:COLUMN: error: MESSAGE (or warning:, note:), sorted\n"
    "by position, at most the first 100, followed by a one-line summary per file.\n"
    "\n"
    "Exit status: 0 when every file is clean, 1 when a file has problems,\n"
    "2 when a file cannot be read or the command line is wrong."};

std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

const char* label(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error: ";
    case Severity::Warning:
        return "warning: ";
    case Severity::Note:
        break;
    }
    return "note: ";
}

// A file name is printed as the system gives it, UTF-8, with control bytes and anything that
// is not UTF-8 escaped, so that each message stays one line whatever the name holds.
std::string shownPath(const std::string& path) {
    std::string out;
    for (std::size_t i = 0; i < path.size();) {
        const auto b = static_cast<unsigned char>(path[i]);
        const std::size_t length = b >= 0x80 ? utf8SequenceLength(path, i) : 1;
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool c1 = length == 2 && b == 0xC2 && static_cast<unsigned char>(path[i + 1]) < 0xA0;
        if (b < 0x20 || b == 0x7F) {
            out += shown(std::string(1, path[i]));
            ++i;
        } else if (length == 0 || c1) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
            ++i;
        } else {
            out.append(path, i, length);
            i += length;
        }
    }
    return out;
}

int checkOne(const std::string& path, WarningPolicy warnings, std::ostream& out,
             std::ostream& err) {
    std::string bytes;
    bool cut = false;
    std::string failure;
    const std::string name = shownPath(path);
    if (!readTableFileBytes(path.c_str(), bytes, cut, failure)) {
        err << name << ": error: cannot read the file: " << failure << "\n";
        return EXIT_UNREADABLE;
    }
    const CheckReport report =
        checkTableFile(bytes, cut ? FileLength::CutAtBound : FileLength::Whole);
    const std::vector<Diagnostic> shownDiagnostics = report.diagnostics.sorted();
    for (const Diagnostic& d : shownDiagnostics)
        out << name << ":" << d.line << ":" << d.column << ": " << label(d.severity) << d.message
            << "\n";
    const std::size_t errors = report.count(Severity::Error);
    const std::size_t warningCount = report.count(Severity::Warning);
    if (errors == 0 && warningCount == 0) {
        out << name << ": clean: " << plural(std::size_t(report.dimensions), "dimension") << ", "
            << plural(std::size_t(report.units), "unit") << "\n";
        return EXIT_CLEAN;
    }
    out << name << ": " << plural(errors, "error") << ", " << plural(warningCount, "warning");
    if (shownDiagnostics.size() < report.diagnostics.total())
        out << " (the first " << shownDiagnostics.size() << " shown)";
    const bool failed = errors > 0 || warnings == WarningPolicy::Fail;
    if (errors == 0 && failed)
        out << "; warnings are errors (--werror)";
    out << "\n";
    return failed ? EXIT_PROBLEMS : EXIT_CLEAN;
}

} // namespace

int runPlmrCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const plmr::CommandLine line = plmr::parseCommandLine(CHECKER, args, out, err);
    if (line.done)
        return line.status;
    const WarningPolicy warnings =
        line.has("--werror") ? WarningPolicy::Fail : WarningPolicy::Allow;
    std::vector<std::string> files = line.operands;
    if (files.empty())
        files.push_back("plmr.dat");
    int status = EXIT_CLEAN;
    for (const std::string& file : files)
        status = std::max(status, checkOne(file, warnings, out, err));
    return status;
}
