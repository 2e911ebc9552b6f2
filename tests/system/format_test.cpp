// Every pattern the game formats with, and the text of numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/system/format.h"

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(Format, NumberPatterns) {
    const FormatCase cases[] = {
        // "#0": the zoom percentage.
        {100, "#0", "100"}, {5, "#0", "5"}, {0, "#0", "0"}, {2.5, "#0", "3"}, {3.5, "#0", "4"}, {-5, "#0", "-5"},
        // "##0": counts, sizes, factor.
        {12, "##0", "12"}, {0, "##0", "0"}, {800, "##0", "800"}, {1234, "##0", "1234"}, {0.49, "##0", "0"},
        {-0.4, "##0", "0"}, {-0.5, "##0", "-1"}, {-12, "##0", "-12"},
        // "###0": image sizes.
        {1024, "###0", "1024"}, {7, "###0", "7"}, {99999, "###0", "99999"},
        // "##0.000": the difficulty.
        {48.7436, "##0.000", "48.744"}, {0.1, "##0.000", "0.100"}, {99.9, "##0.000", "99.900"},
        {100, "##0.000", "100.000"}, {0.0005, "##0.000", "0.001"}, {0.0625, "##0.000", "0.063"},
        {0.0004999, "##0.000", "0.000"}, {9.9996, "##0.000", "10.000"}, {9.9995, "##0.000", "9.999"}, {-1.25, "##0.000", "-1.250"},
        {-0.0004, "##0.000", "0.000"}, {1234.5, "##0.000", "1234.500"},
        // "000.000": sort keys of 100 - difficulty.
        {51.2564, "000.000", "051.256"}, {0, "000.000", "000.000"}, {100, "000.000", "100.000"},
        {0.1, "000.000", "000.100"}, {99.9996, "000.000", "100.000"},
        // "000000": seconds in sort keys.
        {0, "000000", "000000"}, {125, "000000", "000125"}, {999999, "000000", "999999"},
        {1000000, "000000", "1000000"}, {-5, "000000", "-000005"},
        // "@@@@" with a number: right-aligned record numbers.
        {1, "@@@@", "   1"}, {10, "@@@@", "  10"}, {12345, "@@@@", "12345"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(Format, HalfAwayFromZeroOnTheExactValueOfASingle) {
    // 12.3455f is 12.34549999237..., below the half; 0.0625 is an exact tie and goes away from zero.
    EXPECT_EQ(Format(12.3455f, "##0.000"), "12.345");
    EXPECT_EQ(Format(0.1245f, "##0.000"), "0.124");
    EXPECT_EQ(Format(0.0625f, "##0.000"), "0.063");
    EXPECT_EQ(Format(-0.0625f, "##0.000"), "-0.063");
    EXPECT_EQ(Format(100 - 48.7436f, "000.000"), "051.256");
}

TEST(Format, StringPatternAlignsByCharacters) {
    EXPECT_EQ(Format(std::string("7"), "@@@@"), "   7");
    EXPECT_EQ(Format(std::string("ñu"), "@@@@"), "  ñu");  // 2 characters, 3 bytes
    EXPECT_EQ(Format(std::string("abcdef"), "@@@@"), "abcdef");
    EXPECT_EQ(Format(std::string(""), "@@@@"), "    ");
    EXPECT_EQ(Format(std::string("abc"), "##0"), "abc");
}

TEST(Format, TimeOfDayFromAFractionOfADay) {
    const FormatCase cases[] = {
        {0, "c", "0:00:00"},
        {1.0 / 86400, "c", "0:00:01"},
        {5.0 / 86400, "c", "0:00:05"},
        {59.0 / 86400, "c", "0:00:59"},
        {60.0 / 86400, "c", "0:01:00"},
        {3599.0 / 86400, "c", "0:59:59"},
        {3600.0 / 86400, "c", "1:00:00"},
        {47220.0 / 86400, "c", "13:07:00"},
        {86399.0 / 86400, "c", "23:59:59"},
        // A day or more also shows the date: day 1 is 31/12/1899.
        {86400.0 / 86400, "c", "31/12/1899"},
        {90061.0 / 86400, "c", "31/12/1899 1:01:01"},
        {2.0, "c", "01/01/1900"},
        {367.5, "c", "01/01/1901 12:00:00"},
        {36526, "c", "01/01/2000"},
        {0.99999999, "c", "31/12/1899"},  // rounds to the next whole second, which is the next day
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value * 86400;
}

TEST(Format, TimeOfEverySecondOfADayRoundTrips) {
    // Seconds / 86400 is inexact; the formatter must land on the right second for each of them.
    for (int s = 0; s < 86400; ++s) {
        const std::string t = Format(s / 86400.0, "c");
        char expected[16];
        std::snprintf(expected, sizeof expected, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        ASSERT_EQ(t, expected) << s;
    }
}

TEST(Format, NumberText) {
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(NumberText(-32768), "-32768");
    EXPECT_EQ(NumberText(123456789), "123456789");
    EXPECT_EQ(NumberText(0.5), "0.5");
    EXPECT_EQ(NumberText(-0.25), "-0.25");
    EXPECT_EQ(NumberText(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(NumberText(1e20), "1E+20");
    EXPECT_EQ(NumberText(1.5e-7), "1.5E-07");
}

TEST(Format, SingleTextReadsBackAsTheSameFloat) {
    EXPECT_EQ(SingleText(48.7436f), "48.7436");
    EXPECT_EQ(SingleText(0.1f), "0.1");
    EXPECT_EQ(SingleText(99.9f), "99.9");
    EXPECT_EQ(SingleText(-2.5f), "-2.5");
    EXPECT_EQ(SingleText(5.0f), "5");
    EXPECT_EQ(SingleText(1e7f), "1E+07");
    EXPECT_EQ(SingleText(16777216.0f), "16777216");  // "1.677722E+07" would read back as 16777220
    EXPECT_EQ(SingleText(1e-8f), "1E-08");
    // Near 100 floats lie 7.6e-6 apart, finer than 7 digits tell: such values get 8.
    float v = 64.0f;
    for (int i = 0; i < 2000; ++i, v = std::nextafter(v, 100.0f)) {
        const std::string t = SingleText(v);
        ASSERT_EQ(std::stof(t), v) << t;
        ASSERT_LE(t.size(), 10u) << t;
    }
}

}  // namespace
