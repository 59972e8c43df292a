// The compiler behind a plain C++ interface, for callers that keep Qt out of their own code
// (the fuzz target). Paths and texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plmr::help {

struct PlainHelp {
    struct Context {
        std::uint32_t context;
        int topic;
    };
    bool compiled = false;
    std::vector<std::string> messages; // "FILE:LINE: message", as plmr-hc prints them
    std::vector<std::string> topicIds;
    std::vector<std::string> titles;
    std::vector<Context> contexts;
    // The compiled file, as it is written; empty when nothing compiled.
    std::string bytes;
    // Whether those bytes decode to the same topics and contexts.
    bool decodesAlike = false;
};

PlainHelp compileHelpPlain(const std::string& mapPath, const std::vector<std::string>& topicDirs);

} // namespace plmr::help
