// The command line of Pelmora's programs: each declares its options in a small table, and one
// parser answers --help and --version, reports unknown options with the usage, and hands the
// program what is left. It needs nothing but the C++ library, so it runs before any display is
// opened.
#ifndef PLMR_COMMANDLINE_H
#define PLMR_COMMANDLINE_H

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace plmr {

// The exit status of a command line that is wrong (an unknown option, a missing operand).
constexpr int EXIT_USAGE = 2;

struct CommandOption {
    const char* name;     // "--table"
    const char* argument; // "FILE", or nullptr for an option that takes none
    const char* help;     // one line
};

struct CommandSyntax {
    const char* program;                // "pelmora-convert"
    std::vector<const char*> synopses;  // "[OPTION...] VALUE UNIT", one per way to call it
    const char* description;            // what the program does, in a sentence or two
    std::vector<CommandOption> options; // besides --help and --version, which every program has
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;
    const char* details = nullptr; // text after the options (exit status, files), or null
};

struct CommandLine {
    // The program answered (--help, --version) or refused the command line: it ends with
    // status at once.
    bool done = false;
    int status = 0;
    // The options given, each with its argument ("" for one that takes none); the last wins.
    std::map<std::string, std::string> options;
    std::vector<std::string> operands;

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string value(const std::string& name) const {
        const auto it = options.find(name);
        return it == options.end() ? std::string() : it->second;
    }
};

// "Usage: ..." with every synopsis, the description, the options and the details.
std::string usageText(const CommandSyntax& syntax);

// "pelmora-convert (Pelmora) 1.0".
std::string versionText(const CommandSyntax& syntax);

// Reads args (without the program's name). --help prints the usage on out, --version the
// version, both with status 0; an unknown option, a missing argument or the wrong number of
// operands prints a line saying so and the usage on err, with EXIT_USAGE. "--" ends the
// options; an argument that begins with a minus sign and a digit ("-40") is an operand.
CommandLine parseCommandLine(const CommandSyntax& syntax, const std::vector<std::string>& args,
                             std::ostream& out, std::ostream& err);

// The same for a program's own main: its arguments after its name, on standard output and
// standard error.
CommandLine parseCommandLine(const CommandSyntax& syntax, int argc, char** argv);

} // namespace plmr

#endif
