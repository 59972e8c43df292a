// Arbitrary bytes as the unit table file: whatever Open makes of them must stay within the
// tables, and every result line it leads to must fit the buffer its callers give.
#include "fuzzcheck.h"

#include <plmrcalc.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

std::string tablePath() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/plmr-fuzz-" + std::to_string(getpid()) +
           ".dat";
}

bool terminatedWithin(const char* array, std::size_t size) {
    return std::memchr(array, '\0', size) != nullptr;
}

// Input values that reach the widest and the oddest result lines.
const float inputValues[] = {1.0f,
                             -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};

constexpr unsigned char GUARD = 0xA5;
constexpr std::size_t GUARD_SIZE = 64;

void checkConversions(PelmoraClass& tables, int d) {
    tables.Set(d);
    DimensionClass& dimension = tables.Dimension(d);
    const int units = dimension.NumberOfConversions();
    constexpr int valueCount = int(sizeof inputValues / sizeof inputValues[0]);
    for (int from = 0; from < units; ++from) {
        // The first unit converts every value, each other unit one of them in turn.
        const int values = from == 0 ? valueCount : 1;
        for (int k = 0; k < values; ++k) {
            tables.SetConversion(from);
            tables.Convert(inputValues[(from + k) % valueCount]);
            for (int n = 0; n < units; ++n) {
                unsigned char line[CONVERSION_LINE_SIZE + GUARD_SIZE];
                std::memset(line, GUARD, sizeof line);
                tables.Conversion(reinterpret_cast<char*>(line), n);
                for (std::size_t i = CONVERSION_LINE_SIZE; i < sizeof line; ++i)
                    FUZZ_CHECK(line[i] == GUARD);
                const char* text = reinterpret_cast<const char*>(line);
                FUZZ_CHECK(terminatedWithin(text, CONVERSION_LINE_SIZE));
                // Not cut short: the line ends with the whole name of unit n.
                const char* unit = dimension.Units(n);
                const std::size_t length = std::strlen(text);
                const std::size_t unitLength = std::strlen(unit);
                FUZZ_CHECK(length >= unitLength);
                FUZZ_CHECK(std::strcmp(text + length - unitLength, unit) == 0);
                FUZZ_CHECK(std::strstr(text, " = ") != nullptr);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = tablePath();
    static PelmoraClass* tables = new PelmoraClass("");

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    const int complete = tables->Open(path.c_str());
    std::remove(path.c_str());
    FUZZ_CHECK(complete == 0 || complete == 1);

    FUZZ_CHECK(terminatedWithin(tables->file_name, FILE_NAME_SIZE));
    FUZZ_CHECK(tables->number_of_dimensions >= 0);
    FUZZ_CHECK(tables->number_of_dimensions <= MAX_DIMENSIONS);
    for (int d = 0; d < MAX_DIMENSIONS; ++d) {
        DimensionClass& dimension = tables->Dimension(d);
        FUZZ_CHECK(terminatedWithin(dimension.name, NAME_SIZE));
        FUZZ_CHECK(dimension.number_of_conversions >= 0);
        FUZZ_CHECK(dimension.number_of_conversions <= MAX_CONVERSIONS);
        for (int u = 0; u < MAX_CONVERSIONS; ++u)
            FUZZ_CHECK(terminatedWithin(dimension.member[u].units, NAME_SIZE));
    }
    for (int d = 0; d < tables->number_of_dimensions; ++d)
        checkConversions(*tables, d);
    return 0;
}
