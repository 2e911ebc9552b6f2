// The TrueType writer: outlines traced from pixels, and the tables FreeType and fontconfig
// need (cmap, glyf, head, hhea, hmtx, loca, maxp, name, OS/2, post, prep).
#include "tools/make-assets/truetype.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace assetgen {
namespace {

void Put8(Bytes& b, uint32_t v) { b.push_back(uint8_t(v)); }
void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
void PutS16(Bytes& b, int v) { Put16(b, uint32_t(uint16_t(int16_t(v)))); }
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v >> 16);
    Put16(b, v & 0xFFFF);
}
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
void Pad4(Bytes& b) {
    while (b.size() % 4) b.push_back(0);
}

// The binary-search fields of a list of `n` entries of `size` bytes: the largest power of two
// not above n times the size, its logarithm, and the rest of the list's size.
void PutSearchFields(Bytes& b, uint32_t n, uint32_t size) {
    uint32_t power = 1, log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    Put16(b, power * size);
    Put16(b, log);
    Put16(b, (n - power) * size);
}

uint32_t Checksum(const Bytes& b) {
    uint32_t sum = 0;
    for (size_t i = 0; i < b.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < b.size() ? b[i + k] : 0);
        sum += word;
    }
    return sum;
}

// ---- Outlines

struct Edge {
    PointI from, to;
};

PointI Direction(const Edge& e) { return {e.to.x - e.from.x, e.to.y - e.from.y}; }
PointI LeftOf(PointI d) { return {d.y, -d.x}; }  // on screen, y down

// The edge among `candidates` to take after one heading `d`: the leftmost turn first, so that
// pixels touching only at a corner get outlines of their own.
int NextEdge(const std::vector<Edge>& edges, const std::vector<int>& candidates, PointI d) {
    const PointI left = LeftOf(d), right = {-left.x, -left.y};
    for (PointI want : {left, d, right})
        for (int i : candidates)
            if (Direction(edges[size_t(i)]) == want) return i;
    return candidates.front();
}

// ---- Glyph data

