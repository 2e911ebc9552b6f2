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

TEST(Text, OrderIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"ana", "ANA", false}, {"ANA", "ana", false},  // equal
        {"Ana", "bea", true},  {"bea", "Ana", false},
        {"ana", "anab", true}, {"anab", "ana", false},  // a beginning comes first
        {"", "a", true},       {"a", "", false},
        {"álvaro", "ÁLVARO", false}, {"ÑU", "ñu", false},  // accented capitals fold too
        {"ANA  ", "ana 1", true},    // a blank before a digit
        {"z", "á", true},            // accented letters after the plain ones, by their code points
        {"\xF3", "\xF3", false},   // a byte that is no UTF-8 stands for itself
        {"\xD7", "\xF7", true},    // the multiplication sign is no capital
    };
    for (const Case& c : cases) EXPECT_EQ(LessIgnoringCase(c.a, c.b), c.less) << c.a << " < " << c.b;
}

}  // namespace
