#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The compiled help file as the tests look at it, read through the help engine's
// own reader.
struct CompiledTopic {
    std::string id;
    std::string title;
    std::string text; // the topic's Markdown, UTF-8
};

// Context number to topic; nothing when the file is missing or damaged.
std::optional<std::map<std::uint32_t, CompiledTopic>> loadCompiledHelp(const std::string& path);
