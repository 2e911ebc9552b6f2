// Text helpers for UTF-8 strings: lengths and cuts count characters, not bytes, so that the
// fixed-length texts of the game ("Histórico de puzzles" is 20 characters) keep their widths.
#pragma once

#include <cstddef>
#include <string>

size_t Utf8Length(const std::string& s);                  // characters (code points)
std::string Utf8Left(const std::string& s, size_t n);     // the first n characters
std::string PadRight(const std::string& s, size_t n);     // cut or filled with blanks to n characters
std::string PadLeft(const std::string& s, size_t n);      // blanks in front up to n characters; never cuts
std::string RTrim(const std::string& s);                  // without trailing blanks
std::string Trim(const std::string& s);                   // without leading and trailing blanks
bool IsValidUtf8(const std::string& s);
// Character by character, letter case ignored (the Latin letters, accented ones included):
// the order of the game's sorted lists. A text that is a beginning of another comes first.
bool LessIgnoringCase(const std::string& a, const std::string& b);
std::string Latin1ToUtf8(const std::string& s);           // each byte one character of ISO 8859-1
std::string Utf8OrLatin1(const std::string& s);           // s when it is valid UTF-8, else from Latin-1
