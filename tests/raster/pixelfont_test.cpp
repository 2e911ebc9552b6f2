// The pixel font reader on the faces the asset generator writes: every glyph comes back as
// its design, at its em and at a multiple of it; and damaged files are refused, not read past.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/raster/pixelfont.h"
#include "tests/support/utf8.h"
#include "tools/make-assets/textfont.h"
#include "tools/make-assets/truetype.h"

namespace {

using assetgen::Bytes;

// Builds font files in memory, loads them with PixelFont and checks the result in two ways. A
// sound file must give each face's metrics, widths and pixels back, compared point by point with
// the design it was encoded from. A damaged file starts as a sound one, gets one edit in place and
// must then load as null. The edits find their targets through helpers that walk the TrueType
// table directory, so they follow wherever the encoder puts a table.
std::unique_ptr<PixelFont> Load(const Bytes& b, int em) { return PixelFont::Load(b.data(), b.size(), em); }

TEST(PixelFontTest, EveryGlyphIsItsDesignAtEveryScale) {
    constexpr Color PAPER = RGB(255, 255, 255), INK = RGB(0x80, 0, 0);
    for (const assetgen::PixelFace& face : assetgen::TextFaces()) {
        const auto font = Load(assetgen::EncodeTrueType(face), face.pixelSize);
        ASSERT_NE(font, nullptr) << face.family;
        EXPECT_EQ(font->Ascent(), face.ascent);
        EXPECT_EQ(font->Descent(), face.descent);
        std::vector<assetgen::PixelGlyph> glyphs = face.glyphs;
        glyphs.push_back(face.notdef);
        // The copy of the box glyph takes a code the face is expected not to have, so asking for
        // that character must give the box's width and pixels.
        glyphs.back().codepoint = 0x20AC;  // lacking: its box
        for (const assetgen::PixelGlyph& g : glyphs) {
            const std::string ch = Utf8(g.codepoint);
            EXPECT_EQ(font->Width(ch), g.advance) << face.family << " U+" << std::hex << g.codepoint;
            for (int scale : {1, 2}) {
                constexpr int X0 = 2, Y0 = 1;
                // Leaves blank room around the glyph so that stray pixels are seen too: two font
                // pixels on the right, X0 on the left, Y0 above and below. An ink 5 wide at scale
                // 2 gives (5 + 2) * 2 + 2 = 16 columns.
                Surface s((g.ink.Width() + 2) * scale + X0, (face.ascent + face.descent) * scale + 2 * Y0);
                s.SetBackColor(PAPER);
                font->Draw(s, X0, Y0, scale, ch, INK);
                int wrong = 0;
                for (int y = 0; y < s.Height(); ++y)
                    for (int x = 0; x < s.Width(); ++x) {
                        // The bounds come first because integer division rounds towards zero: at
                        // scale 2, x = 1 would give (1 - 2) / 2 = 0 and pass for column 0. To the
                        // right and below, the loop goes past the design, so g.ink has to read as
                        // blank there.
                        const bool ink = x >= X0 && y >= Y0 && g.ink((x - X0) / scale, (y - Y0) / scale);
                        // Mismatches are counted rather than checked one by one, so a bad glyph
                        // reports once per scale.
                        wrong += s.Point(x, y) != (ink ? INK : PAPER);
                    }
                EXPECT_EQ(wrong, 0) << face.family << (face.bold ? " bold" : "") << " U+" << std::hex << g.codepoint
                                    << " at scale " << scale;
            }
        }
    }
}

// ---- Damaged files

uint32_t Get32(const Bytes& b, std::size_t at) {
    // TrueType numbers are big-endian; the bytes 00 01 00 00 read as 65536.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint32_t Get16(const Bytes& b, std::size_t at) { return uint32_t(b[at]) << 8 | b[at + 1]; }
void Set32(Bytes& b, std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + std::size_t(k)] = uint8_t(v >> (24 - 8 * k));
}
// Only the low 16 bits are kept, so a sum that overflows wraps round.
void Set16(Bytes& b, std::size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

// The table directory's record of a table, and where the table starts.
std::size_t Record(const Bytes& b, const char* tag) {
    // A 12-byte header, with the table count at byte 4, comes before 16-byte records. Each record
    // holds the tag, a checksum, the offset at +8 and the length at +12.
    for (std::size_t r = 12; r < 12 + 16 * Get16(b, 4); r += 16)
        if (std::string(b.begin() + std::ptrdiff_t(r), b.begin() + std::ptrdiff_t(r) + 4) == tag) return r;
    // A missing tag fails the test but does not stop it: the caller goes on with record 0.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
std::size_t Table(const Bytes& b, const char* tag) { return Get32(b, Record(b, tag) + 8); }

// Where the first glyph with an outline starts in the file (loca has long offsets).
std::size_t FirstOutline(const Bytes& b) {
    const std::size_t loca = Table(b, "loca");
    // Equal neighbouring offsets mean a glyph without an outline, such as a space. With offsets 0,
    // 0, 40 the answer is glyph 1, at the start of glyf. The loop has no upper limit, so the face
    // must have at least one outline.
    for (std::size_t g = 0;; ++g)
        if (Get32(b, loca + 4 * g) != Get32(b, loca + 4 * g + 4)) return Table(b, "glyf") + Get32(b, loca + 4 * g);
}

struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
};
// GoogleTest finds this by argument lookup and names the failing case with it.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedFont : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFont, IsRefused) {
    const assetgen::PixelFace& face = assetgen::TextFace(13, false);
    Bytes bytes = assetgen::EncodeTrueType(face);
    // The untouched file must load first; otherwise a refusal below would prove nothing about the
    // damage.
    ASSERT_NE(Load(bytes, face.pixelSize), nullptr);
    GetParam().apply(bytes);
    EXPECT_EQ(Load(bytes, face.pixelSize), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedFont,
    testing::Values(
        Damage{"empty", [](Bytes& b) { b.clear(); }},
        Damage{"cut in the table directory", [](Bytes& b) { b.resize(40); }},
        Damage{"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
        Damage{"cut in its last table", [](Bytes& b) { b.resize(b.size() - 4); }},
        Damage{"a table past the end", [](Bytes& b) { Set32(b, Record(b, "head") + 8, uint32_t(b.size()) + 64); }},
        Damage{"a table longer than the file", [](Bytes& b) { Set32(b, Record(b, "glyf") + 12, 0xFFFFFFF0u); }},
        Damage{"a glyph past the glyph table",
               [](Bytes& b) {
                   // loca holds one entry more than there are glyphs, so the entry at the glyph
                   // count is where the last glyph ends.
                   const std::size_t last = Table(b, "loca") + 4 * Get16(b, Table(b, "maxp") + 4);
                   Set32(b, last, Get32(b, Record(b, "glyf") + 12) + 4);
               }},
        Damage{"glyph offsets going backwards",
               [](Bytes& b) { Set32(b, Table(b, "loca") + 8, Get32(b, Table(b, "loca") + 4) - 4); }},
        Damage{"more glyphs than the offsets list", [](Bytes& b) { Set16(b, Table(b, "maxp") + 4, 0xFFFF); }},
        Damage{"a character mapped past the last glyph",
               [](Bytes& b) {
                   const std::size_t sub = Table(b, "cmap") + Get32(b, Table(b, "cmap") + 8);
                   // Skips the 14-byte header of a format 4 subtable, the end codes, two bytes of
                   // padding and the start codes to reach the deltas. With 3 segments that is 14 +
                   // 12 + 2 = 28 bytes in.
                   const std::size_t deltas = sub + 14 + 2 * 2 * (Get16(b, sub + 6) / 2) + 2;
                   // Adding the glyph count to the first segment's delta moves its characters from
                   // valid glyph numbers to ones past the last.
                   Set16(b, deltas, Get16(b, deltas) + Get16(b, Table(b, "maxp") + 4));
               }},
        Damage{"the character map past its table",
               [](Bytes& b) {
                   // Every encoding record is changed, so it does not matter which one the reader
                   // picks.
                   for (std::size_t r = 0; r < Get16(b, Table(b, "cmap") + 2); ++r)
                       Set32(b, Table(b, "cmap") + 8 + 8 * r, 0x7FFFFFF0u);
               }},
        Damage{"a composite glyph", [](Bytes& b) { Set16(b, FirstOutline(b), 0xFFFF); }},
        Damage{"a curve",
               [](Bytes& b) {
                   const std::size_t g = FirstOutline(b), contours = Get16(b, g);
                   // After the 10-byte glyph header come the contour ends, the instruction length
                   // and the instructions, then the flags. One contour and no instructions put
                   // them at g + 14.
                   const std::size_t flags = g + 10 + 2 * contours + 2 + Get16(b, g + 10 + 2 * contours);
                   // Bit 0 marks a point on the outline; without it the first point becomes a
                   // curve's control point.
                   b[flags] &= 0xFE;
               }},
        Damage{"more points than the glyph holds",
               [](Bytes& b) {
                   const std::size_t g = FirstOutline(b);
                   // The last contour's end is the index of the last point, so 0xFFFE claims 65535
                   // points.
                   Set16(b, g + 10 + 2 * (Get16(b, g) - 1), 0xFFFE);
               }},
        Damage{"an em off the pixel grid", [](Bytes& b) { Set16(b, Table(b, "head") + 18, 700); }},
        Damage{"no advances", [](Bytes& b) { Set16(b, Table(b, "hhea") + 34, 0); }}));

}  // namespace
