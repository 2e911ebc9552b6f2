// Picture files: loading (BMP through our codec, everything else through the toolkit's image
// readers), saving as 24-bit BMP, and reading a picture's size from its header alone.
// Failures are the game's run-time error numbers.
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

// The same, shared. A picture still held (by anyone) from an earlier shared load of the same
// file, unchanged since (the same file, size, modification and change times), is shared again
// instead of read and decoded again; the last such picture is remembered, not kept alive.
int LoadSharedPicture(const std::string& path, std::shared_ptr<const Picture>& out);

// The same for a whole picture file held in memory (a resource, for instance).
int DecodePicture(const std::string& bytes, Picture& out);

// Writes `p` as a 24-bit BMP file, replacing one of that name safely (WriteFileSafely: a
// failure leaves the old file whole). 0 or an error number (481 for an empty picture) and,
// when `fault` is given, its cause.
int SavePicture(const Picture& p, const std::string& path, FileFault* fault = nullptr);

// Reads only the headers: the size even of a picture too large to load. 0 or an error number.
int PictureFileSize(const std::string& path, int& width, int& height);

// Reads any image file through the toolkit's own readers, without our codec and without
// flattening alpha: pixels are 0xAARRGGBB, not premultiplied. For comparing with reference
// renderings in tests.
bool LoadPictureFile(const std::string& path, Picture& out);

// The same for a whole picture file held in memory: its headers only, never its pixels.
int PictureSizeFromBytes(const std::string& bytes, int& width, int& height);
