// Character counts and cuts of UTF-8 texts, trimming, and the 8-bit fallback.
#include <gtest/gtest.h>

#include "platform/system/text.h"

namespace {

TEST(Text, LengthAndCutCountCharacters) {
    EXPECT_EQ(Utf8Length("Histórico de puzzles"), 20u);
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Left("Rectáng./Rect.", 6), "Rectán");
    EXPECT_EQ(Utf8Left("ñ", 0), "");
    EXPECT_EQ(Utf8Left("abc", 10), "abc");
    EXPECT_EQ(Utf8Left("€uro", 1), "€");  // three bytes kept whole
}

TEST(Text, Padding) {
    EXPECT_EQ(PadRight("Ana", 9), "Ana      ");
    EXPECT_EQ(PadRight("Begoña", 9), "Begoña   ");  // 9 characters, 10 bytes
    EXPECT_EQ(PadRight("Maximiliano", 9), "Maximilia");
    EXPECT_EQ(PadRight("", 2), "  ");
    EXPECT_EQ(PadLeft("ñ", 4), "   ñ");
    EXPECT_EQ(PadLeft("12345", 4), "12345");
}

TEST(Text, Trimming) {
    EXPECT_EQ(RTrim("Ana      "), "Ana");
    EXPECT_EQ(RTrim("  a b  "), "  a b");
    EXPECT_EQ(RTrim("     "), "");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim(""), "");
}

TEST(Text, Utf8Validity) {
    EXPECT_TRUE(IsValidUtf8("Histórico €"));
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_FALSE(IsValidUtf8("Hist\xF3rico"));      // ó in 8859-1
    EXPECT_FALSE(IsValidUtf8("\xC3"));              // cut short
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
    EXPECT_EQ(Latin1ToUtf8("Espa\xF1" "a \xBF?"), "España ¿?");
}

}  // namespace
