// The text faces built from their grids: accented letters composed, bold made, files named.
#include "tools/make-assets/textfont.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace assetgen {
namespace {

// Turns each design's character grids into a regular and a bold pixel face, and measures and draws
// text with them. BuildFace parses the grids, makes a glyph of each character, composes the
// accented letters from those glyphs and makes the face bold last. TextFaces does this for every
// design on its first call and keeps the result, which TextFace picks from. TextAdvance and
// DrawFaceText decode and look up characters the same way; the lookup is a binary search, so it
// depends on the ascending order in which BuildFace stores the glyphs.
struct Design {
    int cell, ascent, em, capHeight, xHeight;
    const char* (*grids)();
};

// No two rows may share a cell height, since TextFace tells the sizes apart by it alone. The
// descent is what the ascent leaves of the cell: 13 - 11 = 2 rows, 16 - 13 = 3, 20 - 16 = 4.
const Design kDesigns[] = {
    {13, 11, 11, 8, 6, TextFontGrids13},
    {16, 13, 13, 10, 7, TextFontGrids16},
    {20, 16, 16, 12, 9, TextFontGrids20},
};

// One parsed grid, a character's or a mark's. ParseGrids gives all its rows one width, so code
// that indexes columns by the first row's width stays inside the others.
struct Grid {
    int top = 0;
    std::vector<std::string> rows;
};

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> CodePoints(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = uint8_t(utf8[i]);
        const size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. So C3 B1 gives 3, then 3 << 6 | 0x31 = 0xF1.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool valid = i + n <= utf8.size();
        for (size_t k = 1; valid && k < n; ++k) {
            const unsigned char d = uint8_t(utf8[i + k]);
            valid = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(valid ? cp : c);
        // After a bad sequence only its first byte is consumed, so the bytes behind it are decoded
        // afresh and no letter after it is swallowed.
        i += valid ? n : 1;
    }
    return out;
}

std::map<std::string, Grid> ParseGrids(const std::string& text) {
    std::map<std::string, Grid> grids;
    Grid* current = nullptr;
    std::string name;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        if (line[0] == '@') {
            // The last blank parts name from row: "@A 3" has it at index 2, giving "A" and 3. An
            // index below 2 would mean an empty name.
            const size_t blank = line.rfind(' ');
            if (blank == std::string::npos || blank < 2) throw std::invalid_argument("bad glyph line: " + line);
            name = line.substr(1, blank - 1);
            current = &grids[name];
            current->top = std::stoi(line.substr(blank + 1));
            continue;
        }
        if (!current) throw std::invalid_argument("grid rows before a glyph line");
        if (line.find_first_not_of("#.") != std::string::npos ||
            (!current->rows.empty() && line.size() != current->rows[0].size()))
            throw std::invalid_argument("bad grid row for " + name + ": " + line);
        current->rows.push_back(line);
    }
    return grids;
}

const Grid& Find(const std::map<std::string, Grid>& grids, const std::string& name) {
    const auto it = grids.find(name);
    if (it == grids.end()) throw std::invalid_argument("no grid for " + name);
    return it->second;
}

PixelGlyph GlyphOf(const Grid& g, uint32_t codepoint, int cell) {
    // The full grid width, blank columns included, becomes the advance. A grid without rows makes
    // at() throw std::out_of_range.
    const int width = int(g.rows.at(0).size());
    // Keeps every row inside the mask: in a 13-pixel cell, 8 rows from top 3 fill rows 3 to 10.
    if (g.top < 0 || g.top + int(g.rows.size()) > cell) throw std::invalid_argument("a glyph leaves its cell");
    PixelGlyph glyph{codepoint, width, Mask(width, cell)};
    for (size_t r = 0; r < g.rows.size(); ++r)
        for (int c = 0; c < width; ++c)
            if (g.rows[r][size_t(c)] == '#') glyph.ink.Set(c, g.top + int(r));
    return glyph;
}

struct Composite {
    uint32_t codepoint, base;
    const char* mark;
};