struct Bounds {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;
    void Add(int x, int y) {
        if (empty) {
            xMin = xMax = x;
            yMin = yMax = y;
            empty = false;
        }
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
};

struct EncodedGlyph {
    Bytes data;  // empty for a glyph without ink
    Bounds box;
    int points = 0;
    int contours = 0;
};

// A coordinate delta into its flag bits and bytes: nothing when it is zero, one byte and a
// sign bit when it is small, two bytes otherwise.
void PutDelta(int delta, uint8_t shortBit, uint8_t sameOrPositiveBit, uint8_t& flag, Bytes& out) {
    if (delta == 0) {
        flag |= sameOrPositiveBit;
    } else if (delta >= -255 && delta <= 255) {
        flag |= shortBit;
        if (delta > 0) flag |= sameOrPositiveBit;
        Put8(out, uint32_t(delta < 0 ? -delta : delta));
    } else {
        PutS16(out, delta);
    }
}

EncodedGlyph EncodeGlyph(const PixelGlyph& g, int ascent) {
    EncodedGlyph out;
    const std::vector<std::vector<PointI>> outlines = TraceOutlines(g.ink);
    if (outlines.empty()) return out;

    std::vector<PointI> points;
    Bytes endPoints;
    for (const auto& contour : outlines) {
        for (PointI p : contour) {
            const PointI f{p.x * kUnitsPerPixel, (ascent - p.y) * kUnitsPerPixel};
            points.push_back(f);
            out.box.Add(f.x, f.y);
        }
        Put16(endPoints, uint32_t(points.size() - 1));
    }
    out.points = int(points.size());
    out.contours = int(outlines.size());

    Bytes flags, xs, ys;
    PointI last{0, 0};
    for (PointI p : points) {
        uint8_t flag = 0x01;  // on the curve: every point is a corner
        PutDelta(p.x - last.x, 0x02, 0x10, flag, xs);
        PutDelta(p.y - last.y, 0x04, 0x20, flag, ys);
        flags.push_back(flag);
        last = p;
    }
    Bytes& d = out.data;
    PutS16(d, out.contours);
    PutS16(d, out.box.xMin);
    PutS16(d, out.box.yMin);
    PutS16(d, out.box.xMax);
    PutS16(d, out.box.yMax);
    d.insert(d.end(), endPoints.begin(), endPoints.end());
    Put16(d, 0);  // no instructions
    d.insert(d.end(), flags.begin(), flags.end());
    d.insert(d.end(), xs.begin(), xs.end());
    d.insert(d.end(), ys.begin(), ys.end());
    Pad4(d);
    return out;
}

// ---- Tables

struct Table {
    const char* tag;
    Bytes data;
};

// The names as Macintosh Roman and as Windows Unicode records; our names are plain ASCII.
Bytes NameTable(const PixelFace& face) {
    const std::string style = face.bold ? "Bold" : "Regular";
    std::string postscript;
    for (char c : face.family + "-" + style)
        if (c != ' ') postscript += c;
    const std::vector<std::pair<int, std::string>> names = {
        {0, "Drawn for Teselora, pixel by pixel"},
        {1, face.family},
        {2, style},
        {3, face.family + " " + style},
        {4, face.bold ? face.family + " Bold" : face.family},
        {5, "Version 1.0"},
        {6, postscript},
    };
    Bytes strings, records;
    auto add = [&](int platform, int encoding, int language, int id, const Bytes& text) {
        Put16(records, uint32_t(platform));
        Put16(records, uint32_t(encoding));
        Put16(records, uint32_t(language));
        Put16(records, uint32_t(id));
        Put16(records, uint32_t(text.size()));
        Put16(records, uint32_t(strings.size()));
        strings.insert(strings.end(), text.begin(), text.end());
    };
    for (const auto& [id, text] : names) add(1, 0, 0, id, Bytes(text.begin(), text.end()));
    for (const auto& [id, text] : names) {
        Bytes utf16;
        for (char c : text) Put16(utf16, uint8_t(c));
        add(3, 1, 0x0409, id, utf16);
    }
    Bytes t;
    const uint32_t count = uint32_t(2 * names.size());
    Put16(t, 0);
    Put16(t, count);
    Put16(t, 6 + 12 * count);
    t.insert(t.end(), records.begin(), records.end());
    t.insert(t.end(), strings.begin(), strings.end());
    return t;
}

// Format 4, one segment for each run of consecutive code points (their glyphs are consecutive
// too), and the closing segment at U+FFFF.
Bytes CmapTable(const PixelFace& face) {
    struct Segment {
        uint32_t start, end;
        int firstGlyph;
    };
    std::vector<Segment> segments;
    for (size_t i = 0; i < face.glyphs.size(); ++i) {
        const uint32_t c = face.glyphs[i].codepoint;
        if (!segments.empty() && segments.back().end + 1 == c)
            segments.back().end = c;
        else
            segments.push_back({c, c, int(i) + 1});
    }
    segments.push_back({0xFFFF, 0xFFFF, 0});
    const uint32_t n = uint32_t(segments.size());
    Bytes sub;
    Put16(sub, 4);
    Put16(sub, 16 + 8 * n);
    Put16(sub, 0);
    Put16(sub, 2 * n);
    PutSearchFields(sub, n, 2);
    for (const Segment& s : segments) Put16(sub, s.end);
    Put16(sub, 0);
    for (const Segment& s : segments) Put16(sub, s.start);
    for (const Segment& s : segments) Put16(sub, s.end == 0xFFFF ? 1 : uint32_t(s.firstGlyph - int(s.start)) & 0xFFFF);
    for (size_t i = 0; i < segments.size(); ++i) Put16(sub, 0);

    Bytes t;
    Put16(t, 0);
    Put16(t, 2);
    for (auto [platform, encoding] : {std::pair{0, 3}, {3, 1}}) {  // Unicode BMP, Windows Unicode BMP
        Put16(t, uint32_t(platform));
        Put16(t, uint32_t(encoding));
        Put32(t, 4 + 2 * 8);
    }
    t.insert(t.end(), sub.begin(), sub.end());
    return t;
}

Bytes Assemble(std::vector<Table> tables) {
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) {
        return std::string(a.tag, 4) < std::string(b.tag, 4);
    });
    const uint32_t n = uint32_t(tables.size());
    Bytes file;
    Put32(file, 0x00010000);
    Put16(file, n);
    PutSearchFields(file, n, 16);
    uint32_t offset = 12 + 16 * n;
    size_t headAt = 0;
    for (const Table& t : tables) {
        PutTag(file, t.tag);
        Put32(file, Checksum(t.data));
        Put32(file, offset);
        Put32(file, uint32_t(t.data.size()));
        if (std::string(t.tag, 4) == "head") headAt = offset;
        offset += uint32_t((t.data.size() + 3) / 4 * 4);
    }
    for (const Table& t : tables) {
        file.insert(file.end(), t.data.begin(), t.data.end());
        Pad4(file);
    }
    // The whole file sums to the magic number once the adjustment is in.
    const uint32_t adjustment = 0xB1B0AFBAu - Checksum(file);
    for (int k = 0; k < 4; ++k) file[headAt + 8 + size_t(k)] = uint8_t(adjustment >> (24 - 8 * k));
    return file;
}

}  // namespace

