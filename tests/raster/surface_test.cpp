// Surface state: colours, resizing, picture and image, text and its measures.
#include <gtest/gtest.h>

#include "raster/raster_fixtures.h"

using namespace raster_test;

namespace {

using Art = std::vector<std::string>;

// Follows a surface through its public calls, mostly by comparing its pixels with rows of
// characters. The first tests cover colour order, resizing and how a picture comes back after
// drawing. The text tests measure and print first without a renderer, then with one that records
// its calls. The last test looks at pixel addresses to tell when a surface shares a picture's
// pixels and when it has its own. The text renderer is global, so a test that sets one must take
// it away again.
TEST(ColorTest, PixelsAreOpaqueRgbAndColoursAreBgr) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(PixelFromColor(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(ColorFromPixel(0xFF123456u), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(ColorFromPixel(0x00123456u), RGB(0x12, 0x34, 0x56)) << "the top byte is not part of the colour";
}

TEST(SurfaceTest, NewSurfaceIsWhiteWithBlackPen) {
    Surface s(3, 2);
    EXPECT_EQ(Rows(s), (Art{"...", "..."}));
    EXPECT_EQ(s.ForeColor, kBlack);
    EXPECT_EQ(s.DrawMode, DRAWMODE_COPY);
    EXPECT_EQ(s.ClipRegion(), nullptr);
    EXPECT_TRUE(AllOpaque(s));
}

TEST(SurfaceTest, ResizeKeepsTheTopLeftAndFillsWithBackColor) {
    Surface s;
    Paint(s, {"#r.", "bn.", "..s"});
    s.SetBackColor(kRed);  // clears
    EXPECT_EQ(Rows(s), (Art{"rrr", "rrr", "rrr"}));
    // Painting again leaves the back colour red, which the growing below depends on.
    Paint(s, {"#b.", "bn.", "..s"});
    s.Resize(2, 2);
    EXPECT_EQ(Rows(s), (Art{"#b", "bn"}));
    s.Resize(4, 3);
    // What the shrink cut off is gone: the regained row and columns are back colour, not the old
    // pixels.
    EXPECT_EQ(Rows(s), (Art{"#brr", "bnrr", "rrrr"}));
    // A negative width becomes 0, and the height is still taken as given.
    s.Resize(-3, 5);
    EXPECT_EQ(s.Width(), 0);
    EXPECT_EQ(s.Height(), 5);
}

TEST(SurfaceTest, ClsRestoresThePictureAndTheOrigin) {
    Surface s(4, 3);
    s.SetBackColor(kBlue);
    Surface art;
    Paint(art, {"#r", "n."});
    s.CurrentX = 3;
    s.CurrentY = 2;
    s.SetPicture(art.Image(), false);
    EXPECT_EQ(Rows(s), (Art{"#rbb", "n.bb", "bbbb"}));
    EXPECT_EQ(s.CurrentX, 3) << "assigning a picture leaves the print position";
    // Spoils the picture on the surface, so Cls has to bring it back from the stored one.
    s.Line(0, 0, 3, 2, kBlack, LineBox::BF);
    s.Cls();
    EXPECT_EQ(Rows(s), (Art{"#rbb", "n.bb", "bbbb"}));
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 0);
    s.SetPicture(Picture{}, false);  // removing it leaves the background colour
    EXPECT_EQ(Rows(s), (Art{"bbbb", "bbbb", "bbbb"}));
}

TEST(SurfaceTest, AutoSizedPictureAndImage) {
    Surface art;
    Paint(art, {"#r.", "n.s"});
    const Picture p = art.Image();
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    ASSERT_EQ(p.pixels.size(), 6u);
    // Pixels go row by row from the top left, so index 1 is (1, 0), the 'r'.
    EXPECT_EQ(p.pixels[1], PixelFromColor(kRed));
    Surface s(1, 1);
    // With true the surface takes the picture's size, here from 1 x 1 to 3 x 2; with false it
    // keeps its own.
    s.SetPicture(p, true);
    EXPECT_EQ(Rows(s), (Art{"#r.", "n.s"}));
    EXPECT_EQ(s.CurrentPicture().width, 3);
    // A picture larger than a fixed-size surface is cut.
    Surface small(2, 1);
    small.SetPicture(p, false);
    EXPECT_EQ(Rows(small), (Art{"#r"}));
    // Only the view was cut: the whole picture is still held, and growing the surface shows the
    // rest.
    small.Resize(3, 2);
    EXPECT_EQ(Rows(small), (Art{"#r.", "n.s"}));
    // A malformed picture is no picture.
    s.SetPicture(Picture{5, 5, {}}, true);
    // It claims 5 x 5 but has no pixels, so the size stays as it was, while the earlier picture is
    // dropped.
    EXPECT_EQ(s.Width(), 3);
    EXPECT_TRUE(s.CurrentPicture().empty());
}

TEST(TextTest, EstimatesWithoutARenderer) {
    Surface s(100, 50);
    // The estimate is 6 pixels a character and 13 a line.
    EXPECT_EQ(s.TextWidth("abc"), 18);
    // The two escapes are one character, so 6 * 6 = 36. The literal is split because the D and e
    // after it are hex digits and would be read as part of the escape.
    EXPECT_EQ(s.TextWidth("\xc2\xbf" "Desea"), 36) << "characters, not bytes";
    EXPECT_EQ(s.TextWidth("ab\r\nabcd\r\n"), 24) << "the widest line";
    EXPECT_EQ(s.TextHeight("x"), 13);
    EXPECT_EQ(s.TextHeight("a\r\nb"), 26);
    s.CurrentX = 5;
    s.CurrentY = 7;
    // With false the position stays on the line, at 5 + 3 * 6 = 23. The next Print ends the line:
    // back to x = 0 and down 13, to 20.
    s.Print("abc", false);
    EXPECT_EQ(s.CurrentX, 23);
    EXPECT_EQ(s.CurrentY, 7);
    s.Print("de");
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 20);
    EXPECT_EQ(PixelsOf(s, kWhite).size(), 5000u) << "without a renderer nothing is drawn";
}

// Keeps each call for the test to read and leaves a 2 x 2 block as a visible mark. Its measures, 7
// a byte and 11 a line, differ from the built-in estimates, so a result shows which of the two was
// used.
class RecordingRenderer : public TextRenderer {
public:
    struct Call {
        double x, y;
        std::string text;
        Color c;
    };
    std::vector<Call> calls;
    void draw(Surface& s, double x, double y, const std::string& utf8, Color c) override {
        calls.push_back({x, y, utf8, c});
        const uint8_t full[4] = {255, 255, 255, 255};
        s.DrawAlphaMask(static_cast<int>(x), static_cast<int>(y), 2, 2, full, 2, c);
    }
    double width(const Surface&, const std::string& utf8) override { return 7.0 * utf8.size(); }
    double height(const Surface&) override { return 11; }
};

TEST(TextTest, PrintGoesLineByLineThroughTheRenderer) {
    RecordingRenderer r;
    SetTextRenderer(&r);
    Surface s(100, 50);
    s.ForeColor = kBlue;
    s.CurrentX = 10;
    s.CurrentY = 4;
    std::vector<RectI> changed;
    s.onChanged = [&](const RectI& rect) { changed.push_back(rect); };
    s.Print("ab\r\ncde");
    // Taken away before the assertions, since a failing ASSERT leaves the function and would leave
    // the global pointing at a dead local.
    SetTextRenderer(nullptr);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].x, 10);
    EXPECT_EQ(r.calls[0].y, 4);
    EXPECT_EQ(r.calls[0].text, "ab");
    EXPECT_EQ(r.calls[0].c, kBlue);
    EXPECT_EQ(r.calls[1].x, 0) << "a new line starts at the left edge";
    EXPECT_EQ(r.calls[1].y, 15);
    EXPECT_EQ(r.calls[1].text, "cde");
    EXPECT_EQ(s.CurrentX, 0);
    // Two lines of the renderer's height: 4 + 11 = 15 for the second, then 26.
    EXPECT_EQ(s.CurrentY, 26);
    EXPECT_EQ(s.Point(10, 4), kBlue);
    EXPECT_EQ(s.Point(1, 16), kBlue);
    ASSERT_FALSE(changed.empty());
    bool covered = false;
    // "cde" measures 21 x 11 from (0, 15), so its last pixel is (20, 25). A single rectangle must
    // hold both corners.
    for (const RectI& rect : changed) covered |= rect.contains(0, 15) && rect.contains(20, 25);
    EXPECT_TRUE(covered) << "the text line is reported as changed";
}

