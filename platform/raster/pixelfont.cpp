// The reader keeps to what our faces use and checks every offset against the bytes it has:
// anything else refuses the file instead of guessing.
#include "platform/raster/pixelfont.h"

#include <algorithm>
#include <cstring>

namespace {

// Big-endian reads that fail, instead of reading past the end, once anything was out of range.
class Bytes {
public:
    Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    // Comparing length with what is left after offset avoids a sum that could wrap. The failure
    // sticks: after one bad range even a good one returns false, so callers can read several
    // fields and test ok() once.
    bool Has(std::size_t offset, std::size_t length) {
        if (offset > size_ || length > size_ - offset) ok_ = false;
        return ok_;
    }
    uint32_t U8(std::size_t at) { return Has(at, 1) ? data_[at] : 0; }
    uint32_t U16(std::size_t at) { return Has(at, 2) ? uint32_t(data_[at]) << 8 | data_[at + 1] : 0; }
    // Going through the 16-bit types restores the sign: 0xFFFE becomes -2.
    int S16(std::size_t at) { return int16_t(uint16_t(U16(at))); }
    uint32_t U32(std::size_t at) { return U16(at) << 16 | U16(at + 2); }

private:
    const uint8_t* data_;
    std::size_t size_;
    bool ok_ = true;
};

// Both in bytes, the offset counted from the start of the font file.
struct TableSpan {
    std::size_t offset = 0, length = 0;
};

// Walks the 16-byte records after the 12-byte file header, comparing the four-character tag as one
// big-endian number. A missing table, or one reaching past the file, fails the reader, so Load can
// ask for all its tables before checking.
TableSpan FindTable(Bytes& b, const char* tag) {
    const uint32_t count = b.U16(4);
    const uint32_t want = uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 |
                          uint32_t(uint8_t(tag[2])) << 8 | uint8_t(tag[3]);
    for (uint32_t i = 0; i < count && b.ok(); ++i) {
        const std::size_t record = 12 + 16 * std::size_t(i);
        if (b.U32(record) != want) continue;
        TableSpan t{b.U32(record + 8), b.U32(record + 12)};
        if (b.Has(t.offset, t.length)) return t;
    }
    b.fail();
    return {};
}

// Far more corners than a pixel design has (ours have at most 72): drawing a glyph costs its
// pixels times its corners.
constexpr std::size_t kMostPoints = 4096;

// Floor division for the pixel grid, also below zero.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The next code point of UTF-8 text at i, moving i past it; a malformed byte is U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // The lead byte is consumed before anything is judged, so every call moves i forward and the
    // callers' loops end even on malformed text.
    const unsigned lead = byte(i++);
    if (lead < 0x80) return lead;
    // Gives the number of continuation bytes. Stray continuation bytes, 0xC0 and 0xC1 (which could
    // only start overlong forms) and leads above 0xF4 give -1.
    const int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || i + std::size_t(extra) > s.size()) return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three bytes to
    // follow. E2 82 AC starts at 2, grows to 0x82 and ends as 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if ((byte(i + std::size_t(k)) & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (byte(i + std::size_t(k)) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range. As i still stands just
    // after the lead, the remaining bytes are read afresh: E0 80 80 yields three U+FFFD.
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0xFFFD;
    i += std::size_t(extra);
    return c;
}

}  // namespace

