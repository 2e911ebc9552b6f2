// Small surfaces written and read as rows of characters, for the raster tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/raster.h"

namespace raster_test {

// Lets a test write a surface as strings and compare what was drawn in the same form. Paint and
// Rows share one table of characters, so its six colours survive the trip both ways. The other
// helpers answer what rows show badly: where a colour lies, whether a shape is connected, and
// whether the top byte of the pixels is intact.
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kNavy = RGB(0, 0, 0x80);
constexpr Color kSilver = RGB(0xC0, 0xC0, 0xC0);

// '.' white, '#' black, 'r' red, 'b' blue, 'n' navy, 's' silver; '?' for any other colour.
inline const std::map<char, Color>& Legend() {
    // The colours must stay distinct, or Rows could not tell which character to give back.
    static const std::map<char, Color> legend{{'.', kWhite}, {'#', kBlack}, {'r', kRed},
                                              {'b', kBlue},  {'n', kNavy},  {'s', kSilver}};
    return legend;
}

inline void Paint(Surface& s, const std::vector<std::string>& rows) {
    // The first row sets the width, so the others must be at least as long. No rows give a 0 x 0
    // surface.
    s.Resize(static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < s.Height(); ++y) {
        // Writes the pixels directly, without the drawing calls. A character outside the legend,
        // '?' included, makes at() throw.
        for (int x = 0; x < s.Width(); ++x) s.Bits()[y * s.Stride() + x] = PixelFromColor(Legend().at(rows[y][x]));
    }
}

inline std::vector<std::string> Rows(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) {
            const Color c = s.Point(x, y);
            char ch = '?';
            for (const auto& [k, v] : Legend()) {
                if (v == c) ch = k;
            }
            row += ch;
        }
        rows.push_back(row);
    }
    return rows;
}

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

inline PixelSet PixelsOf(const Surface& s, Color c) {
    PixelSet out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.Point(x, y) == c) out.insert({x, y});
        }
    }
    return out;
}

// Number of 8-connected pieces of the set.
inline int EightConnectedParts(const PixelSet& pixels) {
    // Holds the pixels not yet reached; each round takes one and floods its whole piece out of the
    // set. {(0,0), (1,1), (5,5)} gives 2, as a diagonal touch connects.
    PixelSet left = pixels;
    int parts = 0;
    while (!left.empty()) {
        ++parts;
        std::vector<std::pair<int, int>> todo{*left.begin()};
        left.erase(left.begin());
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    auto it = left.find({x + dx, y + dy});
                    if (it != left.end()) {
                        todo.push_back(*it);
                        // Erased when queued, not when visited, so no pixel is queued twice. The
                        // copy above must come first, because erasing invalidates the iterator.
                        left.erase(it);
                    }
                }
            }
        }
    }
    return parts;
}

inline bool AllOpaque(const Surface& s) {
    // Reads the pixels as one run, which needs rows without gaps between them. An empty surface
    // counts as opaque.
    for (int i = 0; i < s.Width() * s.Height(); ++i) {
        if ((s.Bits()[i] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace raster_test
