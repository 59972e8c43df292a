// Single-precision storage and division with the results IEEE 754 arithmetic gives, written so
// that no step is undefined in C++ (a double outside float's range converted by a bare cast,
// or a division by zero, is).
#ifndef PLMRCALC_IEEEFLOAT_H
#define PLMRCALC_IEEEFLOAT_H

#include <cfloat>
#include <cmath>
#include <limits>

// The smallest magnitude that rounds to infinity in single precision: half a unit in the last
// place above FLT_MAX. A tie rounds to the even neighbour, and FLT_MAX's last bit is odd.
constexpr double FLOAT_OVERFLOW_THRESHOLD = 0x1.ffffffp127;

// Narrows d to the nearest float, as storing an extended-precision result does: magnitudes
// that round beyond FLT_MAX become infinity of their sign.
inline float narrowToFloat(double d) {
    if (std::isnan(d))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(d) >= FLOAT_OVERFLOW_THRESHOLD)
        return d < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
    if (std::fabs(d) > FLT_MAX)
        return d < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(d);
}

// a / b; a zero divisor gives infinity signed by both operands, or NaN for 0/0 and NaN/0.
inline double ieeeDivide(double a, double b) {
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            return std::numeric_limits<double>::quiet_NaN();
        const bool negative = std::signbit(a) != std::signbit(b);
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return a / b;
}

#endif
