// The input field's number parser against the C library's strtod on the same decimal prefix:
// hexadecimal, infinity and NaN forms are cut off before strtod sees them (their letters are
// not part of a decimal number), so both read the same characters.
#include "fuzzcheck.h"

#include <decimalnumber.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool mayBelongToNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

float expected(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && isCSpace(text[end]))
        ++end;
    while (end < text.size() && mayBelongToNumber(text[end]))
        ++end;
    const std::string prefix = text.substr(0, end);
    const double value = std::strtod(prefix.c_str(), nullptr);
    // Single precision rounds to infinity from FLT_MAX plus half a unit in its last place.
    const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::fabs(value) >= overflow)
        return std::copysign(std::numeric_limits<float>::infinity(), float(value));
    return float(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The field's text is a C string: it ends at the first zero.
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    const float got = readDecimalNumber(text.c_str());
    const float want = expected(text);
    FUZZ_CHECK(!std::isnan(got));
    FUZZ_CHECK(got == want);
    FUZZ_CHECK(std::signbit(got) == std::signbit(want));
    return 0;
}
