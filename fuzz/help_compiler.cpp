// Arbitrary bytes as the help compiler's sources. The input is cut at zero bytes: the first
// piece is the context map, each further piece a topic file whose first line is its name
// ("+" before the name puts it in a second topic folder). Whatever the sources, the compiler
// either refuses them with at least one message, each naming one of its files and a line, or
// builds a file in which every context leads to the topic of the same place, every topic is
// one of the files given, no context number or topic is there twice, and the bytes it writes
// decode to the same help.
#include "fuzzcheck.h"

#include <plaincompile.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MOST_TOPICS = 16;

std::string root;

void write(const fs::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A name that stays a file in its folder.
bool isFileName(const std::string& name) {
    if (name.empty() || name.size() > 40)
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

// A message as "FILE:LINE: text" about one of the files or folders given.
bool namesAPlace(const std::string& message, const std::set<std::string>& places) {
    for (const std::string& place : places) {
        if (message.compare(0, place.size() + 1, place + ":") != 0)
            continue;
        std::size_t at = place.size() + 1;
        const std::size_t digits = at;
        while (at < message.size() && message[at] >= '0' && message[at] <= '9')
            ++at;
        if (at > digits && message.compare(at, 2, ": ") == 0 && message.size() > at + 2)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/plmr-fuzz-hc-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    root = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (root.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            pieces.emplace_back();
        else
            pieces.back() += char(data[i]);
    }
    if (pieces.size() > MOST_TOPICS + 1)
        return 0;

    const fs::path first = fs::path(root) / "topics";
    const fs::path second = fs::path(root) / "more";
    fs::remove_all(first);
    fs::remove_all(second);
    fs::create_directories(first);
    fs::create_directories(second);
    const std::string map = (first / "contexts.map").string();
    write(map, pieces[0]);

    std::set<std::string> places{map, first.string(), second.string()};
    std::set<std::string> written;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        const std::size_t end = piece.find('\n');
        std::string name = piece.substr(0, end);
        const fs::path folder = !name.empty() && name[0] == '+' ? second : first;
        if (folder == second)
            name.erase(0, 1);
        if (!isFileName(name))
            continue;
        const fs::path path = folder / (name + ".md");
        write(path, end == std::string::npos ? std::string() : piece.substr(end + 1));
        places.insert(path.string());
        written.insert(name);
    }

    const plmr::help::PlainHelp help =
        plmr::help::compileHelpPlain(map, {first.string(), second.string()});
    if (!help.compiled) {
        FUZZ_CHECK(!help.messages.empty());
        for (const std::string& message : help.messages)
            FUZZ_CHECK(namesAPlace(message, places));
        return 0;
    }
    FUZZ_CHECK(help.messages.empty());
    FUZZ_CHECK(help.contexts.size() == help.topicIds.size());
    FUZZ_CHECK(help.titles.size() == help.topicIds.size());
    std::set<std::uint32_t> numbers;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < help.contexts.size(); ++i) {
        FUZZ_CHECK(help.contexts[i].topic == int(i));
        FUZZ_CHECK(numbers.insert(help.contexts[i].context).second);
        FUZZ_CHECK(ids.insert(help.topicIds[i]).second);
        FUZZ_CHECK(written.count(help.topicIds[i]) == 1);
        FUZZ_CHECK(!help.titles[i].empty());
    }
    // Every topic file given is in the help: one left out is an error, not a silent loss.
    FUZZ_CHECK(ids == written);
    FUZZ_CHECK(!help.bytes.empty());
    FUZZ_CHECK(help.decodesAlike);
    return 0;
}
