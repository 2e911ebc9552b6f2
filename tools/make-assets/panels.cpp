// The chronometer face and the settings dialog's small-image strip.
#include <string>

#include "tools/make-assets/artwork.h"

namespace assetgen {
namespace {

constexpr uint32_t kWhite = Rgb(0xFFFFFF);
constexpr uint32_t kBlack = Rgb(0x000000);
constexpr uint32_t kGrey = Rgb(0x808080);
constexpr uint32_t kDarkGrey = Rgb(0x404040);

void Rect(Image& img, int x0, int y0, int x1, int y1, uint32_t c) { Fill(img, RectMask(img.width, img.height, x0, y0, x1, y1), c); }
void HLine(Image& img, int x0, int x1, int y, uint32_t c) { Rect(img, x0, y, x1, y, c); }
void VLine(Image& img, int x, int y0, int y1, uint32_t c) { Rect(img, x, y0, x, y1, c); }

// A box lit from the upper left: `light` on its top and left edges, `dark` on the others.
void Bevel(Image& img, int x0, int y0, int x1, int y1, uint32_t light, uint32_t dark) {
    HLine(img, x0, x1, y0, light);
    VLine(img, x0, y0, y1, light);
    HLine(img, x0, x1, y1, dark);
    VLine(img, x1, y0, y1, dark);
}

}  // namespace

Image MakeChronometerFace() {
    Image img(kChronometerWidth, kChronometerHeight, kSilver);
    // The raised panel.
    Bevel(img, 0, 0, 61, 38, kWhite, kDarkGrey);
    Bevel(img, 1, 1, 60, 37, Rgb(0xE0E0E0), kGrey);
    // The switch sits in a groove; its two halves are coloured, and the game draws their
    // edges pressed or raised. Here the green half is drawn pressed, as at start-up.
    Bevel(img, 3, 3, 59, 15, kGrey, kWhite);
    Rect(img, 5, 5, 29, 13, Rgb(0x008000));
    Rect(img, 32, 5, 57, 13, Rgb(0xFF0000));
    VLine(img, 30, 5, 13, Rgb(0x004000));  // the shadow of the pressed half's right edge
    Bevel(img, 4, 4, 31, 14, kBlack, kWhite);
    Bevel(img, 31, 4, 58, 14, kWhite, kBlack);
    // The sunken display: its inside stays plain silver for the time.
    Bevel(img, 2, 17, 59, 36, kGrey, kWhite);
    Bevel(img, 3, 18, 58, 35, kDarkGrey, Rgb(0xE0E0E0));
    return img;
}

namespace {

// The icons of the six piece shapes, 26 × 22.
constexpr uint32_t kDarkRed = Rgb(0x800000);
constexpr uint32_t kOrange = Rgb(0xFF8000);
constexpr uint32_t kYellowGround = Rgb(0xFFFF00);

Mask IconMask(const Shape& s) { return Sample(kShapeIconWidth, kShapeIconHeight, s); }

// A figure filled and outlined in black.
void Figure(Image& icon, const Mask& m, uint32_t fill) {
    Fill(icon, m, fill);
    Fill(icon, m.Border(), kBlack);
}

Image ShapeIcon(int j) {
    Image icon(kShapeIconWidth, kShapeIconHeight, kDarkRed);
    const Mask frame = RectMask(kShapeIconWidth, kShapeIconHeight, 0, 0, kShapeIconWidth - 1, kShapeIconHeight - 1);
    const double cx = kShapeIconWidth / 2.0, cy = kShapeIconHeight / 2.0;
    switch (j) {
        case 0:
            Figure(icon, frame, kDarkRed);
            Fill(icon, RectMask(26, 22, 1, 1, 24, 1) | RectMask(26, 22, 1, 1, 1, 20), Rgb(0xB03030));
            break;
        case 1: {
            Fill(icon, frame, kYellowGround);
            // Knobs above and to the right, sockets on the other two sides.
            const double r = 2.2, reach = 1.7;
            const Shape body = Box(4, 7, 18, 18);
            const Shape piece = Minus(Union({body, Circle(11, 7 - reach, r), Circle(18 + reach, 12.5, r)}),
                                      Union({Circle(4 + reach, 12.5, r), Circle(11, 18 - reach, r)}));
            const Mask m = IconMask(piece);
            Figure(icon, m, kDarkRed);
            Fill(icon, (m - m.Border()) & m.Border().Shifted(1, 1), Rgb(0xB03030));
            break;
        }
        case 2: Figure(icon, frame, kDarkRed), Figure(icon, IconMask(Circle(cx, cy, 8)), kOrange); break;
        case 3: Figure(icon, frame, kDarkRed), Figure(icon, IconMask(Box(5, 4, 21, 18)), kOrange); break;
        case 4: Figure(icon, frame, kDarkRed), Figure(icon, IconMask(Ellipse(cx, cy, 10.5, 7)), kOrange); break;
        case 5: {
            Figure(icon, frame, kDarkRed);
            // Four lobes: a star with rounded points on the axes.
            const Shape star = Radial(cx, cy, [](double a) {
                const double c = Cosine(2 * a);
                return 4 + 5 * c * c;
            });
            Figure(icon, IconMask(star), kOrange);
            break;
        }
        default: break;
    }
    return icon;
}

// An arrow button, 24 × 14: a triangle pointing up or down on the grey ground.
Image ArrowIcon(bool up, bool held) {
    Image icon(kArrowWidth, kArrowHeight, kButtonGround);
    const uint32_t fill = held ? Rgb(0x00FF00) : Rgb(0x008000);
    const uint32_t edge = held ? Rgb(0x008000) : Rgb(0x004000);
    const double top = 2.5, bottom = 11.5;
    const Mask tri = Sample(kArrowWidth, kArrowHeight,
                            up ? Polygon({{12, top}, {20, bottom}, {4, bottom}}) : Polygon({{4, top}, {20, top}, {12, bottom}}));
    Fill(icon, tri, fill);
    Fill(icon, tri.Border(), edge);
    Fill(icon, RectMask(kArrowWidth, kArrowHeight, 0, 0, kArrowWidth - 1, kArrowHeight - 1).Border(), kBlack);
    return icon;
}

// The key of a switch, 29 × 20.
Image KeyIcon(bool pressed) {
    Image key(kKeyWidth, kKeyHeight, pressed ? Rgb(0xB4B4B4) : kSilver);
    const int w = kKeyWidth - 1, h = kKeyHeight - 1;
    Bevel(key, 0, 0, w, h, kBlack, kBlack);
    if (pressed) {
        Bevel(key, 1, 1, w - 1, h - 1, kGrey, Rgb(0xB4B4B4));
        HLine(key, 2, w - 2, 2, Rgb(0xA0A0A0));
        VLine(key, 2, 2, h - 2, Rgb(0xA0A0A0));
    } else {
        Bevel(key, 1, 1, w - 1, h - 1, kWhite, kDarkGrey);
        Bevel(key, 2, 2, w - 2, h - 2, Rgb(0xE8E8E8), kGrey);
    }
    // Three grip ridges in the middle, one pixel lower and right when pressed.
    const int d = pressed ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        const int x = 10 + 4 * k + d;
        VLine(key, x, 6 + d, 13 + d, kGrey);
        VLine(key, x + 1, 6 + d, 13 + d, kWhite);
    }
    return key;
}

}  // namespace

Image MakeSmallImageStrip() {
    Image strip(kSmallStripWidth, kSmallStripHeight, kStripRed);
    for (int j = 0; j < 6; ++j) Place(strip, ShapeIcon(j), kShapeIconX0 + kShapeIconWidth * j, 1);
    Place(strip, ArrowIcon(true, false), kArrowUpX, 1);
    Place(strip, ArrowIcon(false, false), kArrowDownX, 1);
    Place(strip, ArrowIcon(true, true), kArrowUpHeldX, 1);
    Place(strip, ArrowIcon(false, true), kArrowDownHeldX, 1);
    Place(strip, KeyIcon(false), kKeyRaisedX, 1);
    Place(strip, KeyIcon(true), kKeyPressedX, 1);
    return strip;
}

}  // namespace assetgen