// Checks and copies all it needs up front, so the font keeps no pointer into `data`; turning
// outlines into pixels waits for Rasterized. Returns null for a file outside the accepted subset.
std::unique_ptr<PixelFont> PixelFont::Load(const uint8_t* data, std::size_t size, int emPixels) {
    Bytes b(data, size);
    auto font = std::unique_ptr<PixelFont>(new PixelFont);
    const TableSpan head = FindTable(b, "head"), hhea = FindTable(b, "hhea"), maxp = FindTable(b, "maxp"),
                    hmtx = FindTable(b, "hmtx"), loca = FindTable(b, "loca"), glyf = FindTable(b, "glyf"),
                    cmap = FindTable(b, "cmap");
    for (uint32_t i = 0, n = b.U16(4); i < n && b.ok(); ++i)  // a cut file misses a table's end
        b.Has(b.U32(12 + 16 * std::size_t(i) + 8), b.U32(12 + 16 * std::size_t(i) + 12));
    // The minimum lengths cover the fixed fields read below, the furthest being at 50 in head, 34
    // in hhea and 4 in maxp.
    if (!b.ok() || emPixels <= 0 || head.length < 54 || hhea.length < 36 || maxp.length < 6) return nullptr;

    const int unitsPerEm = int(b.U16(head.offset + 18));
    // One design pixel must be a whole number of font units: 1600 units at 16 pixels give 100
    // each, while 1000 units at 16 are refused.
    if (unitsPerEm == 0 || unitsPerEm % emPixels != 0) return nullptr;
    const int upp = font->unitsPerPixel_ = unitsPerEm / emPixels;
    const int ascender = b.S16(hhea.offset + 4), descender = b.S16(hhea.offset + 6);
    if (ascender % upp != 0 || descender % upp != 0 || ascender < 0 || descender > 0) return nullptr;
    font->ascent_ = ascender / upp;
    font->descent_ = -descender / upp;

    // Advances: the last of the long metrics holds for the glyphs after them.
    const uint32_t glyphCount = b.U16(maxp.offset + 4), longMetrics = b.U16(hhea.offset + 34);
    if (glyphCount == 0 || longMetrics == 0 || longMetrics > glyphCount || hmtx.length < 4 * std::size_t(longMetrics))
        return nullptr;
    font->glyphs_.resize(glyphCount);
    for (uint32_t g = 0; g < glyphCount; ++g) {
        const int advance = int(b.U16(hmtx.offset + 4 * std::size_t(std::min(g, longMetrics - 1))));
        if (advance % upp != 0) return nullptr;
        font->glyphs_[g].advance = advance / upp;
    }

    // Outlines: polygons of corners, within two ems of the origin.
    const bool longOffsets = b.S16(head.offset + 50) == 1;
    const std::size_t entry = longOffsets ? 4 : 2;
    // One entry more than there are glyphs, because a glyph ends where the next one starts.
    if (loca.length < entry * (glyphCount + 1)) return nullptr;
    const auto locaAt = [&](uint32_t g) -> std::size_t {
        const std::size_t at = loca.offset + entry * g;
        // Short entries hold half the byte offset: a stored 150 means byte 300.
        return longOffsets ? b.U32(at) : 2 * std::size_t(b.U16(at));
    };
    const int reach = 2 * unitsPerEm;
    for (uint32_t g = 0; g < glyphCount && b.ok(); ++g) {
        const std::size_t start = locaAt(g), end = locaAt(g + 1);
        if (end < start || end > glyf.length) return nullptr;
        if (end == start) continue;  // no ink
        // A reader of its own confines this glyph to its slice of glyf, so a damaged outline
        // cannot run on into the next glyph's bytes. The test above keeps the slice inside the
        // table.
        Bytes gb(data + glyf.offset + start, end - start);
        const int contours = gb.S16(0);
        if (contours < 0) return nullptr;  // composite
        std::vector<uint32_t> ends(static_cast<std::size_t>(contours));
        for (int c = 0; c < contours; ++c) {
            ends[std::size_t(c)] = gb.U16(10 + 2 * std::size_t(c));
            // Strictly rising ends make the last one the highest, which gives the point count, and
            // leave no contour empty.
            if (c > 0 && ends[std::size_t(c)] <= ends[std::size_t(c) - 1]) return nullptr;
        }
        const std::size_t points = contours ? ends.back() + 1 : 0;
        if (points > kMostPoints) return nullptr;
        std::size_t at = 10 + 2 * std::size_t(contours);
        at += 2 + gb.U16(at);  // instructions
        std::vector<uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points && gb.ok()) {
            const uint8_t flag = uint8_t(gb.U8(at++));
            if (!(flag & 0x01)) return nullptr;  // off the curve
            std::size_t times = 1;
            // A repeat bit is followed by a count of further points with the same flag: a count of
            // 3 makes four flags in all.
            if (flag & 0x08) times += gb.U8(at++);
            if (flags.size() + times > points) return nullptr;
            flags.insert(flags.end(), times, flag);
        }
        std::vector<Point> pts(points);
        // All x values are stored before the y values, so `at` carries on from one axis to the
        // next. Each value is a difference from the previous point.
        for (int axis = 0; axis < 2; ++axis) {
            // The same bit has two meanings. On a one-byte difference it makes the value positive;
            // without the short bit it says the coordinate is unchanged and no bytes are stored.
            const uint8_t shortBit = axis ? 0x04 : 0x02, sameBit = axis ? 0x20 : 0x10;
            int v = 0;
            // A failed read can leave `flags` shorter than `points`, so ok() must be tested before
            // flags[k] is touched.
            for (std::size_t k = 0; k < points && gb.ok(); ++k) {
                const uint8_t f = flags[k];
                if (f & shortBit) {
                    const int d = int(gb.U8(at++));
                    v += f & sameBit ? d : -d;
                } else if (!(f & sameBit)) {
                    v += gb.S16(at);
                    at += 2;
                }
                // Tested at every step, this keeps the running sum far from overflow and limits
                // the grid Rasterized allocates to four ems each way.
                if (v < -reach || v > reach) return nullptr;
                (axis ? pts[k].y : pts[k].x) = v;
            }
        }
        if (!gb.ok()) return nullptr;
        Glyph& glyph = font->glyphs_[g];
        std::size_t first = 0;
        for (uint32_t last : ends) {
            // Ends are inclusive point numbers: ends 3 and 7 make the contours 0..3 and 4..7.
            glyph.contours.emplace_back(pts.begin() + std::ptrdiff_t(first), pts.begin() + std::ptrdiff_t(last) + 1);
            first = last + 1;
        }
    }

    // Characters: the Windows Unicode subtable, else a Unicode one; format 4.
    std::size_t sub = 0;
    for (uint32_t i = 0, n = b.U16(cmap.offset + 2); i < n && b.ok(); ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * std::size_t(i);
        const uint32_t platform = b.U16(record), encoding = b.U16(record + 2);
        // Zero stands for none found yet. A Windows subtable replaces an earlier Unicode one,
        // while a Unicode one is taken only if nothing was found before it.
        if ((platform == 3 && encoding == 1) || (platform == 0 && !sub)) sub = cmap.offset + b.U32(record + 4);
    }
    if (!b.ok() || !sub || b.U16(sub) != 4 || !b.Has(sub, b.U16(sub + 2))) return nullptr;
    Bytes cb(data + sub, b.U16(sub + 2));
    const std::size_t segments = cb.U16(6) / 2;
    // The four arrays run in parallel, one 16-bit entry per segment, with two unused bytes after
    // the end codes. Two segments put them at 14, 20, 24 and 28.
    const std::size_t endCodes = 14, startCodes = endCodes + 2 * segments + 2, deltas = startCodes + 2 * segments,
                      ranges = deltas + 2 * segments;
    uint32_t previousEnd = 0;
    for (std::size_t s = 0; s < segments && cb.ok(); ++s) {
        const uint32_t first = cb.U16(startCodes + 2 * s), last = cb.U16(endCodes + 2 * s);
        const uint32_t delta = cb.U16(deltas + 2 * s), range = cb.U16(ranges + 2 * s);
        // Segments must rise without overlapping, so a character is mapped at most once and the
        // loops below visit at most 65536 codes in total.
        if (last < first || (s > 0 && first <= previousEnd)) return nullptr;
        previousEnd = last;
        // 0xFFFF is skipped because the format's closing segment covers it and need not lead to a
        // usable glyph.
        for (uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
            uint32_t g = c;
            if (range) {
                // The range value is a distance in bytes from its own place in the file, which is
                // why that position is added in. A zero found there means no glyph and must be
                // caught before delta is added.
                g = cb.U16(ranges + 2 * s + range + 2 * (c - first));
                if (g == 0) continue;
            }
            // The sum wraps at 16 bits, so delta can also lower the number: 0x41 with delta 0xFFC4
            // gives 0x10005, kept as glyph 5.
            g = (g + delta) & 0xFFFF;
            if (g >= glyphCount) return nullptr;
            // Glyph 0 is never stored: GlyphFor returns it for absent characters, and IsPlain
            // relies on absence to mean that the face lacks one.
            if (g) font->cmap_[c] = int(g);
        }
    }
    if (!cb.ok()) return nullptr;
    return font;
}