// The accented letters of Latin-1 that are a letter and a mark (the dotless i takes the marks
// of i); the cedilla hangs under capitals as under small letters.
const std::vector<Composite>& Composites() {
    static const std::vector<Composite> list = [] {
        std::vector<Composite> l;
        const struct {
            uint32_t first;
            char base;
            // Slots a row leaves out are null and end it early; the A and a rows fill all six, so
            // the loop also needs its bound.
            const char* marks[6];
        } rows[] = {
            {0xC0, 'A', {"Grave", "Acute", "Circumflex", "Tilde", "Diaeresis", "Ring"}},
            {0xC8, 'E', {"Grave", "Acute", "Circumflex", "Diaeresis"}},
            {0xCC, 'I', {"Grave", "Acute", "Circumflex", "Diaeresis"}},
            {0xD2, 'O', {"Grave", "Acute", "Circumflex", "Tilde", "Diaeresis"}},
            {0xD9, 'U', {"Grave", "Acute", "Circumflex", "Diaeresis"}},
            {0xE0, 'a', {"grave", "acute", "circumflex", "tilde", "diaeresis", "ring"}},
            {0xE8, 'e', {"grave", "acute", "circumflex", "diaeresis"}},
            {0xEC, 'i', {"grave", "acute", "circumflex", "diaeresis"}},
            {0xF2, 'o', {"grave", "acute", "circumflex", "tilde", "diaeresis"}},
            {0xF9, 'u', {"grave", "acute", "circumflex", "diaeresis"}},
        };
        // The marks stand in code point order, so the index is the offset: 'A' with its third mark
        // is 0xC0 + 2 = 0xC2.
        for (const auto& r : rows)
            for (int k = 0; k < 6 && r.marks[k]; ++k)
                l.push_back({r.first + uint32_t(k), r.base == 'i' ? 0x131u : uint32_t(r.base), r.marks[k]});
        for (Composite c : {Composite{0xC7, 'C', "cedilla"}, {0xD1, 'N', "Tilde"}, {0xDD, 'Y', "Acute"},
                            {0xE7, 'c', "cedilla"}, {0xF1, 'n', "tilde"}, {0xFD, 'y', "acute"},
                            {0xFF, 'y', "diaeresis"}})
            l.push_back(c);
        return l;
    }();
    return list;
}

// The base with the mark centred over its ink (a diaeresis: two dots, at the ink's edges, a
// pixel in on wide letters, a pixel out on narrow ones); a mark reaching left of the cell
// moves the whole glyph right.
PixelGlyph Compose(const PixelGlyph& base, const std::string& markName, const Grid& mark, uint32_t codepoint) {
    int left = base.ink.Width(), right = -1;
    for (int y = 0; y < base.ink.Height(); ++y)
        for (int x = 0; x < base.ink.Width(); ++x)
            if (base.ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int markWidth = int(mark.rows.at(0).size());
    std::vector<int> at;
    if (markName == "diaeresis" || markName == "Diaeresis") {
        // With a dot one pixel wide, ink in columns 1 to 5 (w = 5) gets dots at 1 and 5; a single
        // stem in column 1 gets them at 0 and 2, with a gap between.
        const int w = right - left + 1, in = w <= 2 ? -1 : w <= 5 ? 0 : 1;
        at = {left + in, right - in - (markWidth - 1)};
    } else {
        // Ink in columns 1 to 5 and a mark 3 wide give 5, so the mark starts at column 2. When it
        // can't be centred exactly, the odd pixel goes right. Division truncates towards zero,
        // hence the separate negative case: a stem in column 1 under a mark 5 wide gives -1, which
        // must become -1 and not 0.
        const int twice = left + right + 2 - markWidth;  // halved, rounded down
        at = {twice >= 0 ? twice / 2 : -((1 - twice) / 2)};
    }
    const int shift = std::max(0, -*std::min_element(at.begin(), at.end()));
    // A mark wider than its letter widens the glyph too, keeping the blank column after the ink.
    const int advance = std::max(base.advance + shift, *std::max_element(at.begin(), at.end()) + shift + markWidth + 1);
    PixelGlyph g{codepoint, advance, Mask(advance, base.ink.Height())};
    for (int y = 0; y < base.ink.Height(); ++y)
        for (int x = 0; x < base.ink.Width(); ++x)
            if (base.ink(x, y)) g.ink.Set(x + shift, y);
    for (int x0 : at)
        for (size_t r = 0; r < mark.rows.size(); ++r)
            for (int c = 0; c < markWidth; ++c)
                if (mark.rows[r][size_t(c)] == '#') g.ink.Set(x0 + shift + c, mark.top + int(r));
    return g;
}

// Reads the old mask and writes a new one; doubling in place would smear ink along the row. The
// extra column holds the copy of the last one. A one-pixel gap closes: "#.#" becomes "####".
PixelGlyph Emboldened(const PixelGlyph& g) {
    PixelGlyph b{g.codepoint, g.advance + 1, Mask(g.ink.Width() + 1, g.ink.Height())};
    for (int y = 0; y < g.ink.Height(); ++y)
        for (int x = 0; x < g.ink.Width(); ++x)
            if (g.ink(x, y)) {
                b.ink.Set(x, y);
                b.ink.Set(x + 1, y);
            }
    return b;
}

PixelFace BuildFace(const Design& d, bool bold) {
    const std::map<std::string, Grid> grids = ParseGrids(d.grids());
    PixelFace face;
    face.family = "Teselora " + std::to_string(d.cell);
    face.bold = bold;
    face.pixelSize = d.em;
    face.ascent = d.ascent;
    face.descent = d.cell - d.ascent;
    face.capHeight = d.capHeight;
    face.xHeight = d.xHeight;
    face.notdef = GlyphOf(Find(grids, "notdef"), 0, d.cell);

    // Keyed by code point, so the glyphs come out ascending and distinct, as PixelFace requires.
    std::map<uint32_t, PixelGlyph> glyphs;
    for (const auto& [name, grid] : grids) {
        // Names of several characters other than "space" and "dotless-i", such as the marks and
        // "notdef", make no glyph here.
        const std::vector<uint32_t> cps = CodePoints(name);
        if (name == "space") glyphs[' '] = GlyphOf(grid, ' ', d.cell);
        else if (name == "dotless-i") glyphs[0x131] = GlyphOf(grid, 0x131, d.cell);
        else if (cps.size() == 1) glyphs[cps[0]] = GlyphOf(grid, cps[0], d.cell);
    }
    // Also ensures the plain letters the composites start from; a missing dotless i would make
    // at() below throw std::out_of_range.
    for (uint32_t c = 0x20; c < 0x7F; ++c)
        if (!glyphs.count(c)) throw std::invalid_argument("the design lacks " + std::string(1, char(c)));
    // A composite replaces any glyph its code point already has from a grid.
    for (const Composite& c : Composites())
        glyphs[c.codepoint] = Compose(glyphs.at(c.base), c.mark, Find(grids, c.mark), c.codepoint);
    // The no-break space is a space. (A soft hyphen is never drawn as a character: text
    // layout shows it as the hyphen where it breaks a line.)
    glyphs[0xA0] = glyphs.at(' ');
    // The copy still carries the space's code point, and GlyphFor searches by that field, not by
    // the map's key.
    glyphs[0xA0].codepoint = 0xA0;

    // Bold comes after composing, so marks are placed on the regular ink and sit alike in both
    // weights.
    for (auto& [cp, g] : glyphs) face.glyphs.push_back(bold ? Emboldened(g) : g);
    if (bold) face.notdef = Emboldened(face.notdef);
    return face;
}

}  // namespace

