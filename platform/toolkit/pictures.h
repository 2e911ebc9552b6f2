// Picture files: loading (BMP through our codec, JPEG and PNG row by row through the libraries
// the toolkit reads them with, everything else through the toolkit's image readers), saving as
// 24-bit BMP, and reading a picture's size from its header alone. Failures are the game's
// run-time error numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/system/errors.h"

// Besides the file errors: 7 for a picture larger than we decode, 481 for one we cannot.

// Loads the picture file at `path` into `out` and answers 0, or an error number with `out`
// left empty. The format is decided by the contents, not the name. Pixels are opaque: an
// alpha channel is dropped and the colours kept as stored. An empty path gives the empty
// picture and 0.
int LoadPicture(const std::string& path, Picture& out);
inline Picture LoadPicture() { return Picture{}; }

// The same, shared, and turned as its EXIF orientation says when `oriented`. A picture still
// held (by anyone) from an earlier shared load of the same file, unchanged since (the same
// file, size, modification and change times), is shared again instead of read and decoded
// again; the last such picture is remembered, not kept alive. A copy at the picture's own size
// made by LoadPictureStretched counts as a shared load.
int LoadSharedPicture(const std::string& path, std::shared_ptr<const Picture>& out, bool oriented = false);
// That picture, when it is still held and its file unchanged; null otherwise.
std::shared_ptr<const Picture> SharedPictureStillHeld(const std::string& path, bool oriented);

// The same for a whole picture file held in memory (a resource, for instance).
int DecodePicture(const std::string& bytes, Picture& out);

// Writes `p` as a 24-bit BMP file, replacing one of that name safely (WriteFileSafely: a
// failure leaves the old file whole). 0 or an error number (481 for an empty picture) and,
// when `fault` is given, its cause.
int SavePicture(const Picture& p, const std::string& path, FileFault* fault = nullptr);

// Reads only the headers: the size even of a picture too large to load. 0 or an error number.
// With `oriented`, the size once the picture is turned as its EXIF orientation says (JPEG).
int PictureFileSize(const std::string& path, int& width, int& height, bool oriented = false);

// The whole picture stretched to width x height, nearest neighbour: pixel i of a side of n
// takes the source pixel under its centre, (2i + 1) * source side / 2n, exactly as a stretch
// of the whole loaded picture onto a surface of that size does.
struct StretchedCopy {
    int width = 0, height = 0;
    std::shared_ptr<const Picture> picture;  // made by the load (empty when it fails)
};

// Loads the picture file at `path` into each of the copies at once, turned first as its EXIF
// orientation says when `oriented` (JPEG; other formats have none). The file is read row by
// row (BMP, RLE from the file in memory; JPEG; PNG, interlaced too, pass by pass) and only the
// rows and columns the copies take are kept; other formats (GIF) are decoded whole first. A
// progressive JPEG costs libjpeg's buffer of its coefficients, two bytes a sample, besides.
// `width` x `height` is the size of the (turned) picture. A picture whose file ends while its
// pixels are still wanted is invalid (481); an RLE stream keeps its own rule (bmp.h). 0 or an
// error number, the copies left empty then.
int LoadPictureStretched(const std::string& path, bool oriented, const std::vector<StretchedCopy*>& copies,
                         int& width, int& height);

// The whole picture as the toolkit's readers decode it in one piece (BMP through our codec),
// the pixels that the row-by-row reading is held to.
int LoadPictureWhole(const std::string& path, Picture& out);

// Reads any image file through the toolkit's own readers, without our codec and without
// flattening alpha: pixels are 0xAARRGGBB, not premultiplied. For comparing with reference
// renderings in tests.
bool LoadPictureFile(const std::string& path, Picture& out);

// The same for a whole picture file held in memory: its headers only, never its pixels.
int PictureSizeFromBytes(const std::string& bytes, int& width, int& height);
