// Arbitrary text as the program's resource script (and, after its first zero byte, as the
// header it includes): the parser either gives resources or reports where the script is wrong.
#include "fuzzcheck.h"

#include <rcparser.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace plmr::user;

namespace {

std::string includedText;

bool readInclude(const std::string&, const std::string& name, std::string* text) {
    if (name != "fuzz.h")
        return false;
    *text = includedText;
    return true;
}

template <typename Map> void checkKeys(const Map& map) {
    // Resources are looked up by key, so each stored key must be the key of its own name.
    for (const auto& entry : map) {
        FUZZ_CHECK(!entry.first.empty());
        FUZZ_CHECK(resourceKey(entry.first.c_str()) == entry.first);
    }
}

void checkMenu(const MenuNode& node, int depth) {
    FUZZ_CHECK(depth < 1000);
    if (!node.popup)
        FUZZ_CHECK(node.items.empty());
    for (const MenuNode& item : node.items)
        checkMenu(item, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::size_t scriptSize = strnlen(bytes, size);
    const std::string script(bytes, scriptSize);
    includedText = scriptSize < size ? std::string(bytes + scriptSize + 1, size - scriptSize - 1)
                                     : std::string();
    try {
        const ResourceScript rc =
            parseResourceScript(script, "fuzz.rc", "/nonexistent/", readInclude);
        checkKeys(rc.menus);
        checkKeys(rc.dialogs);
        checkKeys(rc.icons);
        checkKeys(rc.bitmaps);
        checkKeys(rc.cursors);
        checkKeys(rc.strings);
        for (const auto& menu : rc.menus)
            for (const MenuNode& item : menu.second.items)
                checkMenu(item, 0);
    } catch (const ScriptError& e) {
        // "file:line: what", for the editor to find the place.
        const std::string message = e.what();
        const std::size_t colon = message.find(':');
        FUZZ_CHECK(colon != std::string::npos && colon > 0);
        FUZZ_CHECK(colon + 1 < message.size());
        FUZZ_CHECK(message[colon + 1] >= '0' && message[colon + 1] <= '9');
    }
    return 0;
}
