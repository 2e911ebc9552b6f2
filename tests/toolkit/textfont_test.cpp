// Our text font as the toolkit draws it: every character of every face pixel for pixel as
// designed (no antialiasing, no hinter moving an edge) and at its designed advance; and the
// widths the windows' layouts rely on, those of the classic face they were made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "tests/support/utf8.h"
#include "tools/make-assets/textfont.h"

namespace {

struct FaceCase {
    double points;
    bool bold;
    int cell;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.points << (c.bold ? " bold" : ""); }

class FaceAsDrawn : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceAsDrawn, EveryCharacterIsItsDesign) {
    const FaceCase c = GetParam();
    const assetgen::PixelFace& face = assetgen::TextFace(c.cell, c.bold);
    constexpr Color PAPER = RGB(255, 255, 255), INK = RGB(0, 0, 0x80);
    constexpr int X0 = 3, Y0 = 2;
    Surface s(40, c.cell + 2 * Y0);
    s.font = Font{"MS Sans Serif", c.points, c.bold};
    EXPECT_EQ(s.TextHeight("X"), c.cell);

    std::vector<assetgen::PixelGlyph> glyphs = face.glyphs;
    glyphs.push_back(face.notdef);
    glyphs.back().codepoint = 0x20AC;  // the euro sign, which the face lacks, shows its box
    for (const assetgen::PixelGlyph& g : glyphs) {
        const std::string ch = Utf8(g.codepoint);
        s.SetBackColor(PAPER);
        s.ForeColor = INK;
        s.CurrentX = X0;
        s.CurrentY = Y0;
        s.Print(ch, false);
        EXPECT_EQ(s.TextWidth(ch), g.advance) << "U+" << std::hex << g.codepoint;
        int wrong = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                wrong += s.Point(x, y) != (g.ink(x - X0, y - Y0) ? INK : PAPER);
        EXPECT_EQ(wrong, 0) << "pixels of U+" << std::hex << g.codepoint << " off its design";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceAsDrawn,
                         testing::Values(FaceCase{8.25, false, 13}, FaceCase{8.25, true, 13},
                                         FaceCase{9.75, false, 16}, FaceCase{9.75, true, 16},
                                         FaceCase{12, false, 20}, FaceCase{12, true, 20}));

// The classic face at 8.25 points on 96 dots per inch: a 13-pixel line, small letters of 5
// pixels on average, no character wider than 11; bold one pixel wider a character.
TEST(TextMetrics, TheWindowsFontHasTheClassicMetrics) {
    Surface regular(10, 10), bold(10, 10);
    regular.font = Font{"MS Sans Serif", 8.25, false};
    bold.font = Font{"MS Sans Serif", 8.25, true};
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(regular.TextHeight("X"), 13);
    EXPECT_NEAR(regular.TextWidth(letters) / 26.0, 5.0, 0.5);
    double widest = 0;
    for (char ch = ' '; ch <= '~'; ++ch) widest = std::max(widest, regular.TextWidth(std::string(1, ch)));
    EXPECT_GE(widest, 9);
    EXPECT_LE(widest, 11);
    EXPECT_EQ(bold.TextWidth(letters), regular.TextWidth(letters) + 26);
}

// The game's widest texts in the boxes their windows give them (the box less the frame, the
// option mark or the margin the control keeps).
struct Fit {
    Font font;
    const char* text;
    double width;
    int room;
};
void PrintTo(const Fit& f, std::ostream* os) { *os << f.text; }

class TextInItsBox : public testing::TestWithParam<Fit> {};

TEST_P(TextInItsBox, HasItsWidthAndFits) {
    const Fit f = GetParam();
    Surface s(10, 10);
    s.font = f.font;
    EXPECT_EQ(s.TextWidth(f.text), f.width);
    EXPECT_LE(s.TextWidth(f.text), f.room);
}

const Font WINDOW{"MS Sans Serif", 8.25, true}, REGULAR{"MS Sans Serif", 8.25, false};
INSTANTIATE_TEST_SUITE_P(
    Layouts, TextInItsBox,
    testing::Values(Fit{WINDOW, "Personalizar botones >>", 126, 148 - 8},  // the dialog's button
                    Fit{REGULAR, "Siempre visible", 65, 92 - 20},          // option buttons, by their mark
                    Fit{REGULAR, "Botón derecho", 62, 93 - 20},
                    Fit{REGULAR, "Información Botones", 88, 176 - 4},  // a switch's title in its frame
                    Fit{WINDOW, "Desactivado", 65, 170 - 40},           // and its value field
                    Fit{WINDOW, "Estrellas/Rect.", 79, 250 - 170},      // a history record's column
                    Fit{WINDOW, "1024 x  768", 68, 250 - 170},
                    Fit{REGULAR, "800 / 800", 46, 56 - 2 - 4},  // the placed-pieces box
                    Fit{WINDOW, "23:59:59", 48, 57 - 4},        // the chronometer's display
                    Fit{Font{"MS Sans Serif", 9.75, false},
                        "No  se  encuentra  la  imagen  utilizada  en  la  última  sesión:", 309, 365 - 2},
                    Fit{Font{"MS Sans Serif", 9.75, false}, "Cargar imagen del Portapapeles", 161, 240 - 8},
                    Fit{Font{"MS Sans Serif", 12, true}, "Error leyendo fichero de datos iniciales", 266, 365 - 2},
                    // Liberation Sans has Arial's widths, which are not whole pixels.
                    Fit{Font{"Arial", 9, true}, "Personalizar la aplicación", 146.625, 159 - 2}));

}  // namespace
