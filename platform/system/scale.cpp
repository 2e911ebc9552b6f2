/*
 * Picks the whole-number factor by which the game's windows are enlarged. The parsed request and
 * the desktop scale read from resource text are inputs to ChooseScale, which weighs them against
 * the screen size; nothing is kept between calls.
 */
#include "platform/system/scale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {
constexpr int kLayoutWidth = 1024, kLayoutHeight = 768;  // what the game's windows are laid out for
constexpr int kLeastWidth = 640, kLeastHeight = 480;     // the settings dialog's size
}  // namespace

ScaleRequest ParseScaleRequest(const char* text) {
    if (!text || !*text) return {};
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    // strtol itself would skip leading blanks and take a sign, so the first character must be a
    // digit: "2" passes, while " 2", "+2" and "2x" set the flag.
    if (errno != 0 || *end != '\0' || n < 1 || n > 64 || !(*text >= '0' && *text <= '9')) return {std::nullopt, true};
    return {static_cast<int>(n), false};
}

// A request outranks the desktop scale, yet both are lowered until the settings dialog fits: 4 on
// 1920x1080 drops to 2, since 1080 / 3 = 360 is under 480.
int ChooseScale(int screenWidth, int screenHeight, double desktopScale, std::optional<int> requested) {
    int n = 1;
    if (requested) {
        n = *requested;
    } else if (desktopScale == 1.0) {
        // On 3840x2160 this is min(3, 2) = 2.
        n = std::max(1, std::min(screenWidth / kLayoutWidth, screenHeight / kLayoutHeight));
    } else if (desktopScale > 1.0) {
        n = static_cast<int>(std::floor(desktopScale));
    }
    while (n > 1 && (screenWidth / n < kLeastWidth || screenHeight / n < kLeastHeight)) --n;
    return std::max(1, n);
}

double DesktopScaleFromResources(const std::string& resources) {
    std::istringstream lines(resources);
    std::string line;
    double scale = 1.0;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; }), name.end());
        if (name != "Xft.dpi") continue;
        const std::string value = line.substr(colon + 1);
        char* end = nullptr;
        const double dpi = std::strtod(value.c_str(), &end);
        // 192 gives 2.0; an unreadable value keeps the earlier scale.
        if (end != value.c_str() && dpi > 0) scale = dpi / 96.0;  // the last one set wins, as in the resource database
    }
    return scale;
}
