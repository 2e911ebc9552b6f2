// How many screen pixels each game pixel takes, each way: a whole number, so that pixel art
// is multiplied without blur and every layout holds as designed in game pixels.
#pragma once

#include <optional>
#include <string>

struct ScaleRequest {
    std::optional<int> scale;  // a whole number of at least 1, when the text was one
    bool ignored = false;      // the text was set but is not such a number
};

// The player's own choice of scale, as written in TESELORA_ESCALA: unset or empty asks
// nothing; anything but a whole number of at least 1 is ignored.
ScaleRequest ParseScaleRequest(const char* text);

// The scale to play at on a screen of `screenWidth` x `screenHeight` device pixels whose
// desktop asks for `desktopScale` (1 at 100 %): the player's choice when given, else the
// desktop's scale rounded down, else (at 100 %) the largest scale at which the screen still
// holds 1024 x 768 game pixels. Lowered until the screen holds at least 640 x 480 game pixels;
// never below 1.
int ChooseScale(int screenWidth, int screenHeight, double desktopScale, std::optional<int> requested);

// The desktop's scale from the X resources' "Xft.dpi" (the dots per inch the desktop asks
// fonts for; 96 is 100 %), or 1 when they do not set it.
double DesktopScaleFromResources(const std::string& resources);
