// Number and time formatting with the patterns the game uses, and numbers as text.
#pragma once

#include <string>

// Number patterns of '0' (a digit always shown) and '#' (a digit shown when needed), with an
// optional '.': "#0", "##0", "###0", "000000", "##0.000", "000.000". Integer digits beyond the
// pattern are always shown (Format(1234, "##0") = "1234"). Rounding to the pattern's decimals goes
// half away from zero on the exact value (Format(2.5, "#0") = "3", unlike Round): a float argument
// is widened exactly, so 12.3455f, stored as 12.34549999..., gives "12.345". A negative value that
// rounds to zero shows no sign.
//
// "@@@@": the number's text (NumberText) right-aligned in as many characters as there are '@'.
//
// "c": a date serial, days since 30 December 1899 with the time of day as its fraction; the game
// passes seconds / 86400. Under one day only the time shows, as "H:MM:SS" with no leading zero on
// the hour ("0:00:05", "13:07:00"); a whole number of days only the date, "DD/MM/YYYY"
// ("31/12/1899" for one day); otherwise "DD/MM/YYYY H:MM:SS". The time is taken to the nearest second.
//
// Any other pattern gives NumberText(value).
std::string Format(double value, const std::string& pattern);

// "@@@@" right-aligns the text by characters (not bytes), never cutting it; other patterns give
// the text unchanged.
std::string Format(const std::string& text, const std::string& pattern);

// A number as the original turns it into text: integers plain ("-5"), others with up to 15
// significant digits and no trailing zeros ("0.5", never ".5"), exponents as "1E+20".
std::string NumberText(double v);

// A single-precision number as the game's text files hold it: up to 7 significant digits as the
// original writes it ("48.7436", "0.1"); 8 or 9 only when 7 would not read back as the same float.
std::string SingleText(float v);

// A double as text that reads back as the same double: 15 significant digits, 16 or 17 when needed.
std::string DoubleText(double v);
