// What a printed PDF holds, read back with poppler's tools run without a
// shell. Needs nothing of the platform (target plmrtesttext).
#pragma once

#include <regex>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plmr::testing {

// The standard output of a program found on the PATH; empty when it cannot be run.
inline std::string toolOutput(const std::vector<std::string>& command) {
    int out[2];
    if (command.empty() || pipe(out) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; started && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    if (started)
        waitpid(pid, nullptr, 0);
    return text;
}

// One word of a page and its box, in points from the page's top left corner.
struct PdfWord {
    std::string text; // UTF-8
    double xMin, yMin, xMax, yMax;
};
struct PdfPage {
    double width = 0, height = 0; // points
    std::vector<PdfWord> words;
};

// The pages of a PDF file and the boxes of their words, as pdftotext -bbox gives them.
inline std::vector<PdfPage> pdfWordBoxes(const std::string& file) {
    const std::string html = toolOutput({"pdftotext", "-bbox", file, "-"});
    std::vector<PdfPage> pages;
    const std::regex item("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
                          "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                          "yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched)
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        else if (!pages.empty())
            pages.back().words.push_back(
                {m[7], std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
    }
    return pages;
}

// The margins of the PDF driver's pages, in points: a quarter inch left and
// right, a sixth of an inch at the top and the bottom.
constexpr double PdfSideMargin = 18;
constexpr double PdfTopMargin = 12;

// The words of the pages that do not lie inside the page less its margins.
inline std::vector<PdfWord> wordsOutsideTheMargins(const std::vector<PdfPage>& pages) {
    std::vector<PdfWord> outside;
    for (const PdfPage& page : pages)
        for (const PdfWord& word : page.words)
            if (word.xMin < PdfSideMargin || word.xMax > page.width - PdfSideMargin ||
                word.yMin < PdfTopMargin || word.yMax > page.height - PdfTopMargin)
                outside.push_back(word);
    return outside;
}

} // namespace plmr::testing
