// Surfaces draw our own faces without Qt's font machinery: every glyph of every face, at its
// em and at whole multiples, from whole and fractional pen positions, must come out exactly as
// Qt draws it, measure what Qt measures, and leave our faces out of Qt's font database until
// a control needs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/testing.h"
#include "platform/toolkit/text.h"
#include "tests/support/utf8.h"
#include "tools/make-assets/textfont.h"

namespace {

struct FaceCase {
    int cell;
    bool bold;
    int scale;
};
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.cell << (c.bold ? " bold" : "") << " x" << c.scale;
}

constexpr Color PAPER = RGB(255, 255, 255), INK = RGB(0, 0x40, 0x80);

// The pixels of a line from a pen position, drawn by the surface or by Qt.
Picture Drawn(const Font& font, int width, int height, double x, double y, const std::string& text, bool qt,
              const Region* clip = nullptr) {
    Surface s(width, height);
    s.font = font;
    s.SetBackColor(PAPER);
    s.ForeColor = INK;
    s.SelectClipRgn(clip);
    if (qt) {
        tktest::PrintWithQt(s, x, y, text);
    } else {
        s.CurrentX = x;
        s.CurrentY = y;
        s.Print(text, false);
    }
    return s.Image();
}

int Differences(const Picture& a, const Picture& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

class OwnFaceAsQtDrawsIt : public testing::TestWithParam<FaceCase> {};

TEST_P(OwnFaceAsQtDrawsIt, SamePixelsAndMeasures) {
    const FaceCase c = GetParam();
    const assetgen::PixelFace& face = assetgen::TextFace(c.cell, c.bold);
    const int pixels = face.pixelSize * c.scale;
    const Font font{"MS Sans Serif", pixels * 0.75, c.bold};
    const InstalledFont chosen = FontFor(font.name, font.size);
    ASSERT_EQ(chosen.family, face.family);
    ASSERT_EQ(chosen.pixelSize, pixels);

    // Every character of the face, and some it lacks: Latin letters of other languages and an
    // IPA letter, which the face draws as its box.
    std::vector<std::string> chars;
    for (const assetgen::PixelGlyph& g : face.glyphs) chars.push_back(Utf8(g.codepoint));
    for (const char* lacking : {"\u0141", "\u0192", "\u0250"}) chars.push_back(lacking);

    Surface measure(1, 1);
    measure.font = font;
    EXPECT_EQ(measure.TextHeight("X"), tktest::QtLineHeight(font));
    for (const std::string& ch : chars) EXPECT_EQ(measure.TextWidth(ch), tktest::QtTextWidth(font, ch)) << ch;

    constexpr std::size_t kPerLine = 12;
    for (std::size_t first = 0; first < chars.size(); first += kPerLine) {
        std::string line;
        for (std::size_t i = first; i < std::min(chars.size(), first + kPerLine); ++i) line += chars[i];
        EXPECT_EQ(measure.TextWidth(line), tktest::QtTextWidth(font, line)) << line;
        const int width = int(measure.TextWidth(line)) + 8 * c.scale, height = (c.cell + 4) * c.scale;
        for (double fy : {0.0, 0.25, 0.49, 0.5, 0.75})
            for (double fx : {0.0, 0.25, 0.5, 0.75, 0.99}) {
                const double x = 3 + fx, y = 2 + fy;
                EXPECT_EQ(Differences(Drawn(font, width, height, x, y, line, false),
                                      Drawn(font, width, height, x, y, line, true)),
                          0)
                    << "\"" << line << "\" from (" << x << ", " << y << ")";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, OwnFaceAsQtDrawsIt,
                         testing::Values(FaceCase{13, false, 1}, FaceCase{13, false, 2}, FaceCase{13, false, 3},
                                         FaceCase{13, true, 1}, FaceCase{13, true, 2}, FaceCase{13, true, 3},
                                         FaceCase{16, false, 1}, FaceCase{16, false, 2}, FaceCase{16, true, 1},
                                         FaceCase{16, true, 2}, FaceCase{20, false, 1}, FaceCase{20, false, 2},
                                         FaceCase{20, true, 1}, FaceCase{20, true, 2}));

// Text that a shaper rearranges comes out as Qt draws it too: marks composed with their
// letters or hidden, invisible characters, tabs, characters of other scripts, a byte that is
// no UTF-8; alone and among letters the face has.
TEST(OwnFaceAsQtDrawsIt, TextThatNeedsShaping) {
    const Font font{"MS Sans Serif", 8.25, false};
    Surface measure(1, 1);
    measure.font = font;
    for (const char* odd : {"e\u0301", "n\u0303", "\u0301", "\u200B", "\u00AD", "\uFEFF", "\u200D", "\t",
                            "\u2003", "\u20AC", "\u05D0(\u05D1)", "\u4E2D", "\U0001F600", "\xFF"})
        for (const std::string& text : {std::string(odd), "a" + std::string(odd) + "b(1)"}) {
            EXPECT_EQ(measure.TextWidth(text), tktest::QtTextWidth(font, text)) << text;
            EXPECT_EQ(Differences(Drawn(font, 120, 16, 2.5, 1.5, text, false), Drawn(font, 120, 16, 2.5, 1.5, text, true)),
                      0)
                << text;
        }
}

// Text that runs off the surface's edges or out of its clip region loses the same pixels.
TEST(OwnFaceAsQtDrawsIt, ClippedTheSameWay) {
    const Font font{"MS Sans Serif", 8.25, true};
    Region clip;
    clip.setRect(4, 0, 30, 9);
    for (const Region* r : std::vector<const Region*>{nullptr, &clip})
        for (double x : {-7.5, -3.25, 20.75})
            for (double y : {-6.5, 4.25}) {
                const std::string text = "Página 1/2";
                EXPECT_EQ(Differences(Drawn(font, 40, 12, x, y, text, false, r), Drawn(font, 40, 12, x, y, text, true, r)), 0)
                    << "from (" << x << ", " << y << ")" << (r ? " in the clip region" : "");
            }
}

// A fresh process, as at start-up: text on surfaces, shown in a window, in every face, leaves
// Qt's font database without our faces; the first control font puts them there.
[[noreturn]] void StartWithSurfaceText() {
    Form window;
    window.Move(0, 0, 240, 160);
    PictureBox board(window);
    board.Move(0, 0, 200, 100);
    for (const double points : {8.25, 9.75, 12.0})
        for (const bool bold : {false, true}) {
            board.font = Font{"MS Sans Serif", points, bold};
            board.Print("Tiempo " + std::to_string(board.TextWidth("0:00:00")));
        }
    window.Show();
    tktest::WaitExposed(window);
    tktest::ProcessEvents();
    if (tktest::OwnFacesInFontDatabase()) {
        std::cerr << "surface text registered our faces\n";
        std::exit(1);
    }
    tktest::ResolvedFontFamily(Font{"MS Sans Serif", 8.25, false});
    if (!tktest::OwnFacesInFontDatabase()) {
        std::cerr << "a control font did not register our faces\n";
        std::exit(1);
    }
    std::exit(0);
}

TEST(OwnFaceAsQtDrawsIt, SurfacesDoNotNeedQtFonts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithSurfaceText(), testing::ExitedWithCode(0), "^$");
}

}  // namespace
