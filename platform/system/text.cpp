/*
 * Measures, cuts, pads, checks, converts and compares UTF-8 text held as bytes. Counting and
 * cutting rest on one fact: each byte that is not a continuation byte begins a character, so no
 * decoding is needed there. Comparison does decode, and takes malformed bytes one at a time, while
 * IsValidUtf8 is strict and decides whether Utf8OrLatin1 converts. The functions share no state
 * and return new strings.
 */
#include "platform/system/text.h"

#include <cstdint>

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point starting at s[i], moving i past it; a byte that starts no valid sequence
// stands for itself.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra > s.size()) return c;
    // The mask keeps the payload of the lead byte: 5, 4 or 3 bits for 1, 2 or 3 further bytes. C3
    // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (size_t k = 0; k < extra; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        // Only the first byte has been passed here, so the bytes after it are decoded afresh by
        // the next calls.
        if (!IsContinuation(d)) return c;
        cp = (cp << 6) | (d & 0x3F);
    }
    i += extra;
    return cp;
}

// Capitals to small letters: A-Z and the Latin-1 capitals (À to Þ but the multiplication sign).
uint32_t Folded(uint32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
    return cp;
}
}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string Utf8Left(const std::string& s, size_t n) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // The cut falls just before the lead byte of character n + 1, so the last character
            // kept has all its continuation bytes.
            if (chars == n) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

std::string PadRight(const std::string& s, size_t n) {
    std::string r = Utf8Left(s, n);
    const size_t len = Utf8Length(r);
    if (len < n) r.append(n - len, ' ');
    return r;
}

std::string PadLeft(const std::string& s, size_t n) {
    const size_t len = Utf8Length(s);
    return len >= n ? s : std::string(n - len, ' ') + s;
}

std::string RTrim(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(' ');
    if (begin == std::string::npos) return std::string();
    return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, cp = c & 0x07;
        } else {
            // 80 to BF only continue a character, C0 and C1 could only begin overlong forms, and
            // F5 upwards would exceed U+10FFFF.
            return false;
        }
        if (i + extra >= s.size()) return false;  // cut short
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if (!IsContinuation(d)) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string Latin1ToUtf8(const std::string& s) {
    std::string r;
    r.reserve(s.size() * 2);
    for (unsigned char c : s) {
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else {
            // The top two bits go into the lead byte and the low six into the continuation byte:
            // E9 becomes C3 A9.
            r.push_back(static_cast<char>(0xC0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return r;
}

std::string Utf8OrLatin1(const std::string& s) { return IsValidUtf8(s) ? s : Latin1ToUtf8(s); }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const uint32_t x = Folded(NextCodePoint(a, i)), y = Folded(NextCodePoint(b, j));
        if (x != y) return x < y;
    }
    // Equal texts answer false both ways, as a sort's strict ordering requires.
    return i == a.size() && j < b.size();
}
