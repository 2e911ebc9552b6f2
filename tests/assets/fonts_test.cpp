// The text font's designs and the TrueType files made of them: letters stand on the baseline at
// their face's heights, marks sit clear of their letters, no glyph reaches into the next, and
// the file's tables are sound and give every character its designed advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <map>
#include <string>
#include <vector>

#include "tools/make-assets/textfont.h"
#include "tools/make-assets/truetype.h"

namespace {

using assetgen::Bytes;
using assetgen::PixelFace;
using assetgen::PixelGlyph;

// Returns a pointer into the face's own glyph list, valid only while that face lives, or null when
// it lacks the character.
const PixelGlyph* Find(const PixelFace& face, uint32_t cp) {
    for (const PixelGlyph& g : face.glyphs)
        if (g.codepoint == cp) return &g;
    return nullptr;
}

// The first and last rows holding ink, -1 when there is none.
std::pair<int, int> InkRows(const PixelGlyph& g) {
    // The scan goes from the top row down: `top` keeps the first inked row, while `bottom` is
    // overwritten until the last.
    int top = -1, bottom = -1;
    for (int y = 0; y < g.ink.Height(); ++y)
        for (int x = 0; x < g.ink.Width(); ++x)
            if (g.ink(x, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
    return {top, bottom};
}

bool RowEmpty(const PixelGlyph& g, int y) {
    for (int x = 0; x < g.ink.Width(); ++x)
        if (g.ink(x, y)) return false;
    return true;
}

std::string Name(const PixelFace& f) { return f.family + (f.bold ? " bold" : ""); }

TEST(TextFaces, LettersStandOnTheBaselineAtTheirHeights) {
    for (const PixelFace& face : assetgen::TextFaces()) {
        SCOPED_TRACE(Name(face));
        // Rows count downwards from the top of the glyph, and the baseline row is the last one
        // above the descent. With an ascent of 11 and a capital height of 8, capitals would fill
        // rows 3 to 10.
        const int capTop = face.ascent - face.capHeight, xTop = face.ascent - face.xHeight, base = face.ascent - 1;
        struct Group {
            std::string chars;
            int top;
            bool descends;
        };
        // Lower-case f, i, j and t are in no group, so their heights are not checked here. Q is
        // among the capitals and must not descend.
        for (const Group& grp : {Group{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789bdhkl", capTop, false},
                                 Group{"acemnorsuvwxz", xTop, false}, Group{"gpqy", xTop, true}})
            for (char ch : grp.chars) {
                const PixelGlyph* g = Find(face, uint8_t(ch));
                ASSERT_NE(g, nullptr) << ch;
                const auto [top, bottom] = InkRows(*g);
                EXPECT_EQ(top, grp.top) << ch;
                if (grp.descends) {
                    EXPECT_GT(bottom, base) << ch << " reaches below the baseline";
                    // The descent rows run from `ascent` to `ascent + descent - 1`; ink below them
                    // would leave the line.
                    EXPECT_LT(bottom, face.ascent + face.descent) << ch;
                } else {
                    EXPECT_EQ(bottom, base) << ch;
                }
            }
    }
}

TEST(TextFaces, SpanishCharactersAreThereAndMarksSitClearOfTheirLetters) {
    const std::u32string lower = U"áéíóúüñ", upper = U"ÁÉÍÓÚÜÑ";
    for (const PixelFace& face : assetgen::TextFaces()) {
        SCOPED_TRACE(Name(face));
        // The punctuation and ordinal signs need only exist; the marks are checked for the
        // accented letters alone.
        for (char32_t cp : U"¡¿ºª«»" + lower + upper) EXPECT_NE(Find(face, cp), nullptr) << uint32_t(cp);
        for (const auto& [letters, top] : {std::pair{lower, face.ascent - face.xHeight},
                                           std::pair{upper, face.ascent - face.capHeight}})
            for (char32_t cp : letters) {
                const PixelGlyph* g = Find(face, cp);
                ASSERT_NE(g, nullptr);
                // Together the two checks demand ink at least two rows above the letter and a gap
                // right over it: with `top` at 5, the mark starts at row 3 or higher and row 4 is
                // blank.
                EXPECT_LT(InkRows(*g).first, top - 1) << uint32_t(cp) << ": a mark above the letter";
                EXPECT_TRUE(RowEmpty(*g, top - 1)) << uint32_t(cp) << ": a blank row between them";
            }
    }
}

// Looks only at columns from the advance onwards, where the next glyph begins; a bitmap no wider
// than its advance has none and passes.
TEST(TextFaces, NoGlyphReachesIntoTheNext) {
    for (const PixelFace& face : assetgen::TextFaces())
        for (const PixelGlyph& g : face.glyphs)
            for (int y = 0; y < g.ink.Height(); ++y)
                for (int x = g.advance; x < g.ink.Width(); ++x)
                    EXPECT_FALSE(g.ink(x, y)) << Name(face) << " U+" << std::hex << g.codepoint;
}

TEST(TrueType, OutlinesRunAroundTheInkAndAroundItsHoles) {
    assetgen::Mask ring(5, 5);  // a 3 x 3 ring with its hole, and a pixel touching it at a corner
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1) ring.Set(x, y);
    ring.Set(3, 3);
    const auto outlines = assetgen::TraceOutlines(ring);
    // One contour for the ring's outside, one for its hole and one for the pixel at (3, 3), which
    // meets the ring only at a corner and must not be merged with it.
    ASSERT_EQ(outlines.size(), 3u);
    std::vector<long> areas;
    for (const auto& contour : outlines) {
        EXPECT_EQ(contour.size(), 4u) << "corners only";
        long twice = 0;
        for (size_t i = 0; i < contour.size(); ++i) {
            const assetgen::PointI a = contour[i], b = contour[(i + 1) % contour.size()];
            // The shoelace sum gives twice the signed area, its sign showing the direction; the
            // modulo above closes the contour from its last point to its first.
            twice += long(a.x) * b.y - long(b.x) * a.y;
        }
        areas.push_back(twice / 2);
    }
    // On screen (y down) the outer boundaries run one way and the hole the other.
    std::sort(areas.begin(), areas.end());
    // The ring's outside encloses 9 units, hole included, and the lone pixel 1, both negative; the
    // hole's 1 is positive.
    EXPECT_EQ(areas, (std::vector<long>{-9, -1, 1}));
}

// TrueType numbers are big-endian. Reading through `at` makes an offset beyond the file throw,
// which fails the test instead of reading stray memory.
uint32_t Be16(const Bytes& b, size_t at) { return (uint32_t(b.at(at)) << 8) | b.at(at + 1); }
uint32_t Be32(const Bytes& b, size_t at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }
int Signed16(uint32_t v) { return int(int16_t(uint16_t(v))); }

// Adds big-endian 32-bit words modulo 2^32, taking missing bytes of the last word as zero. Bytes
// 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304.
uint32_t Sum(const Bytes& b, size_t at, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4)
        for (size_t k = 0; k < 4; ++k) sum += uint32_t(i + k < length ? b.at(at + i + k) : 0) << (24 - 8 * k);
    return sum;
}

// Glyph index of a code point through a format 4 cmap subtable.
uint32_t GlyphIndex(const Bytes& f, size_t sub, uint32_t cp) {
    // The subtable stores twice the segment count.
    const uint32_t segments = Be16(f, sub + 6) / 2;
    // Four parallel arrays of 16-bit values follow the 14-byte header; the extra 2 skips the
    // padding word after the end codes.
    const size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                 offsets = deltas + 2 * segments;
    for (uint32_t s = 0; s < segments; ++s)
        if (cp <= Be16(f, ends + 2 * s)) {
            // Segments are sorted by end code, so the first that ends at or after the character
            // decides: a start above it means a gap. Segments that use the glyph array are not
            // followed and also give 0, which the test reports as a missing glyph.
            if (cp < Be16(f, starts + 2 * s) || Be16(f, offsets + 2 * s) != 0) return 0;
            // The delta wraps at 16 bits: 0x41 with delta 0xFFC3 gives 0x10004, so glyph 4.
            return (cp + Be16(f, deltas + 2 * s)) & 0xFFFF;
        }
    return 0;
}

TEST(TrueType, TablesAreSoundAndGiveEveryCharacterItsAdvance) {
    for (const PixelFace& face : assetgen::TextFaces()) {
        SCOPED_TRACE(Name(face));
        const Bytes f = assetgen::EncodeTrueType(face);
        ASSERT_EQ(Be32(f, 0), 0x00010000u);
        std::map<std::string, std::pair<size_t, size_t>> tables;
        std::string last;
        for (uint32_t i = 0; i < Be16(f, 4); ++i) {
            // A 12-byte header comes first, then 16 bytes per table: tag, checksum, offset and
            // length.
            const size_t entry = 12 + 16 * i;
            const std::string tag(f.begin() + long(entry), f.begin() + long(entry) + 4);
            // The strict comparison also refuses a tag listed twice.
            EXPECT_LT(last, tag) << "the directory is sorted";
            last = tag;
            const size_t at = Be32(f, entry + 8), length = Be32(f, entry + 12);
            // Stops here on a bad range, before the checksum reads the table.
            ASSERT_LE(at + length, f.size()) << tag;
            EXPECT_EQ(at % 4, 0u) << tag;
            // The head table holds the adjustment for the whole file, and its checksum is taken
            // with that field as zero, so a plain sum would not match.
            if (tag != "head") {
                EXPECT_EQ(Sum(f, at, length), Be32(f, entry + 4)) << tag << " checksum";
            }
            tables[tag] = {at, length};
        }
        for (const char* tag : {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"})
            ASSERT_TRUE(tables.count(tag)) << tag;
        EXPECT_EQ(Sum(f, 0, f.size()), 0xB1B0AFBAu) << "the whole file sums to the magic number";

        const size_t head = tables["head"].first, hhea = tables["hhea"].first, hmtx = tables["hmtx"].first;
        EXPECT_EQ(Be32(f, head + 12), 0x5F0F3CF5u);
        EXPECT_EQ(Be16(f, head + 18), uint32_t(face.pixelSize * assetgen::kUnitsPerPixel)) << "units per em";
        EXPECT_EQ(Signed16(Be16(f, hhea + 4)), face.ascent * assetgen::kUnitsPerPixel);
        EXPECT_EQ(Signed16(Be16(f, hhea + 6)), -face.descent * assetgen::kUnitsPerPixel);
        EXPECT_EQ(Be16(f, hhea + 8), 0u) << "no gap between lines";

        const size_t cmap = tables["cmap"].first;
        size_t sub = 0;
        for (uint32_t i = 0; i < Be16(f, cmap + 2); ++i) {
            // Platform 3 with encoding 1 is the Windows Unicode subtable; its offset counts from
            // the start of cmap, not of the file.
            if (Be16(f, cmap + 4 + 8 * i) == 3 && Be16(f, cmap + 6 + 8 * i) == 1) sub = cmap + Be32(f, cmap + 8 + 8 * i);
        }
        ASSERT_NE(sub, 0u) << "a Windows Unicode subtable";
        ASSERT_EQ(Be16(f, sub), 4u);
        for (const PixelGlyph& g : face.glyphs) {
            const uint32_t index = GlyphIndex(f, sub, g.codepoint);
            ASSERT_NE(index, 0u) << std::hex << g.codepoint;
            // Each entry is 4 bytes, advance then side bearing, so indexing by glyph relies on a
            // full entry for every glyph looked up.
            EXPECT_EQ(Be16(f, hmtx + 4 * index), uint32_t(g.advance * assetgen::kUnitsPerPixel)) << std::hex << g.codepoint;
        }
        // Glyph 0 is the one shown for missing characters. Adding the euro sign to a face would
        // make this check fail.
        EXPECT_EQ(GlyphIndex(f, sub, 0x20AC), 0u) << "a character the face lacks has the box";
    }
}

}  // namespace
