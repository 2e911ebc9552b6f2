// The game's number rules: rounding to the even neighbour, the integer part, remainders with the
// sign of the dividend, Sgn, and assignments into 16- and 32-bit fields. Single precision is float.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/system/errors.h"

namespace numeric_detail {
inline int32_t Saturate32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);  // v is integral here
}

// Nearest integer as a double, exactly one half going to the even neighbour. Written out rather than
// left to nearbyint so that it does not depend on the floating-point rounding mode.
inline double RoundEvenD(double v) {
    const double f = std::floor(v);
    const double d = v - f;  // exact for every finite double
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}
}  // namespace numeric_detail

// Round: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2, -2.6 -> -3. Saturates outside the 32-bit range; NaN gives 0.
inline int32_t RoundEven(double v) { return numeric_detail::Saturate32(numeric_detail::RoundEvenD(v)); }

// Int: the integer part towards minus infinity (Int(-2.5) = -3). Saturates like RoundEven.
inline int32_t Int(double v) { return numeric_detail::Saturate32(std::floor(v)); }

// a mod b: the remainder has the sign of the dividend (-7 mod 5 = -2, 7 mod -5 = 2).
// b must not be 0 (the original stops with "Division by zero"); this answers 0 then.
inline int32_t Mod(int32_t a, int32_t b) {
    assert(b != 0);
    if (b == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(a) % b);  // int64 spares INT32_MIN mod -1
}

// mod on reals: both operands are first rounded to integers (to even), as the original operator
// does, so 7.5 mod 5 = 8 mod 5 = 3 and 2.5 mod 2 = 2 mod 2 = 0.
inline int32_t Mod(double a, double b) { return Mod(RoundEven(a), RoundEven(b)); }

// a \ b: integer division truncating towards zero; reals are rounded to integers first.
inline int32_t Div(int32_t a, int32_t b) {
    assert(b != 0);
    if (b == 0) return 0;
    const int64_t q = static_cast<int64_t>(a) / b;
    return q > INT32_MAX ? INT32_MAX : static_cast<int32_t>(q);
}
inline int32_t Div(double a, double b) { return Div(RoundEven(a), RoundEven(b)); }

// Sgn: -1, 0 or 1.
template <typename T>
constexpr int Sgn(T v) {
    return (T(0) < v) - (v < T(0));
}

// Storing a number into a 16-bit field: reals are rounded to even; a result outside -32768..32767
// is error 6 (overflow) and leaves `out` unchanged. For the places where the original would stop
// with "Overflow" and the game must skip the step instead.
inline int Int16(double v, int16_t& out) {
    if (std::isnan(v)) return ERR_OVERFLOW;
    const double r = numeric_detail::RoundEvenD(v);
    if (r < -32768.0 || r > 32767.0) return ERR_OVERFLOW;
    out = static_cast<int16_t>(r);
    return ERR_NONE;
}

// The same for a 32-bit field.
inline int Int32(double v, int32_t& out) {
    if (std::isnan(v)) return ERR_OVERFLOW;
    const double r = numeric_detail::RoundEvenD(v);
    if (r < -2147483648.0 || r > 2147483647.0) return ERR_OVERFLOW;
    out = static_cast<int32_t>(r);
    return ERR_NONE;
}

// Two's-complement wrap into 16 bits (40000 -> -25536), for arithmetic that wants the low 16 bits.
// An assignment in the game never wraps: it is Int16 above, which reports error 6.
constexpr int16_t Int16Wrap(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