// The list lives until the program ends and isn't changed, so references into it can be kept. A
// faulty grid throws from the first call.
const std::vector<PixelFace>& TextFaces() {
    static const std::vector<PixelFace> faces = [] {
        std::vector<PixelFace> f;
        for (const Design& d : kDesigns)
            for (bool bold : {false, true}) f.push_back(BuildFace(d, bold));
        return f;
    }();
    return faces;
}

const PixelFace& TextFace(int cell, bool bold) {
    for (const PixelFace& f : TextFaces())
        if (f.ascent + f.descent == cell && f.bold == bold) return f;
    throw std::invalid_argument("no text face of " + std::to_string(cell) + " pixels");
}

std::string TextFontFile(const PixelFace& face) {
    return "fonts/teselora-" + std::to_string(face.ascent + face.descent) + (face.bold ? "-bold" : "") + ".ttf";
}

namespace {
// The end test must come first, as a code point above the last glyph has no element to compare.
const PixelGlyph& GlyphFor(const PixelFace& face, uint32_t cp) {
    const auto it = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), cp,
                                     [](const PixelGlyph& g, uint32_t c) { return g.codepoint < c; });
    return it != face.glyphs.end() && it->codepoint == cp ? *it : face.notdef;
}
}  // namespace

// Equals the distance DrawFaceText moves its pen. Line breaks get no special treatment: they count
// as characters the face lacks.
int TextAdvance(const PixelFace& face, const std::string& utf8) {
    int width = 0;
    for (uint32_t cp : CodePoints(utf8)) width += GlyphFor(face, cp).advance;
    return width;
}

void DrawFaceText(Image& img, const PixelFace& face, int x, int y, const std::string& utf8, uint32_t colour) {
    for (uint32_t cp : CodePoints(utf8)) {
        const PixelGlyph& g = GlyphFor(face, cp);
        for (int gy = 0; gy < g.ink.Height(); ++gy)
            for (int gx = 0; gx < g.ink.Width(); ++gx) {
                // Clipped pixel by pixel, so text may start or run outside the image; pixels
                // without ink keep what the image had.
                const int px = x + gx, py = y + gy;
                if (g.ink(gx, gy) && px >= 0 && py >= 0 && px < img.width && py < img.height) img.At(px, py) = colour;
            }
        x += g.advance;
    }
}

}  // namespace assetgen