TEST(TextTest, AlphaMaskBlendsAndClips) {
    Surface s(4, 2);
    s.SetBackColor(RGB(0, 0, 0));
    Region clip;
    clip.setRect(0, 0, 3, 2);
    s.SelectClipRgn(&clip);
    // Two rows of four, where 0 leaves the surface alone and 255 is full ink. At 128 over black,
    // 255 gives 128 and 100 gives 100 * 128 / 255 = 50.
    const uint8_t coverage[] = {0, 128, 255, 255, 64, 64, 64, 64};
    s.DrawAlphaMask(0, 0, 4, 2, coverage, 4, RGB(255, 100, 0));
    EXPECT_EQ(s.Point(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(s.Point(1, 0), RGB(128, 50, 0));
    EXPECT_EQ(s.Point(2, 0), RGB(255, 100, 0));
    EXPECT_EQ(s.Point(3, 0), RGB(0, 0, 0)) << "clipped";
    EXPECT_EQ(s.Point(0, 1), RGB(64, 25, 0));
    // Starting at the third value with a stride of 4, the mask is 255, 255 over 64, 64. Only its
    // lower right value lands on the surface, at (0, 0), so the blue is 64.
    s.DrawAlphaMask(-1, -1, 2, 2, coverage + 2, 4, RGB(0, 0, 255));  // partly off the surface
    EXPECT_EQ(s.Point(0, 0), RGB(0, 0, 64));
    EXPECT_TRUE(AllOpaque(s));
}

// A surface takes pixels of its own only once something draws on it: sized and cleared it is
// its colour, given a picture of its size it reads the picture's own pixels, and drawing then
// leaves the picture as it was.
TEST(SurfaceTest, PixelsOfItsOwnOnlyOnceDrawnOn) {
    Surface s;
    s.Resize(300, 200);
    s.SetBackColor(kRed);
    EXPECT_TRUE(s.Plain());
    EXPECT_EQ(s.Point(299, 199), kRed);
    s.Resize(310, 210);
    EXPECT_TRUE(s.Plain());

    auto picture = std::make_shared<Picture>(Picture{4, 3, std::vector<uint32_t>(12, 0xFF102030u)});
    s.SetPicture(picture, true);
    EXPECT_FALSE(s.Plain());
    // Refers to s itself, so it sees later changes, and being const it asks for the pixels for
    // reading only.
    const Surface& leida = s;
    EXPECT_EQ(leida.Bits(), picture->pixels.data()) << "the picture's pixels, not a copy";
    EXPECT_EQ(s.Point(3, 2), ColorFromPixel(0xFF102030u));
    s.PSet(1, 1, kBlack);
    EXPECT_NE(leida.Bits(), picture->pixels.data());
    EXPECT_EQ(s.Point(1, 1), kBlack);
    // Index 5 is (1, 1) in a picture 4 wide, the very pixel just drawn over.
    EXPECT_EQ(picture->pixels[5], 0xFF102030u) << "drawing leaves the picture alone";
    s.Cls();
    EXPECT_EQ(s.Point(1, 1), ColorFromPixel(0xFF102030u));
    s.PSet(2, 0, kRed);
    Surface copia(4, 3);  // a copy over all of it writes its pixels once
    BitBlt(copia, 0, 0, 4, 3, s, 0, 0, SRCCOPY);
    EXPECT_TRUE(copia.Image().pixels == s.Image().pixels);

    // A picture whose top bytes are not all set is read through pixels of the surface's own.
    auto translucida = std::make_shared<Picture>(Picture{2, 1, {0x00ABCDEFu, 0xFF000000u}});
    s.SetPicture(translucida, true);
    EXPECT_NE(leida.Bits(), translucida->pixels.data());
    // The colour is kept and the top byte filled in, so the surface stays opaque.
    EXPECT_EQ(leida.Bits()[0], 0xFFABCDEFu);
}

}  // namespace
