/*
 * Turns a program's arguments into options and operands according to a CommandSyntax, and writes
 * the usage and version texts from the same description. The parser looks up each option through
 * findOption and stops early in two ways: help and version print to out, while a mistake goes
 * through refuse to err with the usage text. In both cases done is set, so a caller checks it
 * before using the operands. The argc and argv form only wraps the other one with the standard
 * streams.
 */
#include "commandline.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace plmr {

namespace {

const CommandOption HELP{"--help", nullptr, "show this text and exit"};
const CommandOption VERSION{"--version", nullptr, "show the version and exit"};

// Lets values such as -5 and -.5 through as operands. A digit must follow the minus sign or the
// point, so "-" and "-." do not count as numbers.
bool isNegativeNumber(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' &&
           ((arg[1] >= '0' && arg[1] <= '9') ||
            (arg[1] == '.' && arg.size() > 2 && arg[2] >= '0' && arg[2] <= '9'));
}

// The built-in options are tried first, so a program's own option of the same name is never
// reached. The parser recognises them by the address returned here.
const CommandOption* findOption(const CommandSyntax& syntax, const std::string& name) {
    if (name == HELP.name || name == "-h")
        return &HELP;
    if (name == VERSION.name)
        return &VERSION;
    for (const CommandOption& option : syntax.options)
        if (name == option.name)
            return &option;
    return nullptr;
}

CommandLine refuse(const CommandSyntax& syntax, const std::string& why, std::ostream& err) {
    err << syntax.program << ": " << why << "\n" << usageText(syntax);
    CommandLine line;
    line.done = true;
    line.status = EXIT_USAGE;
    return line;
}

} // namespace

std::string usageText(const CommandSyntax& syntax) {
    std::string text;
    for (std::size_t i = 0; i < syntax.synopses.size(); ++i)
        text += std::string(i == 0 ? "Usage: " : "   or: ") + syntax.program + " " +
                syntax.synopses[i] + "\n";
    text += "\n" + std::string(syntax.description) + "\n\nOptions:\n";
    std::vector<const CommandOption*> all;
    for (const CommandOption& option : syntax.options)
        all.push_back(&option);
    all.push_back(&HELP);
    all.push_back(&VERSION);
    std::size_t width = 0;
    const auto shown = [](const CommandOption& o) {
        return std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
    };
    for (const CommandOption* option : all)
        width = std::max(width, shown(*option).size());
    for (const CommandOption* option : all) {
        // Pads to the widest entry plus three. If that is 12 characters, "--help" with its 6 gets
        // 9 spaces, and the help texts line up.
        const std::string left = shown(*option);
        text += "  " + left + std::string(width - left.size() + 3, ' ') + option->help + "\n";
    }
    if (syntax.details)
        text += std::string("\n") + syntax.details + "\n";
    return text;
}

std::string versionText(const CommandSyntax& syntax) {
    return std::string(syntax.program) + " (Pelmora) " PELMORA_VERSION;
}

CommandLine parseCommandLine(const CommandSyntax& syntax, const std::vector<std::string>& args,
                             std::ostream& out, std::ostream& err) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is an operand because of its length. After "--", everything is an operand,
        // even text that looks like an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || isNegativeNumber(arg)) {
            line.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only arguments starting with "--" are split at the first equals sign: "--table=plmr.dat"
        // gives the name "--table". Without a split, npos makes substr take the whole argument.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const CommandOption* option = findOption(syntax, name);
        if (!option)
            return refuse(syntax, "unknown option " + name, err);
        // Answered at once, before the operands are counted, so help works without them. A mistake
        // further left is still refused first.
        if (option == &HELP) {
            out << usageText(syntax);
            line.done = true;
            return line;
        }
        if (option == &VERSION) {
            out << versionText(syntax) << "\n";
            line.done = true;
            return line;
        }
        std::string value;
        if (option->argument) {
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return refuse(syntax, name + " needs " + option->argument, err);
        } else if (equals != std::string::npos) {
            return refuse(syntax, name + " takes no argument", err);
        }
        // A repeated option keeps its last value. One without an argument is stored with an empty
        // string, so its presence in the map is what tells that it was given.
        line.options[name] = value;
    }
    if (line.operands.size() < syntax.minOperands)
        return refuse(syntax, "too few arguments", err);
    // The index maxOperands is that of the first operand too many, which the message names.
    if (line.operands.size() > syntax.maxOperands)
        return refuse(syntax, "too many arguments: " + line.operands[syntax.maxOperands], err);
    return line;
}

CommandLine parseCommandLine(const CommandSyntax& syntax, int argc, char** argv) {
    // Skips argv[0], the program's name, and therefore needs argc to be at least 1.
    return parseCommandLine(syntax, std::vector<std::string>(argv + 1, argv + argc), std::cout,
                            std::cerr);
}

} // namespace plmr
