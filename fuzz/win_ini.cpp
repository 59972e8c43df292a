// Arbitrary bytes as win.ini: every key listed is readable, what is read is what is written
// back, and the written text reads back to itself.
#include "fuzzcheck.h"

#include <ini.h>

#include <cstdint>
#include <string>
#include <vector>

using plmr::kernel::IniFile;

namespace {

// The sections named by the text's own header lines, for asking the reader about them.
std::vector<std::string> headerNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']', open);
        if (open != std::string::npos && close != std::string::npos)
            names.push_back(line.substr(open + 1, close - open - 1));
        start = end + 1;
    }
    return names;
}

void checkSection(const IniFile& ini, const IniFile& again, const std::string& section) {
    const auto keys = ini.keys(section);
    FUZZ_CHECK(keys.has_value() == again.keys(section).has_value());
    if (!keys)
        return;
    FUZZ_CHECK(*keys == *again.keys(section));
    for (const std::string& key : *keys) {
        FUZZ_CHECK(!key.empty());
        const auto value = ini.value(section, key);
        FUZZ_CHECK(value.has_value());
        FUZZ_CHECK(value->find('\n') == std::string::npos);
        FUZZ_CHECK(again.value(section, key) == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::parse(text);
    const std::string written = ini.text();
    const IniFile again = IniFile::parse(written);
    FUZZ_CHECK(again.text() == written);

    for (const std::string& section : headerNames(text))
        checkSection(ini, again, section);
    checkSection(ini, again, "windows");

    // An entry written is read back as written, the rest unchanged.
    ini.setValue("windows", "device", "PDF,PDF,~/out.pdf");
    FUZZ_CHECK(ini.value("Windows", "DEVICE") == std::string("PDF,PDF,~/out.pdf"));
    ini.removeKey("windows", "device");
    FUZZ_CHECK(!ini.value("windows", "device").has_value());
    ini.removeSection("windows");
    FUZZ_CHECK(!ini.keys("windows").has_value());
    return 0;
}