// The design pixels of a glyph: those whose centres the outline winds around (nonzero rule).
const PixelFont::Glyph& PixelFont::Rasterized(int index) const {
    const Glyph& g = glyphs_[std::size_t(index)];
    if (g.rasterized) return g;
    // Set before the work, so that a glyph without ink is not examined again either. This const
    // method writes to the glyph, so threads sharing a font must not reach an unrasterized glyph
    // at the same time.
    g.rasterized = true;
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool any = false;
    for (const auto& contour : g.contours)
        for (const Point& p : contour) {
            xMin = any ? std::min(xMin, p.x) : p.x;
            xMax = any ? std::max(xMax, p.x) : p.x;
            yMin = any ? std::min(yMin, p.y) : p.y;
            yMax = any ? std::max(yMax, p.y) : p.y;
            any = true;
        }
    if (!any) return g;
    const int upp = unitsPerPixel_;
    // The box is rounded outwards to whole pixels. With 100 units per pixel, x from -50 to 250
    // gives left -1 and width 4. Rows count down from the ascent: an ascent of 8 and a yMax of 650
    // give top 1.
    g.left = FloorDiv(xMin, upp);
    g.width = FloorDiv(xMax + upp - 1, upp) - g.left;
    g.top = ascent_ - FloorDiv(yMax + upp - 1, upp);
    g.height = ascent_ - FloorDiv(yMin, upp) - g.top;
    g.ink.assign(std::size_t(g.width) * std::size_t(g.height), 0);
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col) {
            // The pixel's centre, in font units doubled to stay whole.
            const int64_t px = int64_t(2 * (g.left + col) + 1) * upp, py = int64_t(2 * (ascent_ - g.top - row) - 1) * upp;
            int winding = 0;
            for (const auto& contour : g.contours)
                for (std::size_t k = 0; k < contour.size(); ++k) {
                    const Point& a = contour[k];
                    // The remainder joins the last corner back to the first, closing the contour.
                    const Point& b = contour[(k + 1) % contour.size()];
                    const int64_t ax = 2 * a.x, ay = 2 * a.y, bx = 2 * b.x, by = 2 * b.y;
                    const int64_t side = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
                    // Counts the edges to the right of the centre, rising ones up and falling ones
                    // down, so the sum is zero outside and in a hole wound the other way.
                    // Including only the lower end of an edge makes a corner level with the centre
                    // count once, and horizontal edges not at all.
                    if (ay <= py && py < by && side > 0) ++winding;
                    if (by <= py && py < ay && side < 0) --winding;
                }
            if (winding) g.ink[std::size_t(row) * std::size_t(g.width) + std::size_t(col)] = 255;
        }
    return g;
}

