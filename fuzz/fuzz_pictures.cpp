// Fuzzes reading picture files row by row into stretched copies (JPEG and PNG through their
// libraries with our EXIF reading, BMP and most GIFs through our codecs, the rest through the
// toolkit with our check of a GIF's end): any input is read or refused, never out of bounds;
// what is read gives every copy whole, opaque and of the size asked, and the sizes the header
// promised. A GIF read row by row is pixel for pixel the toolkit's whole decode of it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/toolkit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("picture", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) abort();
    for (bool oriented : {false, true}) {
        int w = 0, h = 0;
        if (PictureFileSize(path, w, h, oriented) != 0) continue;
        // Small copies keep every run fast; the readers still read every row.
        StretchedCopy small{3, 2, {}}, other{std::max(1, w % 97), std::max(1, h % 89), {}};
        int gotW = 0, gotH = 0;
        if (static_cast<int64_t>(w) * h > (int64_t{1} << 24)) continue;  // a huge claim is refused by the size rules first
        const bool gif = size >= 10 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
        // A GIF's screen may be far larger than the size reported, and the toolkit's reader
        // decodes all of it where ours hands the file over (a side of 0 it takes from the
        // picture, up to twice the largest).
        auto side = [](int v) { return int64_t{v ? v : 2 * 0xFFFF}; };
        const int64_t screen = gif ? side(data[6] | data[7] << 8) * side(data[8] | data[9] << 8) : 0;
        if (screen > (int64_t{1} << 24)) continue;
        if (LoadPictureStretched(path, oriented, {&small, &other}, gotW, gotH) != 0) {
            if (!small.picture->empty() || !other.picture->empty()) abort();
            continue;
        }
        if (gotW != w || gotH != h) abort();
        for (const StretchedCopy* c : {&small, &other}) {
            if (c->picture->width != c->width || c->picture->height != c->height) abort();
            if (c->picture->pixels.size() != static_cast<size_t>(c->width) * c->height) abort();
            for (uint32_t p : c->picture->pixels)
                if ((p >> 24) != 0xFF) abort();
        }
        if (gif && !oriented && static_cast<int64_t>(w) * h <= (int64_t{1} << 20) && screen <= (int64_t{1} << 20)) {
            Picture whole, again;
            if (LoadPictureWhole(path, whole) != 0 || LoadPictureWhole(path, again) != 0) abort();
            // Where the toolkit's reader reads memory it never set, two of its decodes differ: no
            // reference. A screen far larger than its picture decodes to more than the size reported.
            if (whole.pixels == again.pixels) {
                StretchedCopy same{whole.width, whole.height, {}};
                if (LoadPictureStretched(path, false, {&same}, gotW, gotH) != 0) abort();
                if (same.picture->pixels != whole.pixels) abort();
            }
        }
    }
    return 0;
}
