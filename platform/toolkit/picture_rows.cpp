// JPEG through libjpeg and PNG through libpng, row by row, with the settings and conversions
// that give the very pixels of the toolkit's own readers: libjpeg's defaults (accurate integer
// DCT, fancy upsampling), Adobe CMYK scaled by its black, PNG colours as stored with the alpha
// dropped and 16-bit samples rounded to 8 bits. Interlaced PNG is read pass by pass: each
// pixel belongs to one pass, so the copies take it from the row of its pass. GIF through our
// own LZW decoder, which holds its table and one row: the colours, the screen around a smaller
// first picture and the rows its data reaches are those of the toolkit's reader.
#include "platform/toolkit/picture_rows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "platform/system/errors.h"
#include "platform/toolkit/jpeg_backing.h"

Orientation Orientation::FromExif(int tag) {
    switch (tag) {
        case 2: return {false, true, false};
        case 3: return {false, true, true};
        case 4: return {false, false, true};
        case 5: return {true, false, false};
        case 6: return {true, false, true};
        case 7: return {true, true, true};
        case 8: return {true, true, false};
        default: return {};
    }
}

RowPicker::RowPicker(int storedWidth, int storedHeight, Orientation o, const std::vector<RowCopy*>& copies)
    : height_(storedHeight), wanted_(static_cast<size_t>(std::max(storedHeight, 0)), false) {
    auto sample = [](int64_t i, int64_t n, int64_t sn) { return static_cast<int>((2 * i + 1) * sn / (2 * n)); };
    const int orientedW = o.transposed ? storedHeight : storedWidth;
    const int orientedH = o.transposed ? storedWidth : storedHeight;
    for (RowCopy* c : copies) {
        c->picture = Picture{};
        if (c->width <= 0 || c->height <= 0 || storedWidth <= 0 || storedHeight <= 0) continue;
        c->picture.width = c->width;
        c->picture.height = c->height;
        c->picture.pixels.assign(static_cast<size_t>(c->width) * c->height, 0xFF000000u);
        Copy k{&c->picture, o, {}, {}, {}};
        // Along a line of the copy (a row, or a column when transposed) the oriented picture's
        // coordinate that runs along the stored rows; across lines the one that picks the row.
        const int alongN = o.transposed ? c->height : c->width;
        const int acrossN = o.transposed ? c->width : c->height;
        const int alongSide = o.transposed ? orientedH : orientedW;
        const int acrossSide = o.transposed ? orientedW : orientedH;
        k.along.resize(static_cast<size_t>(alongN));
        for (int i = 0; i < alongN; ++i) {
            const int u = sample(i, alongN, alongSide);
            k.along[static_cast<size_t>(i)] = o.flipX ? storedWidth - 1 - u : u;
        }
        std::vector<int> rowOf(static_cast<size_t>(acrossN));
        std::vector<int> count(static_cast<size_t>(storedHeight) + 1, 0);
        for (int j = 0; j < acrossN; ++j) {
            const int v = sample(j, acrossN, acrossSide);
            const int r = o.flipY ? storedHeight - 1 - v : v;
            rowOf[static_cast<size_t>(j)] = r;
            ++count[static_cast<size_t>(r) + 1];
            wanted_[static_cast<size_t>(r)] = true;
        }
        k.lineStart.assign(static_cast<size_t>(storedHeight) + 1, 0);
        for (int r = 0; r < storedHeight; ++r)
            k.lineStart[static_cast<size_t>(r) + 1] = k.lineStart[static_cast<size_t>(r)] + count[static_cast<size_t>(r) + 1];
        k.lines.resize(static_cast<size_t>(acrossN));
        std::vector<int> fill(k.lineStart.begin(), k.lineStart.end() - 1);
        for (int j = 0; j < acrossN; ++j) k.lines[static_cast<size_t>(fill[static_cast<size_t>(rowOf[static_cast<size_t>(j)])]++)] = j;
        copies_.push_back(std::move(k));
    }
}