int PixelFont::GlyphFor(char32_t c) const {
    const auto it = cmap_.find(c);
    return it == cmap_.end() ? 0 : it->second;
}

template <class F>
void PixelFont::ForEachGlyph(const std::string& utf8, F f) const {
    // No step in the loop head: NextCodePoint moves i itself.
    for (std::size_t i = 0; i < utf8.size();) f(GlyphFor(NextCodePoint(utf8, i)));
}

// Malformed bytes arrive as U+FFFD, so such text is plain only if the face has that character.
// Empty text is plain.
bool PixelFont::IsPlain(const std::string& utf8) const {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        // Below U+0300 (Latin, IPA, spacing modifiers) a character the face lacks is its box;
        // from the combining marks on, lacking ones may be composed, hidden or reordered.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x300 && !cmap_.count(c))) return false;
    }
    return true;
}

// The sum of the advances in design pixels, before any scale; Draw multiplies its positions by
// `scale`, so the drawn advance is this times the scale.
int PixelFont::Width(const std::string& utf8) const {
    int width = 0;
    ForEachGlyph(utf8, [&](int g) { width += glyphs_[std::size_t(g)].advance; });
    return width;
}

// (x, y) is the pen's start at the top of the line, with the baseline ascent_ * scale below it. A
// first pass places the glyphs and finds their common box, a second fills one mask, and the
// surface gets it in a single call.
void PixelFont::Draw(Surface& s, int x, int y, int scale, const std::string& utf8, Color c) const {
    if (scale <= 0 || utf8.empty()) return;
    // The ink of the whole line, in design pixels from the pen's start.
    struct Placed {
        const Glyph* glyph;
        int pen;
    };
    std::vector<Placed> placed;
    RectI box;
    int pen = 0;
    ForEachGlyph(utf8, [&](int index) {
        const Glyph& g = Rasterized(index);
        if (!g.ink.empty()) {
            // The pointer stays good because glyphs_ is not resized after Load.
            placed.push_back({&g, pen});
            box = Union(box, RectI{pen + g.left, g.top, pen + g.left + g.width, g.top + g.height});
        }
        // Outside the test for ink, so a space still moves the pen.
        pen += g.advance;
    });
    if (box.empty()) return;
    const int w = box.width() * scale, h = box.height() * scale;
    std::vector<uint8_t> coverage(std::size_t(w) * std::size_t(h), 0);
    for (const Placed& p : placed) {
        const Glyph& g = *p.glyph;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                if (!g.ink[std::size_t(row) * std::size_t(g.width) + std::size_t(col)]) continue;
                // Measured from the box's corner, so ink left of the pen's start gets an index of
                // zero or more: with box.left -1 and scale 3, pixel -1 begins at 0 and pixel 0 at
                // 3.
                const int bx = (p.pen + g.left + col - box.left) * scale, by = (g.top + row - box.top) * scale;
                for (int dy = 0; dy < scale; ++dy)
                    std::memset(&coverage[std::size_t(by + dy) * std::size_t(w) + std::size_t(bx)], 255, std::size_t(scale));
            }
    }
    // Adds back the corner taken off above: a box.left of -1 at scale 3 puts the mask at x - 3.
    // Its rows are packed, so w is also the stride.
    s.DrawAlphaMask(x + box.left * scale, y + box.top * scale, w, h, coverage.data(), w, c);
}