std::vector<std::vector<PointI>> TraceOutlines(const Mask& ink) {
    // Every pixel side between ink and no ink, walked with the ink on the left.
    std::vector<Edge> edges;
    for (int y = 0; y < ink.Height(); ++y)
        for (int x = 0; x < ink.Width(); ++x) {
            if (!ink(x, y)) continue;
            if (!ink(x, y - 1)) edges.push_back({{x + 1, y}, {x, y}});
            if (!ink(x - 1, y)) edges.push_back({{x, y}, {x, y + 1}});
            if (!ink(x, y + 1)) edges.push_back({{x, y + 1}, {x + 1, y + 1}});
            if (!ink(x + 1, y)) edges.push_back({{x + 1, y + 1}, {x + 1, y}});
        }
    std::map<std::pair<int, int>, std::vector<int>> leaving;
    for (size_t i = 0; i < edges.size(); ++i) leaving[{edges[i].from.x, edges[i].from.y}].push_back(int(i));

    std::vector<bool> used(edges.size(), false);
    std::vector<std::vector<PointI>> outlines;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        std::vector<PointI> loop;
        int e = int(first);
        while (true) {
            used[size_t(e)] = true;
            loop.push_back(edges[size_t(e)].from);
            const PointI at = edges[size_t(e)].to;
            if (at == edges[first].from) break;
            std::vector<int> candidates;
            for (int i : leaving[{at.x, at.y}])
                if (!used[size_t(i)]) candidates.push_back(i);
            if (candidates.empty()) throw std::logic_error("an outline does not close");
            e = NextEdge(edges, candidates, Direction(edges[size_t(e)]));
        }
        // Corners only.
        std::vector<PointI> corners;
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const PointI prev = loop[(i + n - 1) % n], p = loop[i], next = loop[(i + 1) % n];
            if (PointI{p.x - prev.x, p.y - prev.y} != PointI{next.x - p.x, next.y - p.y}) corners.push_back(p);
        }
        outlines.push_back(corners);
    }
    return outlines;
}

