#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// A compiled help file in standard C++ types, for code outside the platform
// (the help content's tests) that must not see Qt.
struct CompiledTopic {
    std::string id;
    std::string title;
    std::string text; // the topic's Markdown, UTF-8, without the compiler's line-break marks
};

// Context number to topic; nothing when the file is missing or damaged.
std::optional<std::map<std::uint32_t, CompiledTopic>> loadCompiledHelp(const std::string& path);
