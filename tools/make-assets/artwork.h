// The pictures the windows carry: the command-button strip, the chronometer face, the
// settings dialog's small-image strip, the history notebook and its record labels, and
// the splash logo and banner. All opaque; the strips are pixel-exact, without blending.
#pragma once

#include <vector>

#include "tools/make-assets/canvas.h"
#include "tools/make-assets/formats.h"

namespace assetgen {

// ---- Command buttons ----

constexpr uint32_t kStripRed = Rgb(0xFF0000);     // the lines between the strip's pictures
constexpr uint32_t kButtonGround = Rgb(0xC3C3C3);  // behind every button picture
constexpr uint32_t kShadowNavy = Rgb(0x000080);    // the shadow, and nothing else, is this colour
constexpr uint32_t kSilver = Rgb(0xC0C0C0);

constexpr int kButtonPictureCount = 13;
constexpr int kButtonPictureSize = 48;
constexpr int kButtonStripWidth = 638;
constexpr int kButtonStripHeight = 50;
constexpr int kButtonSize = 56;
constexpr int kPressedOffset = 5;  // where a pressed button shows its picture
constexpr int kRaisedOffset = 3;

constexpr int ButtonPictureX(int k) { return 49 * k - 48; }  // picture k = 1..13, at y 1

// The points of the 56 × 56 button of command 1..11 from which a pressed button fills
// its shadow away; none for pictures 12 and 13, which are never pressed.
const std::vector<PointI>& ShadowFillPoints(int picture);

// What the generator did about the shadow of one picture, to judge a design by.
struct ButtonReport {
    std::vector<PointI> missed;  // fill points that are not on navy (a faulty design)
    int removed = 0;             // navy pixels dropped as out of reach of every fill point
};
Image MakeButtonPicture(int k, ButtonReport* report = nullptr);  // 48 × 48, k = 1..13
Image MakeButtonStrip();         // 638 × 50

// ---- Chronometer and the settings dialog ----

constexpr int kChronometerWidth = 62;
constexpr int kChronometerHeight = 39;
Image MakeChronometerFace();

constexpr int kSmallStripWidth = 318;
constexpr int kSmallStripHeight = 24;
constexpr int kShapeIconX0 = 1, kShapeIconWidth = 26, kShapeIconHeight = 22;  // icon j at 1 + 26 j
constexpr int kArrowUpX = 158, kArrowDownX = 183, kArrowUpHeldX = 208, kArrowDownHeldX = 233;
constexpr int kArrowWidth = 24, kArrowHeight = 14;
constexpr int kKeyRaisedX = 258, kKeyPressedX = 288, kKeyWidth = 29, kKeyHeight = 20;
Image MakeSmallImageStrip();  // 318 × 24

// ---- History notebook ----

constexpr uint32_t kCoverRed = Rgb(0x800000);
constexpr int kNotebookWidth = 275;
constexpr int kNotebookWideWidth = 541;
constexpr int kNotebookHeight = 344;
Image MakeNotebook();                       // 275 × 344, as kept
Image WidenNotebook(const Image& notebook);  // the copies the window makes when it loads: 541 × 344
constexpr int kRecordLabelsWidth = 124;
constexpr int kRecordLabelsHeight = 298;
Image MakeRecordLabels();

// ---- Splash ----

constexpr int kLogoWidth = 96;
constexpr int kLogoHeight = 44;
Image MakeLogo();
constexpr int kBannerWidth = 236;
constexpr int kBannerHeight = 87;
Image MakeBanner();  // title rows 0..48, version 49..71, credits 72..86

}  // namespace assetgen