Bytes EncodeTrueType(const PixelFace& face) {
    const int U = kUnitsPerPixel;
    std::vector<const PixelGlyph*> glyphs{&face.notdef};
    for (const PixelGlyph& g : face.glyphs) glyphs.push_back(&g);
    const uint32_t count = uint32_t(glyphs.size());

    Bytes glyf, loca, hmtx;
    Bounds all;
    int maxPoints = 0, maxContours = 0, maxAdvance = 0, minLsb = 0x7FFF, minRsb = 0x7FFF, maxExtent = 0;
    long advanceSum = 0;
    for (const PixelGlyph* g : glyphs) {
        const EncodedGlyph e = EncodeGlyph(*g, face.ascent);
        const int advance = g->advance * U;
        Put32(loca, uint32_t(glyf.size()));
        glyf.insert(glyf.end(), e.data.begin(), e.data.end());
        Put16(hmtx, uint32_t(advance));
        PutS16(hmtx, e.box.empty ? 0 : e.box.xMin);
        maxAdvance = std::max(maxAdvance, advance);
        advanceSum += advance;
        if (e.box.empty) continue;
        all.Add(e.box.xMin, e.box.yMin);
        all.Add(e.box.xMax, e.box.yMax);
        maxPoints = std::max(maxPoints, e.points);
        maxContours = std::max(maxContours, e.contours);
        minLsb = std::min(minLsb, e.box.xMin);
        minRsb = std::min(minRsb, advance - e.box.xMax);
        maxExtent = std::max(maxExtent, e.box.xMax);
    }
    Put32(loca, uint32_t(glyf.size()));
    const int ascent = face.ascent * U, descent = face.descent * U, em = face.pixelSize * U;

    Bytes head;
    Put32(head, 0x00010000);
    Put32(head, 0x00010000);  // revision 1.0
    Put32(head, 0);           // checksum adjustment, set once the file is whole
    Put32(head, 0x5F0F3CF5);
    Put16(head, 0x0009);  // baseline at y = 0, whole pixels per em
    Put16(head, uint32_t(em));
    Put32(head, 0);  // created and modified: none, so the bytes never change
    Put32(head, 0);
    Put32(head, 0);
    Put32(head, 0);
    PutS16(head, all.xMin);
    PutS16(head, all.yMin);
    PutS16(head, all.xMax);
    PutS16(head, all.yMax);
    Put16(head, face.bold ? 1 : 0);
    Put16(head, uint32_t(face.pixelSize));  // smallest readable size
    PutS16(head, 2);
    PutS16(head, 1);  // long offsets in loca
    PutS16(head, 0);

    Bytes hhea;
    Put32(hhea, 0x00010000);
    PutS16(hhea, ascent);
    PutS16(hhea, -descent);
    PutS16(hhea, 0);  // no gap between lines: the cell is the line
    Put16(hhea, uint32_t(maxAdvance));
    PutS16(hhea, minLsb);
    PutS16(hhea, minRsb);
    PutS16(hhea, maxExtent);
    PutS16(hhea, 1);  // upright caret
    PutS16(hhea, 0);
    PutS16(hhea, 0);
    for (int i = 0; i < 4; ++i) PutS16(hhea, 0);
    PutS16(hhea, 0);
    Put16(hhea, count);

    Bytes maxp;
    Put32(maxp, 0x00010000);
    Put16(maxp, count);
    Put16(maxp, uint32_t(maxPoints));
    Put16(maxp, uint32_t(maxContours));
    Put16(maxp, 0);
    Put16(maxp, 0);
    Put16(maxp, 2);  // zones
    for (int i = 0; i < 8; ++i) Put16(maxp, 0);  // no twilight points, storage, functions, stack or instructions

    uint32_t first = 0xFFFF, last = 0;
    for (const PixelGlyph& g : face.glyphs) {
        first = std::min(first, g.codepoint);
        last = std::max(last, g.codepoint);
    }
    Bytes os2;
    Put16(os2, 4);
    PutS16(os2, int(advanceSum / long(count)));
    Put16(os2, face.bold ? 700 : 400);
    Put16(os2, 5);  // medium width
    Put16(os2, 0);  // installable
    for (int v : {em * 2 / 3, em * 2 / 3, 0, descent, em * 2 / 3, em * 2 / 3, 0, face.capHeight * U / 2})
        PutS16(os2, v);  // subscript and superscript sizes and offsets
    PutS16(os2, U);                       // strikeout size
    PutS16(os2, face.xHeight * U / 2);    // and position
    PutS16(os2, 0);                       // no family class
    for (int v : {2, 11, face.bold ? 8 : 6, 3, 0, 0, 0, 0, 0, 0}) Put8(os2, uint32_t(v));  // sans text face
    Put32(os2, 0x3);  // Basic Latin, Latin-1 Supplement
    Put32(os2, 0);
    Put32(os2, 0);
    Put32(os2, 0);
    PutTag(os2, "TSLR");
    Put16(os2, (face.bold ? 0x20u : 0x40u) | 0x80u);  // bold or regular; the typographic metrics hold
    Put16(os2, first);
    Put16(os2, last);
    PutS16(os2, ascent);
    PutS16(os2, -descent);
    PutS16(os2, 0);
    Put16(os2, uint32_t(ascent));
    Put16(os2, uint32_t(descent));
    Put32(os2, 1);  // Latin 1 code page
    Put32(os2, 0);
    PutS16(os2, face.xHeight * U);
    PutS16(os2, face.capHeight * U);
    Put16(os2, 0);
    Put16(os2, ' ');
    Put16(os2, 0);

    Bytes post;
    Put32(post, 0x00030000);  // no glyph names
    Put32(post, 0);
    PutS16(post, -U);
    PutS16(post, U);
    for (int i = 0; i < 5; ++i) Put32(post, 0);

    // A control program of one harmless instruction (set the vectors to the y axis): a font
    // without any is handed to FreeType's auto-hinter, which would be free to move our edges.
    const Bytes prep{0x00};

    return Assemble({{"OS/2", os2},
                     {"cmap", CmapTable(face)},
                     {"glyf", glyf},
                     {"head", head},
                     {"hhea", hhea},
                     {"hmtx", hmtx},
                     {"loca", loca},
                     {"maxp", maxp},
                     {"name", NameTable(face)},
                     {"post", post},
                     {"prep", prep}});
}

}  // namespace assetgen
