// JPEG through libjpeg and PNG through libpng, row by row, with the settings and conversions
// that give the very pixels of the toolkit's own readers: libjpeg's defaults (accurate integer
// DCT, fancy upsampling), Adobe CMYK scaled by its black, PNG colours as stored with the alpha
// dropped and 16-bit samples rounded to 8 bits. Interlaced PNG is read pass by pass: each
// pixel belongs to one pass, so the copies take it from the row of its pass.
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
