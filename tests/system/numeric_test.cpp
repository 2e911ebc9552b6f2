// The number rules the game relies on: ties to even, Int towards minus infinity, mod with the
// sign of the dividend, and 16-bit assignments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/system/numeric.h"

namespace {

// One input with both results, since they part on fractions: -2.5 rounds to -2, the even
// neighbour, but Int goes down to -3.
struct RoundCase {
    double in;
    int32_t round;
    int32_t intPart;
};

TEST(Numeric, RoundEvenAndInt) {
    // 32000 / 300 + 1 is about 107.67, hence 108 and 107. Values beyond 32 bits stop at the
    // nearest limit instead of wrapping.
    const RoundCase cases[] = {
        {0.5, 0, 0},     {1.5, 2, 1},     {2.5, 2, 2},     {3.5, 4, 3},      {2.4999999, 2, 2},
        {2.5000001, 3, 2}, {-0.5, 0, -1},  {-1.5, -2, -2},  {-2.5, -2, -3},   {-2.6, -3, -3},
        {-0.1, 0, -1},   {0.0, 0, 0},     {7.0, 7, 7},     {-7.0, -7, -7},   {32000.0 / 300 + 1, 108, 107},
        {1e12, INT32_MAX, INT32_MAX},      {-1e12, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundEven(c.in), c.round) << c.in;
        EXPECT_EQ(Int(c.in), c.intPart) << c.in;
    }
    // NaN has no nearest limit and gives 0, while infinity is held at the maximum.
    EXPECT_EQ(RoundEven(std::nan("")), 0);
    EXPECT_EQ(Int(std::numeric_limits<double>::infinity()), INT32_MAX);
}

TEST(Numeric, RoundEvenOfSinglesIsExact) {
    // A float widened to double keeps its exact value: 0.5f is a true tie, 2.5000002f is not.
    EXPECT_EQ(RoundEven(2.5f), 2);
    // The next float above 2.5 is already past the tie, so it goes up to 3.
    EXPECT_EQ(RoundEven(std::nextafter(2.5f, 3.0f)), 3);
}

TEST(Numeric, ModHasTheSignOfTheDividend) {
    // The quotient truncates towards zero, so -7 = -1 * 5 - 2. INT32_MIN / -1 does not fit in 32
    // bits and is undefined with the plain C++ operators; here the quotient is held at INT32_MAX
    // and the remainder is 0.
    struct {
        int32_t a, b, mod, div;
    } cases[] = {
        {7, 5, 2, 1}, {-7, 5, -2, -1}, {7, -5, 2, -1}, {-7, -5, -2, 1}, {5, 5, 0, 1}, {0, 5, 0, 0},
        {98, 5, 3, 19}, {37, 5, 2, 7}, {INT32_MIN, -1, 0, INT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mod(c.a, c.b), c.mod) << c.a << " mod " << c.b;
        EXPECT_EQ(Div(c.a, c.b), c.div) << c.a << " \\ " << c.b;
    }
}

TEST(Numeric, ModOnRealsRoundsTheOperandsFirst) {
    EXPECT_EQ(Mod(7.5, 5.0), 3);    // 8 mod 5
    EXPECT_EQ(Mod(6.5, 5.0), 1);    // 6 mod 5: the tie goes to even
    EXPECT_EQ(Mod(-7.6, 5.0), -3);  // -8 mod 5
    EXPECT_EQ(Mod(10.0, 2.5), 0);   // 10 mod 2
    // Dividing first would give 3.75 and truncate to 3.
    EXPECT_EQ(Div(7.5, 2.0), 4);    // 8 \ 2
}

TEST(Numeric, Sgn) {
    EXPECT_EQ(Sgn(-14), -1);
    EXPECT_EQ(Sgn(0), 0);
    EXPECT_EQ(Sgn(3), 1);
    EXPECT_EQ(Sgn(-0.001), -1);
    EXPECT_EQ(Sgn(0.0), 0);
    EXPECT_EQ(Sgn(-0.0), 0);
    EXPECT_EQ(Sgn(int16_t{-32768}), -1);
}

TEST(Numeric, Int16ReportsOverflowAndKeepsTheOldValue) {
    // The range applies after rounding to even: 32767.5 becomes 32768 and overflows, but -32768.5
    // becomes -32768 and fits. An out of 99 is the starting value left untouched.
    struct {
        double in;
        int err;
        int16_t out;
    } cases[] = {
        {32767, 0, 32767},        {-32768, 0, -32768},  {32767.4, 0, 32767}, {32767.5, ERR_OVERFLOW, 99},
        {-32768.5, 0, -32768},    {-32768.6, ERR_OVERFLOW, 99}, {32768, ERR_OVERFLOW, 99},
        {2.5, 0, 2},              {-3.5, 0, -4},        {1e300, ERR_OVERFLOW, 99},
        {std::nan(""), ERR_OVERFLOW, 99},
    };
    for (const auto& c : cases) {
        int16_t v = 99;
        EXPECT_EQ(Int16(c.in, v), c.err) << c.in;
        EXPECT_EQ(v, c.out) << c.in;
    }
}

TEST(Numeric, Int32ReportsOverflow) {
    int32_t v = 7;
    EXPECT_EQ(Int32(2147483647.0, v), ERR_NONE);
    EXPECT_EQ(v, INT32_MAX);
    EXPECT_EQ(Int32(2147483648.0, v), ERR_OVERFLOW);
    EXPECT_EQ(Int32(-2147483648.0, v), ERR_NONE);
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_EQ(Int32(-2147483649.0, v), ERR_OVERFLOW);
    // Still the value of the last conversion that succeeded.
    EXPECT_EQ(v, INT32_MIN);
}

TEST(Numeric, Int16WrapKeepsTheLow16Bits) {
    // 40000 - 65536 = -25536, and below, -32769 + 65536 = 32767.
    EXPECT_EQ(Int16Wrap(40000), -25536);
    EXPECT_EQ(Int16Wrap(65536), 0);
    EXPECT_EQ(Int16Wrap(-32769), 32767);
    EXPECT_EQ(Int16Wrap(-1), -1);
}

}  // namespace
