// Arbitrary bytes as a file handed to plmr-check: its analysis must keep to its bounds and
// say only what a terminal shows as it stands, and it must agree with what the program's own
// reader, streaming the same bytes from a file, loads.
#include "fuzzcheck.h"

#include <diagnostic.h>
#include <plmrcalc.h>
#include <tablecheck.h>
#include <tablefile.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string tablePath() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/plmr-check-fuzz-" +
           std::to_string(getpid()) + ".dat";
}

// What the program loads from these bytes, read from a file as at start-up.
int programLoad(const std::string& bytes, PelmoraClass& tables) {
    static const std::string path = tablePath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    const int result = tables.Open(path.c_str());
    std::remove(path.c_str());
    return result;
}

// Long enough for any message, with its quoted names and numbers cut.
constexpr std::size_t MAX_MESSAGE = 600;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PelmoraClass* tables = new PelmoraClass("");
    const std::string bytes(reinterpret_cast<const char*>(data),
                            std::min(size, MAX_TABLE_FILE_BYTES));
    const CheckReport report = checkTableFile(
        bytes, size > MAX_TABLE_FILE_BYTES ? FileLength::CutAtBound : FileLength::Whole);

    const std::vector<Diagnostic> kept = report.diagnostics.sorted();
    FUZZ_CHECK(kept.size() <= MAX_KEPT_DIAGNOSTICS);
    FUZZ_CHECK(kept.size() == std::min(report.diagnostics.total(), MAX_KEPT_DIAGNOSTICS));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Diagnostic& d = kept[i];
        FUZZ_CHECK(d.line >= 1 && d.column >= 1);
        FUZZ_CHECK(d.line <= bytes.size() + 1 && d.column <= bytes.size() + 1);
        FUZZ_CHECK(!d.message.empty() && d.message.size() <= MAX_MESSAGE);
        for (const char c : d.message)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        if (i > 0)
            FUZZ_CHECK(kept[i - 1].line < d.line ||
                       (kept[i - 1].line == d.line && kept[i - 1].column <= d.column));
    }

    const int loaded = programLoad(bytes, *tables);
    FUZZ_CHECK(loaded == report.loadResult);
    if (report.count(Severity::Error) == 0) {
        // A file without errors loads whole, with the menu's dimensions and usable factors.
        FUZZ_CHECK(loaded == 1);
        FUZZ_CHECK(tables->number_of_dimensions >= 22);
        for (int k = 0; k < 22; ++k) {
            const DimensionClass& d = tables->dimension[k];
            FUZZ_CHECK(std::string(d.name) == DEFAULT_DIMENSION_NAMES[k]);
            for (int j = 0; j < d.number_of_conversions; ++j)
                FUZZ_CHECK(d.member[j].factor > 0 && std::isfinite(d.member[j].factor));
            FUZZ_CHECK(d.member[0].factor == 1.0f);
        }
    }
    return 0;
}