void RowPicker::Take(int row, const uint32_t* pixels, int x0, int dx) {
    if (!Wants(row)) return;
    for (Copy& k : copies_) {
        const int from = k.lineStart[static_cast<size_t>(row)], to = k.lineStart[static_cast<size_t>(row) + 1];
        const int w = k.out->width;
        uint32_t* out = k.out->pixels.data();
        for (int n = from; n < to; ++n) {
            const int line = k.lines[static_cast<size_t>(n)];
            const size_t count = k.along.size();
            // Pixel i of the line lies at `first + i * step` in the copy.
            uint32_t* first = k.o.transposed ? out + line : out + static_cast<size_t>(line) * w;
            const size_t step = k.o.transposed ? static_cast<size_t>(w) : 1;
            if (dx == 1 && x0 == 0) {
                for (size_t i = 0; i < count; ++i) first[i * step] = pixels[k.along[i]];
            } else {
                for (size_t i = 0; i < count; ++i) {
                    const int c = k.along[i] - x0;
                    if (c >= 0 && c % dx == 0) first[i * step] = pixels[c / dx];
                }
            }
        }
    }
}

RowFormat RowFormatOf(const uint8_t* head, size_t size) {
    if (size >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return RowFormat::Jpeg;
    if (size >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return RowFormat::Png;
    return RowFormat::Unknown;
}

namespace {

// ---- JPEG

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool ended = false;    // the file ended before the end marker
    bool starved = false;  // the decoder wanted data that was not there
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// Warnings are let pass, as the toolkit's reader lets them, except a file that ends while the
// decoder still wants its data: the rows after that point would be made up (grey). A file that
// lacks only its end marker keeps every pixel and is taken.
void JpegMessage(j_common_ptr info, int level) {
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    if (level >= 0) return;
    if (e->manager.msg_code == JWRN_JPEG_EOF) e->ended = true;
    if (e->manager.msg_code == JWRN_HIT_MARKER) e->starved = true;
    if (e->ended && e->starved) std::longjmp(e->jump, 1);
}

void JpegSilent(j_common_ptr) {}

// The orientation tag of the first IFD of an EXIF segment; 1 when it has none.
int ExifOrientation(const uint8_t* d, size_t size) {
    if (size < 14 || std::memcmp(d, "Exif\0\0", 6) != 0) return 1;
    d += 6;
    size -= 6;
    bool little;
    if (d[0] == 'I' && d[1] == 'I')
        little = true;
    else if (d[0] == 'M' && d[1] == 'M')
        little = false;
    else
        return 1;
    auto rd16 = [&](size_t at) -> uint32_t {
        if (at + 2 > size) return 0;
        return little ? (d[at] | (d[at + 1] << 8)) : ((d[at] << 8) | d[at + 1]);
    };
    auto rd32 = [&](size_t at) -> uint32_t {
        if (at + 4 > size) return 0;
        return little ? (d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24))
                      : ((static_cast<uint32_t>(d[at]) << 24) | (d[at + 1] << 16) | (d[at + 2] << 8) | d[at + 3]);
    };
    if (rd16(2) != 42) return 1;
    const size_t ifd = rd32(4);
    const uint32_t entries = rd16(ifd);
    for (uint32_t k = 0; k < entries; ++k) {
        const size_t e = ifd + 2 + 12 * static_cast<size_t>(k);
        if (e + 12 > size) break;
        if (rd16(e) == 0x0112 && rd16(e + 2) == 3) {
            const uint32_t v = rd16(e + 8);
            return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
        }
    }
    return 1;
}

// A decompressor on `file` with our error handling; its header read. Answers false on an error
// (after which the caller destroys it).
struct Jpeg {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    Jpeg() {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = JpegFail;
        errors.manager.emit_message = JpegMessage;
        errors.manager.output_message = JpegSilent;
        jpeg_create_decompress(&info);
    }
    ~Jpeg() { jpeg_destroy_decompress(&info); }
};

int JpegOrientation(jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1) return ExifOrientation(m->data, m->data_length);
    return 1;
}

// ---- PNG

struct PngErrors {
    std::jmp_buf jump;
};

void PngFail(png_structp png, png_const_charp) {
    std::longjmp(static_cast<PngErrors*>(png_get_error_ptr(png))->jump, 1);
}
void PngWarn(png_structp, png_const_charp) {}

struct Png {
    PngErrors errors{};
    png_structp png = nullptr;
    png_infop info = nullptr;
    Png() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, PngFail, PngWarn);
        if (png) info = png_create_info_struct(png);
    }
    ~Png() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// 16-bit samples to 8 bits as the toolkit rounds them: to the nearest of v / 257.
