/*
 * Turns numbers and date serials into text that does not depend on the C locale. Format picks a
 * route from the pattern: date, padded text, digit picture, or the plain number when the pattern
 * is none of these. The digit picture works on the value's exact decimal expansion, so rounding is
 * done on characters rather than in floating point. SingleText and DoubleText instead look for the
 * shortest text within their digit range that reads back as the same value.
 */
#include "platform/system/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/system/text.h"

namespace {

// std::to_chars: the C library's printf would follow the locale's decimal comma once a toolkit
// has called setlocale.
template <typename T>
std::string ToChars(T v, std::chars_format fmt, int precision) {
    char buf[1500];  // a double's exact expansion: 309 integer digits and 1074 decimals at most
    const auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, precision);
    return std::string(buf, r.ptr);
}

// "1.5e+20" -> "1.5E+20".
std::string UpperExponent(std::string s) {
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// The text of v with the fewest significant digits from minDigits to maxDigits that reads back as v.
template <typename T>
std::string RoundTripText(T v, int minDigits, int maxDigits) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) return "0";  // also -0
    std::string s;
    // 0.1 + 0.2 as a double gives "0.3" at 15 and 16 digits, which reads back as another value, so
    // 17 digits give "0.30000000000000004". The upper bounds used, 9 for float and 17 for double,
    // are enough for every finite value.
    for (int digits = minDigits; digits <= maxDigits; ++digits) {
        s = ToChars(v, std::chars_format::general, digits);
        T back{};
        std::from_chars(s.data(), s.data() + s.size(), back);
        if (back == v) break;
    }
    return UpperExponent(s);
}

// Accepts only 0, # and at most one point. A pattern such as "#,##0" is therefore refused, and
// Format falls back to the plain number.
bool IsNumberPattern(const std::string& p) {
    if (p.empty()) return false;
    int points = 0;
    for (char c : p) {
        if (c == '.') ++points;
        else if (c != '0' && c != '#') return false;
    }
    return points <= 1;
}

bool IsStringPattern(const std::string& p) { return !p.empty() && p.find_first_not_of('@') == std::string::npos; }

std::string FormatNumber(double value, const std::string& pattern) {
    if (!std::isfinite(value)) return NumberText(value);
    const auto point = pattern.find('.');
    const std::string intPattern = pattern.substr(0, point);
    const std::string decPattern = point == std::string::npos ? std::string() : pattern.substr(point + 1);
    size_t minInt = 0;
    for (char c : intPattern)
        if (c == '0') ++minInt;
    const size_t decimals = decPattern.size();
    const auto lastZero = decPattern.find_last_of('0');
    // Decimals up to the last 0 are compulsory and later # places optional: "0.0#" has decimals =
    // 2 and minDec = 1, so 1.5 gives "1.5" and 1.25 gives "1.25".
    const size_t minDec = lastZero == std::string::npos ? 0 : lastZero + 1;

    // Exact digits, then half away from zero: only the first dropped digit decides.
    const std::string exact = ToChars(std::fabs(value), std::chars_format::fixed, 1074);
    const auto dot = exact.find('.');
    std::string digits = exact.substr(0, dot);
    const size_t intLen = digits.size();
    const std::string frac = dot == std::string::npos ? std::string() : exact.substr(dot + 1);
    digits += frac.substr(0, decimals);
    digits.append(intLen + decimals - digits.size(), '0');
    size_t intDigits = intLen;
    // The carry runs left through the nines. For 9.96 with "0.0" the digits are "99" and the
    // dropped one is 6: both become 0, a 1 goes in front, and intDigits grows to 2, giving "10.0".
    if (decimals < frac.size() && frac[decimals] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++intDigits;
        } else {
            ++digits[i - 1];
        }
    }
    std::string intPart = digits.substr(0, intDigits);
    std::string fracPart = digits.substr(intDigits);
    // The leading zero goes unless the pattern asks for it: 0.5 is ".50" with "#.00" and "0.50"
    // with "0.00". For all zeros the search answers npos, and min turns that into erasing the
    // whole part.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    if (intPart.size() < minInt) intPart.insert(0, minInt - intPart.size(), '0');
    while (fracPart.size() > minDec && fracPart.back() == '0') fracPart.pop_back();

    // Looks at the rounded digits, so -0.001 with "0.00" is "0.00" without a minus sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string r = (value < 0 && !zero) ? "-" : "";
    r += intPart;
    if (point != std::string::npos) r += "." + fracPart;
    return r;
}

// Days since 1 January 1970 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of its year, and
    // splits the count into 400-year eras of 146097 days. For z = 0: era 4, year 369 of the era,
    // day 306, which is mp = 10 and so 1 January; the last line adds 1 because January and
    // February belong to the next civil year, giving 1970.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

std::string FormatDateTime(double serial) {
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return NumberText(serial);
    // The integer part counts days (towards zero, as negative serials do), the fraction the time.
    double day = std::trunc(serial);
    int64_t seconds = std::llround(std::fabs(serial - day) * 86400.0);
    // Rounding can reach a full day: 0.999999 makes 86400 seconds, which becomes day 1 at
    // midnight. Negative serials move away from zero in the same way.
    if (seconds >= 86400) {
        seconds -= 86400;
        day += serial < 0 ? -1 : 1;
    }
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    // Day 0 shows the time alone, so 0.75 is "18:00:00", while 1.5 is "31/12/1899 12:00:00". At
    // midnight other days show the date alone.
    if (day == 0) return time;
    int64_t y;
    int m, d;
    CivilFromDays(static_cast<int64_t>(day) - 25569, y, m, d);  // 30/12/1899 is 25569 days before 1970
    char date[32];
    std::snprintf(date, sizeof date, "%02d/%02d/%04lld", d, m, static_cast<long long>(y));
    return seconds == 0 ? std::string(date) : std::string(date) + " " + time;
}

}  // namespace

std::string Format(double value, const std::string& pattern) {
    if (pattern == "c") return FormatDateTime(value);
    if (IsStringPattern(pattern)) return PadLeft(NumberText(value), pattern.size());
    if (IsNumberPattern(pattern)) return FormatNumber(value, pattern);
    return NumberText(value);
}

std::string Format(const std::string& text, const std::string& pattern) {
    return IsStringPattern(pattern) ? PadLeft(text, pattern.size()) : text;
}

std::string NumberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
    // Whole numbers below 1e15 print as plain integers, and the bound also keeps the cast in
    // range. From 1e15 on, 15 significant digits switch to an exponent: "1E+15".
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return UpperExponent(ToChars(v, std::chars_format::general, 15));
}

// Takes the float itself: 0.1f gives "0.1", whereas widened to double and sent through NumberText
// it would show 0.100000001490116.
std::string SingleText(float v) { return RoundTripText(v, 7, 9); }


std::string DoubleText(double v) { return RoundTripText(v, 15, 17); }
