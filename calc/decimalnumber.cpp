#include "decimalnumber.h"

#include <ieeefloat.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The white space of the C locale's isspace.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* skipDigits(const char* p) {
    while (isDigit(*p))
        ++p;
    return p;
}

// Far beyond any exponent that leaves a value in range, whatever the mantissa.
constexpr long exponentLimit = 1000000;

// The power of ten just above the mantissa's first non-zero digit: 3 for "123.4", -2 for
// "0.0012". Enough to tell an overflow from an underflow.
long decimalMagnitude(const char* mantissa, const char* end) {
    const char* p = mantissa;
    while (p != end && *p == '0')
        ++p;
    long integerDigits = 0;
    while (p != end && isDigit(*p)) {
        ++p;
        ++integerDigits;
    }
    if (integerDigits > 0 || p == end)
        return integerDigits;
    long zeros = 0;
    for (++p; p != end && *p == '0'; ++p)
        ++zeros;
    return -zeros;
}

} // namespace

float readDecimalNumber(const char* text, const char** numberEnd) {
    if (numberEnd)
        *numberEnd = text;
    const char* p = text;
    while (isSpace(*p))
        ++p;

    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    const char* mantissa = p;
    const char* end = skipDigits(p);
    bool digits = end != p;
    if (*end == '.') {
        const char* fraction = end + 1;
        end = skipDigits(fraction);
        digits = digits || end != fraction;
    }
    if (!digits)
        return 0.0f;

    const char* mantissaEnd = end;
    long exponent = 0;
    if (*end == 'e' || *end == 'E') {
        const char* q = end + 1;
        bool exponentNegative = false;
        if (*q == '+' || *q == '-') {
            exponentNegative = *q == '-';
            ++q;
        }
        if (isDigit(*q)) {
            for (end = q; isDigit(*end); ++end)
                exponent = std::min(exponent * 10 + (*end - '0'), exponentLimit);
            if (exponentNegative)
                exponent = -exponent;
        }
    }

    // The prefix is checked already, so from_chars sees only the decimal form; it never
    // consults the locale.
    double value = 0.0;
    std::from_chars_result result = std::from_chars(mantissa, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = decimalMagnitude(mantissa, mantissaEnd) + exponent > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    } else if (result.ec != std::errc() || result.ptr != end) {
        return 0.0f;
    }
    if (numberEnd)
        *numberEnd = end;

    // Single precision with the engine's limits: from half a unit above FLT_MAX, infinity.
    const float single = narrowToFloat(value);
    return negative ? -single : single;
}