inline uint32_t Down16(uint32_t v) { return (v * 255 + 32895) >> 16; }

}  // namespace

int ReadRowHeader(FILE* file, RowFormat format, int& width, int& height, int& orientation) {
    orientation = 1;
    if (format == RowFormat::Jpeg) {
        Jpeg j;
        if (setjmp(j.errors.jump)) return ERR_INVALID_PICTURE;
        jpeg_stdio_src(&j.info, file);
        jpeg_save_markers(&j.info, JPEG_APP0 + 1, 0xFFFF);
        jpeg_read_header(&j.info, TRUE);
        width = static_cast<int>(j.info.image_width);
        height = static_cast<int>(j.info.image_height);
        orientation = JpegOrientation(j.info);
        return 0;
    }
    if (format == RowFormat::Png) {
        Png p;
        if (!p.info) return ERR_OUT_OF_MEMORY;
        if (setjmp(p.errors.jump)) return ERR_INVALID_PICTURE;
        png_set_user_limits(p.png, 0x7fffffff, 0x7fffffff);
        png_init_io(p.png, file);
        png_read_info(p.png, p.info);
        width = static_cast<int>(png_get_image_width(p.png, p.info));
        height = static_cast<int>(png_get_image_height(p.png, p.info));
        return 0;
    }
    return ERR_INVALID_PICTURE;
}

