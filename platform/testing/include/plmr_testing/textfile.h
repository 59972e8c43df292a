// Files and texts as tests read them back. Needs nothing of the platform
// (target plmrtesttext).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace plmr::testing {

// The whole of a file, byte for byte; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace plmr::testing
