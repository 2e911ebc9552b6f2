// One code point of the Basic Multilingual Plane as UTF-8, for tests that go through a font's
// characters.
#pragma once

#include <cstdint>
#include <string>

inline std::string Utf8(uint32_t cp) {
    if (cp < 0x80) return std::string(1, char(cp));
    if (cp < 0x800) return {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    return {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
}