namespace {

int DecodeJpeg(FILE* file, RowPicker& picker) {
    Jpeg j;
    std::vector<uint8_t> samples;
    std::vector<uint32_t> row;
    if (setjmp(j.errors.jump)) return ERR_INVALID_PICTURE;
    jpeg_stdio_src(&j.info, file);
    jpeg_read_header(&j.info, TRUE);
    const bool cmyk = j.info.jpeg_color_space == JCS_CMYK || j.info.jpeg_color_space == JCS_YCCK;
    const bool grey = j.info.num_components == 1;
    if (!cmyk && !grey) j.info.out_color_space = JCS_EXT_BGRX;
    if (cmyk) j.info.out_color_space = JCS_CMYK;
    if (grey) j.info.out_color_space = JCS_GRAYSCALE;
    toolkit_detail::LimitJpegMemory(j.info);
    jpeg_start_decompress(&j.info);
    const size_t w = j.info.output_width;
    samples.resize(w * static_cast<size_t>(j.info.output_components));
    row.resize(w);
    while (j.info.output_scanline < j.info.output_height) {
        const int y = static_cast<int>(j.info.output_scanline);
        JSAMPROW rows[1] = {samples.data()};
        jpeg_read_scanlines(&j.info, rows, 1);
        if (!picker.Wants(y)) continue;
        const uint8_t* s = samples.data();
        if (grey) {
            for (size_t x = 0; x < w; ++x) row[x] = 0xFF000000u | (s[x] << 16) | (s[x] << 8) | s[x];
        } else if (cmyk) {
            for (size_t x = 0; x < w; ++x, s += 4) {
                const uint32_t k = s[3];
                row[x] = 0xFF000000u | ((k * s[0] / 255) << 16) | ((k * s[1] / 255) << 8) | (k * s[2] / 255);
            }
        } else {
            for (size_t x = 0; x < w; ++x, s += 4) row[x] = 0xFF000000u | (s[2] << 16) | (s[1] << 8) | s[0];
        }
        picker.Take(y, row.data());
    }
    jpeg_finish_decompress(&j.info);
    return 0;
}

int DecodePng(FILE* file, RowPicker& picker) {
    Png p;
    if (!p.info) return ERR_OUT_OF_MEMORY;
    std::vector<uint8_t> samples;
    std::vector<uint32_t> row;
    if (setjmp(p.errors.jump)) return ERR_INVALID_PICTURE;
    png_set_user_limits(p.png, 0x7fffffff, 0x7fffffff);
    png_init_io(p.png, file);
    png_read_info(p.png, p.info);
    const png_uint_32 width = png_get_image_width(p.png, p.info);
    const png_uint_32 height = png_get_image_height(p.png, p.info);
    const int colour = png_get_color_type(p.png, p.info);
    const int depth = png_get_bit_depth(p.png, p.info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(p.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(p.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(p.png);
    if (depth == 16) png_set_swap(p.png);
    png_read_update_info(p.png, p.info);
    const int channels = png_get_channels(p.png, p.info);
    const bool wide = png_get_bit_depth(p.png, p.info) == 16;
    samples.resize(png_get_rowbytes(p.png, p.info));
    row.resize(width);
    const bool interlaced = png_get_interlace_type(p.png, p.info) == PNG_INTERLACE_ADAM7;
    auto convert = [&](png_uint_32 n) {
        if (wide) {
            const auto* s = reinterpret_cast<const uint16_t*>(samples.data());
            for (png_uint_32 x = 0; x < n; ++x, s += channels)
                row[x] = 0xFF000000u | (Down16(s[0]) << 16) | (Down16(s[1]) << 8) | Down16(s[2]);
        } else {
            const uint8_t* s = samples.data();
            for (png_uint_32 x = 0; x < n; ++x, s += channels)
                row[x] = 0xFF000000u | (s[0] << 16) | (s[1] << 8) | s[2];
        }
    };
    const int passes = interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const png_uint_32 cols = interlaced ? PNG_PASS_COLS(width, pass) : width;
        const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        if (cols == 0 || rows == 0) continue;  // libpng skips an empty pass
        for (png_uint_32 k = 0; k < rows; ++k) {
            const int y = interlaced ? static_cast<int>(PNG_ROW_FROM_PASS_ROW(k, pass)) : static_cast<int>(k);
            png_read_row(p.png, samples.data(), nullptr);
            if (!picker.Wants(y)) continue;
            convert(cols);
            if (interlaced)
                picker.Take(y, row.data(), static_cast<int>(PNG_PASS_START_COL(pass)), 1 << PNG_PASS_COL_SHIFT(pass));
            else
                picker.Take(y, row.data());
        }
    }
    return 0;
}

}  // namespace

int DecodeRows(FILE* file, RowFormat format, RowPicker& picker) {
    if (format == RowFormat::Jpeg) return DecodeJpeg(file, picker);
    if (format == RowFormat::Png) return DecodePng(file, picker);
    return ERR_INVALID_PICTURE;
}

// ---- GIF

namespace {

// Rows in the order the toolkit's reader fills them: interlaced pictures pass by pass, and
// data past the picture's last row runs on into the rows below it, down to the screen's end.
class GifRowWalk {
public:
    GifRowWalk(int top, int height, bool interlaced)
        : top_(top), bottom_(top + height - 1), y_(top), pass_(interlaced ? 1 : 0) {}
    int Row() const { return y_; }
    void Next() {
        switch (pass_) {
            case 0: ++y_; break;
            case 1: Step(8, 4, 2); break;
            case 2: Step(8, 2, 3); break;
            case 3: Step(4, 1, 4); break;
            default: y_ += 2; break;
        }
    }

private:
    void Step(int by, int nextStart, int nextPass) {
        y_ += by;
        if (y_ > bottom_) {
            pass_ = nextPass;
            y_ = top_ + nextStart;
        }
    }
    int top_, bottom_, y_, pass_;
};

struct GifReader {
    FILE* f;
    int Byte() { return std::getc(f); }  // EOF at the file's end
    bool Read(uint8_t* p, size_t n) { return std::fread(p, 1, n, f) == n; }
};

}  // namespace

int DecodeGifRows(FILE* file, const std::vector<RowCopy*>& copies, int maxSide, int& width, int& height) {
    GifReader in{file};
    uint8_t head[13];
    if (!in.Read(head, sizeof head)) return kGifWhole;
    if (std::memcmp(head, "GIF87a", 6) != 0 && std::memcmp(head, "GIF89a", 6) != 0) return kGifWhole;
    const int screenW = head[6] | head[7] << 8, screenH = head[8] | head[9] << 8;
    const bool globalMap = head[10] & 0x80;
    const int globalCount = 2 << (head[10] & 7);
    const int background = globalMap ? head[11] : -1;
    uint8_t table[3 * 256];
    std::vector<uint32_t> global;
    if (globalMap) {
        if (!in.Read(table, 3 * static_cast<size_t>(globalCount))) return ERR_INVALID_PICTURE;
        for (int i = 0; i < globalCount; ++i)
            global.push_back(static_cast<uint32_t>(table[3 * i]) << 16 | table[3 * i + 1] << 8 | table[3 * i + 2]);
    }
    int transparent = -1;
    uint8_t block[255];
    for (;;) {
        const int kind = in.Byte();
        if (kind == EOF) return ERR_INVALID_PICTURE;
        if (kind == ',') break;
        if (kind != '!') return kGifWhole;  // a trailer or garbage before any picture
        const int label = in.Byte();
        for (bool first = true;; first = false) {
            const int len = in.Byte();
            if (len == EOF || !in.Read(block, static_cast<size_t>(len))) return ERR_INVALID_PICTURE;
            if (len == 0) break;
            if (label == 0xF9 && first) {  // graphic control: the last before the picture counts
                if (len != 4) return kGifWhole;
                transparent = block[0] & 1 ? block[3] : -1;
            }
        }
    }
    uint8_t d[9];
    if (!in.Read(d, sizeof d)) return ERR_INVALID_PICTURE;
    const int left = d[0] | d[1] << 8, top = d[2] | d[3] << 8, w = d[4] | d[5] << 8, h = d[6] | d[7] << 8;
    const bool localMap = d[8] & 0x80, interlaced = d[8] & 0x40;
    const int localCount = 2 << (d[8] & 7);
    std::vector<uint32_t> local;
    if (localMap) {
        if (!in.Read(table, 3 * static_cast<size_t>(localCount))) return ERR_INVALID_PICTURE;
        for (int i = 0; i < localCount; ++i)
            local.push_back(static_cast<uint32_t>(table[3 * i]) << 16 | table[3 * i + 1] << 8 | table[3 * i + 2]);
    }
    const int codeBits = in.Byte();
    if (codeBits == EOF) return ERR_INVALID_PICTURE;

    const bool covers = left == 0 && top == 0 && w == screenW && h == screenH;
    if (screenW <= 0 || screenH <= 0 || w <= 0 || h <= 0 || left + w > screenW || top + h > screenH) return kGifWhole;
    // The reader reports a screen far wider (or taller) than its picture as the picture's own
    // width, yet decodes the whole screen: the copies are of that, up to the reader's limit.
    const int reportedW = screenW / 10 > std::max(w, 200) ? left + w : screenW;
    const int reportedH = screenH / 10 > std::max(h, 200) ? top + h : screenH;
    // Around a smaller picture the reader puts the transparent or background entry of the
    // picture's own table before it has read that table: no colour we can tell.
    if (!covers && localMap && (transparent >= 0 || background >= 0)) return kGifWhole;
    if (interlaced && h < 5) return kGifWhole;  // the reader's passes skip and repeat rows there
    if (codeBits < 2 || codeBits > 8) return kGifWhole;
    if (reportedW > maxSide || reportedH > maxSide) return ERR_OUT_OF_MEMORY;
    if ((reportedW != screenW || reportedH != screenH) && static_cast<int64_t>(screenW) * screenH >= int64_t{16384} * 16384)
        return ERR_INVALID_PICTURE;

    const std::vector<uint32_t>& map = localMap ? local : global;
    const int count = localMap ? localCount : globalCount;
    // The table as the toolkit's reader holds it: an index past its end is white, and with no
    // table at all the rest are black.
    auto colour = [&](int i) -> uint32_t {
        if (i > count) return 0xFFFFFFu;
        if (map.empty()) return 0;
        return i == count ? 0xFFFFFFu : map[static_cast<size_t>(i)];
    };
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | colour(i);
    // Around the picture: the transparent entry, else the background one, else black.
    const uint32_t fill = 0xFF000000u | (transparent >= 0 ? colour(transparent) : background >= 0 ? colour(background) : 0);

    // A picture that covers its screen starts black, and the rows its data never reaches stay so.
    const uint32_t blank = covers ? 0xFF000000u : fill;
    RowPicker picker(screenW, screenH, Orientation{}, copies);
    std::vector<uint32_t> row(static_cast<size_t>(screenW), blank);
    for (int y = 0; y < screenH; ++y)
        if (y < top || y >= top + h) picker.Take(y, row.data());

    GifRowWalk walk(top, h, interlaced);
    int x = left, rowsDone = 0;
    bool outside = false;  // past the screen's last row: the rest is dropped
    auto emit = [&](uint8_t index) {
        if (!outside) row[static_cast<size_t>(x)] = lut[index];
        if (++x < left + w) return;
        x = left;
        if (!outside) {
            const int y = walk.Row();
            picker.Take(y, row.data());
            if (y >= top && y < top + h) ++rowsDone;
            std::fill(row.begin(), row.end(), blank);
            walk.Next();
            outside = walk.Row() >= screenH;
        }
    };

    const int clear = 1 << codeBits, end = clear + 1;
    int size = codeBits + 1, limit = 2 * clear, next = clear + 2;
    uint16_t prefix[4096];
    uint8_t suffix[4096], stack[4097];
    for (int i = 0; i < clear; ++i) suffix[i] = static_cast<uint8_t>(i);
    bool needFirst = true, ended = false;
    int old = 0, first = 0;
    uint32_t accum = 0;
    int bits = 0;
    for (;;) {
        const int len = in.Byte();
        if (len == EOF || !in.Read(block, static_cast<size_t>(len))) return ERR_INVALID_PICTURE;
        if (len == 0) break;
        for (int b = 0; b < len && !ended; ++b) {
            accum |= static_cast<uint32_t>(block[b]) << bits;
            bits += 8;
            while (bits >= size && !ended) {
                int code = static_cast<int>(accum & ((1u << size) - 1));
                accum >>= size;
                bits -= size;
                if (code == clear) {
                    size = codeBits + 1;
                    limit = 2 * clear;
                    next = clear + 2;
                    needFirst = true;
                } else if (code == end) {
                    ended = true;
                } else if (needFirst) {
                    if (code >= clear) return kGifWhole;
                    first = old = code;
                    emit(static_cast<uint8_t>(code));
                    needFirst = false;
                } else {
                    const int incoming = code;
                    int sp = 0;
                    if (code > next) return kGifWhole;
                    if (code == next) {
                        stack[sp++] = static_cast<uint8_t>(first);
                        code = old;
                    }
                    while (code >= clear + 2) {
                        stack[sp++] = suffix[code];
                        code = prefix[code];
                    }
                    first = suffix[code];
                    stack[sp++] = static_cast<uint8_t>(first);
                    if (next < 4096) {
                        prefix[next] = static_cast<uint16_t>(old);
                        suffix[next] = static_cast<uint8_t>(first);
                        if (++next >= limit && limit < 4096) {
                            limit *= 2;
                            ++size;
                        }
                    }
                    old = incoming;
                    while (sp > 0) emit(stack[--sp]);
                }
            }
        }
    }
    // The reader's passes copy each row down over those of later passes, which keep the copy
    // when the data ends before them.
    if (rowsDone < h && interlaced) return kGifWhole;
    if (!outside) {
        picker.Take(walk.Row(), row.data());  // as far as the data reached
        std::fill(row.begin(), row.end(), blank);
        for (int y = walk.Row() + 1; y < top + h; ++y) picker.Take(y, row.data());
    }
    width = reportedW;
    height = reportedH;
    return 0;
}
