// Reading a picture file row by row into stretched copies of it: only the rows and columns
// that the copies take are kept, so a picture far larger than its copies never lies whole in
// memory. Internal to the toolkit's picture files (pictures.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/toolkit/pictures.h"

// How the picture's EXIF orientation (1 to 8) turns it: the oriented picture's pixel (x, y) is
// the stored one at (flipX ? W - 1 - u : u, flipY ? H - 1 - v : v), where (u, v) is (x, y), or
// (y, x) when `transposed`. W x H is the stored size.
struct Orientation {
    bool transposed = false, flipX = false, flipY = false;
    static Orientation FromExif(int tag);
};

// One copy being filled: the whole picture stretched to width x height (StretchedCopy).
struct RowCopy {
    int width = 0, height = 0;
    Picture picture;
};

// The copies being filled from a picture of the stored size W x H, seen through an orientation.
class RowPicker {
public:
    RowPicker(int storedWidth, int storedHeight, Orientation o, const std::vector<RowCopy*>& copies);
    bool Wants(int row) const { return row >= 0 && row < height_ && wanted_[static_cast<size_t>(row)]; }
    // Stored row `row`: pixel at stored column c is pixels[(c - x0) / dx] for the columns with
    // c >= x0 and (c - x0) a multiple of dx (the columns of one interlacing pass); the others
    // are left as they are.
    void Take(int row, const uint32_t* pixels, int x0 = 0, int dx = 1);

private:
    struct Copy {
        Picture* out;
        Orientation o;
        std::vector<int> lineStart;  // lines of the copy that take stored row r: lines[lineStart[r] .. lineStart[r + 1])
        std::vector<int> lines;      // rows of the copy, or its columns when transposed
        std::vector<int> along;      // stored column of each pixel along such a line
    };
    int height_;
    std::vector<Copy> copies_;
    std::vector<bool> wanted_;
};

// Where a picture's rows come from.
enum class RowFormat { Unknown, Jpeg, Png };
RowFormat RowFormatOf(const uint8_t* head, size_t size);

// The header of a JPEG or PNG stream: its stored size and, for JPEG, the EXIF orientation tag
// (1 when there is none). 0 or an error number.
int ReadRowHeader(FILE* file, RowFormat format, int& width, int& height, int& orientation);

// Decodes the stream into the picker's copies, row by row, the orientation already given to
// the picker. A stream that ends before its last row is an invalid picture (481), as is one
// whose pixels cannot be decoded. 0 or an error number.
int DecodeRows(FILE* file, RowFormat format, RowPicker& picker);

// The first picture of a GIF, row by row, when the file is one whose pixels this reader gives
// exactly as the toolkit's reader gives them: GIF87a or GIF89a, a first picture inside its
// screen (covering it, or with nothing to fill the rest from a table of its own), interlaced
// only from 5 rows, LZW code sizes 2 to 8, a stream that stays within its table and, when
// interlaced, reaches every row. Otherwise kGifWhole: the caller decodes it whole. A file that
// ends before the first picture's data does is an invalid picture (481); a side above maxSide
// is out of memory. The size given is the one the toolkit's reader reports, which for a screen
// far larger than its first picture is that picture's extent, while the copies are of the
// whole screen, as that reader decodes it.
constexpr int kGifWhole = -1;
int DecodeGifRows(FILE* file, const std::vector<RowCopy*>& copies, int maxSide, int& width, int& height);
