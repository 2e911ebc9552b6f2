/*
 * Makes synthetic pictures and writes them as BMP, GIF, JPEG and PNG files in many layouts. Three
 * generators fill a Picture by formula or from a seed; the writers take its 0xAARRGGBB pixels and
 * reduce them to what the chosen layout holds, so a file need not show the picture's own colours.
 * BMP and GIF files are put together in memory and end in EscribeBytes, while JPEG and PNG go row
 * by row through libjpeg and libpng. EscribeBmpRle and EscribeGifGrande need only dimensions. No
 * state is kept between calls.
 */
#include "tests/support/imagenes.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "platform/bmp/bmp.h"
#include "tests/bmp/builder.h"

Picture ImagenDePrueba(int ancho, int alto) {
    Picture p;
    p.width = ancho;
    p.height = alto;
    p.pixels.resize(static_cast<size_t>(ancho) * alto);
    const double cx = ancho * 0.6, cy = alto * 0.4;
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            // The max keeps a picture one pixel wide or high from dividing by zero. At 640 wide,
            // red runs from 0 at x = 0 to 255 at x = 639.
            int r = x * 255 / std::max(ancho - 1, 1);
            int g = 40 + y * 200 / std::max(alto - 1, 1);  // never below 13, so never magenta
            int b = 255 - r / 2;
            if (x % 16 < 3 && y % 16 < 3) r = g = b = 250;            // a grid of dots
            if ((x + 2 * y) % 53 < 2) b = 0;                           // diagonal stripes
            const double d = std::hypot(x - cx, y - cy);
            if (std::fmod(d, 37.0) < 2.5) r /= 3, g /= 3, b /= 3;     // dark rings
            p.pixels[static_cast<size_t>(y) * ancho + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return p;
}

// Each channel changes from one column to the next, so no two neighbours in a row are equal. Sums
// wrap at 256: pixel (3, 2) has red 21, green 1 and blue 83.
Picture ImagenDeDetalle(int ancho, int alto) {
    Picture p{ancho, alto, std::vector<uint32_t>(static_cast<size_t>(ancho) * alto)};
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            const uint32_t r = (x * 5 + y * 3) & 0xFF, g = (x ^ y) & 0xFF, b = (x * 7 + y * 11 + 40) & 0xFF;
            p.pixels[static_cast<size_t>(y) * ancho + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return p;
}

// The standard fixes the sequence of mt19937, so a seed gives the same picture with any standard
// library. Pixels are drawn in row order, one number each, of which the low 24 bits are kept.
Picture ImagenAlAzar(int ancho, int alto, unsigned semilla) {
    std::mt19937 azar(semilla);
    Picture p{ancho, alto, {}};
    for (int i = 0; i < ancho * alto; ++i) p.pixels.push_back(0xFF000000u | (azar() & 0xFFFFFF));
    return p;
}

namespace {

// An empty vector counts as a failure, though the file has been created or emptied by then. The
// flush brings a write error out before the result is taken.
bool EscribeBytes(const std::vector<uint8_t>& bytes, const std::string& ruta) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && static_cast<bool>(f.flush());
}

}  // namespace

bool EscribeBmp(const Picture& imagen, const std::string& ruta) { return EscribeBytes(EncodeBmp(imagen), ruta); }

// Writes the pixels uncompressed at the given depth. Up to 8 bits they become palette indices. Any
// depth above 8 other than 16 takes the last branch, which writes four bytes a pixel, so it has to
// be 32.
bool EscribeBmpBits(const Picture& p, const std::string& path, int bits, bool topDown) {
    BmpBuilder b;
    b.width = p.width;
    b.height = topDown ? -p.height : p.height;
    b.bitCount = static_cast<uint16_t>(bits);
    if (bits <= 8)
        for (uint32_t i = 0; i < (1u << bits); ++i) b.palette.push_back((i * 0x3F1D27u) & 0xFFFFFF);
    // BMP rows are padded to whole groups of four bytes: 9 pixels at 4 bits are 36 bits, and (36 +
    // 31) / 32 * 4 gives 8 bytes.
    const size_t stride = (static_cast<size_t>(p.width) * bits + 31) / 32 * 4;
    b.data.assign(stride * p.height, 0);
    for (int r = 0; r < p.height; ++r) {
        // r counts rows as the file stores them. Bottom-up, with 10 rows, the first one stored is
        // y = 9.
        const int y = topDown ? r : p.height - 1 - r;
        uint8_t* row = b.data.data() + stride * r;
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.pixels[static_cast<size_t>(y) * p.width + x];
            if (bits <= 8) {
                // The three channels are folded into one number and its low bits kept: 0x123456
                // gives 0x56 ^ 0x34 ^ 0x12 = 0x70, which is index 0x70 at 8 bits and 0 at 4.
                const uint32_t index = (c ^ (c >> 8) ^ (c >> 16)) & ((1u << bits) - 1);
                const int perByte = 8 / bits;
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 is
                // shifted by 4 and x = 1 by 0; at 1 bit, x = 9 lands in the second byte, shifted
                // by 6.
                row[x / perByte] |= static_cast<uint8_t>(index << (8 - bits * (x % perByte + 1)));
            } else if (bits == 16) {
                // Five bits a channel, red highest and the top bit clear: the low three bits of
                // each channel are dropped, so white becomes 0x7FFF.
                const uint32_t v = ((c >> 9) & 0x7C00) | ((c >> 6) & 0x3E0) | ((c >> 3) & 0x1F);
                row[2 * x] = static_cast<uint8_t>(v), row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
            } else {
                // Lowest byte first, which stores blue, green, red and then the alpha byte.
                for (int k = 0; k < 4; ++k) row[4 * x + k] = static_cast<uint8_t>(c >> (8 * k));
            }
        }
    }
    return EscribeBytes(b.bytes(), path);
}

bool EscribeBmpRleDe(const Picture& imagen, const std::string& ruta, bool rle4) {
    const int niveles = rle4 ? 16 : 256;
    BmpBuilder b;
    b.width = imagen.width;
    b.height = imagen.height;
    b.bitCount = rle4 ? 4 : 8;
    b.compression = rle4 ? 2 : 1;
    for (int i = 0; i < niveles; ++i) b.palette.push_back((static_cast<uint32_t>(i) * 0x3F1D27u) & 0xFFFFFF);
    // The index of a pixel, with the fold shifted by one bit in every second group of four
    // columns. An opaque 0x123456 gives 0x70 in columns 0 to 3 and 0xB8 in columns 4 to 7 at 256
    // levels, so even a flat area changes index.
    auto indice = [&](int x, int y) {
        const uint32_t c = imagen.pixels[static_cast<size_t>(y) * imagen.width + x];
        // Neighbours repeat in runs of four, so that both runs and literal stretches occur.
        return static_cast<uint8_t>(((c ^ (c >> 8) ^ (c >> 16)) >> ((x / 4) % 2)) % niveles);
    };
    for (int fila = 0; fila < imagen.height - 1; ++fila) {  // the last row is never reached
        const int y = imagen.height - 1 - fila;             // stored bottom-up
        int x = 0;
        if (fila % 5 == 4 && imagen.width > 3) {             // a delta: three pixels skipped
            b.data.insert(b.data.end(), {0, 2, 3, 0});
            x = 3;
        }
        // Splits the row into runs and literal stretches. With RLE8, the indices 5 5 5 7 8 9 9 9
        // become 03 05, then 00 03 07 08 09 00, then 02 09: the literal takes its first three
        // indices unchecked, the first 9 among them.
        while (x < imagen.width) {
            int n = 1;
            while (x + n < imagen.width && n < 255 && indice(x + n, y) == indice(x, y)) ++n;
            // After a zero byte, the values 0, 1 and 2 mean end of line, end of picture and delta,
            // so a literal needs at least three indices. With fewer columns left, a single index
            // goes out as a run of one.
            if (n >= 2 || imagen.width - x < 3) {  // a run of one index (RLE4: the same index twice in its byte)
                const uint8_t v = indice(x, y);
                b.data.push_back(static_cast<uint8_t>(n));
                b.data.push_back(rle4 ? static_cast<uint8_t>(v << 4 | v) : v);
                x += n;
                continue;
            }
            int m = 3;  // a literal stretch of at least 3 indices
            // The stretch stops before two equal indices, which the next turn writes as a run. The
            // limit of 254 keeps the count within its byte.
            while (x + m < imagen.width && m < 254 &&
                   !(x + m + 1 < imagen.width && indice(x + m, y) == indice(x + m + 1, y)))
                ++m;
            b.data.push_back(0);
            // The count is in pixels, not bytes, also for RLE4, where two pixels share a byte.
            b.data.push_back(static_cast<uint8_t>(m));
            std::vector<uint8_t> bytes;
            // For RLE4 the first index of each pair takes the high half of the byte; an odd count
            // leaves the last low half zero.
            for (int i = 0; i < m; ++i) {
                const uint8_t v = indice(x + i, y);
                if (!rle4) bytes.push_back(v);
                else if (i % 2 == 0) bytes.push_back(static_cast<uint8_t>(v << 4));
                else bytes.back() |= v;
            }
            // Literal data is padded to an even number of bytes. Five RLE4 indices take 3 bytes
            // and get one more; three take 2 and need none.
            if (bytes.size() % 2) bytes.push_back(0);
            b.data.insert(b.data.end(), bytes.begin(), bytes.end());
            x += m;
        }
        b.data.insert(b.data.end(), {0, 0});  // end of line
    }
    b.data.insert(b.data.end(), {0, 1});  // end of picture
    return EscribeBytes(b.bytes(), ruta);
}

// Holds no pixel at all, only the end mark, so the file stays the same size however large the
// picture it declares.
bool EscribeBmpRle(const std::string& ruta, int ancho, int alto) {
    BmpBuilder b;
    b.width = ancho;
    b.height = alto;
    b.bitCount = 8;
    b.compression = 1;  // BI_RLE8
    for (uint32_t i = 0; i < 256; ++i) b.palette.push_back(0x203040u + i);
    b.data = {0, 1};  // end of the picture
    return EscribeBytes(b.bytes(), ruta);
}

namespace {

// A GIF picture's data in sub-blocks of at most 255 bytes, its terminator and the file's end.
void AnadeDatosYFin(std::vector<uint8_t>& g, const std::vector<uint8_t>& datos) {
    // Each block starts with its length: 600 bytes go out as 255, 255 and 90. The loop never
    // writes a length of zero, which would end the data early.
    for (size_t i = 0; i < datos.size(); i += 255) {
        const size_t n = std::min<size_t>(255, datos.size() - i);
        g.push_back(static_cast<uint8_t>(n));
        g.insert(g.end(), datos.begin() + static_cast<std::ptrdiff_t>(i), datos.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    g.push_back(0);
    g.push_back(';');
}

}  // namespace

// GIF stores its dimensions in 16 bits, so a larger picture is refused before the file is touched,
// as an empty one is.
bool EscribeGif(const Picture& imagen, const std::string& ruta) {
    if (imagen.empty() || imagen.width > 0xFFFF || imagen.height > 0xFFFF) return false;
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a'};
    auto le16 = [&g](int v) {
        g.push_back(static_cast<uint8_t>(v & 0xFF));
        g.push_back(static_cast<uint8_t>(v >> 8));
    };
    le16(imagen.width);
    le16(imagen.height);
    g.insert(g.end(), {0xF7, 0, 0});  // a global table of 256 colours
    // Entry i holds red i / 36, green i / 6 % 6 and blue i % 6, in steps of 51, the same order in
    // which the pixel codes are computed below. Entry 37 is (51, 0, 51).
    for (int i = 0; i < 256; ++i) {   // 6 x 6 x 6 levels; the last 40 entries black
        const bool usado = i < 216;
        g.insert(g.end(), {static_cast<uint8_t>(usado ? i / 36 * 51 : 0), static_cast<uint8_t>(usado ? i / 6 % 6 * 51 : 0),
                           static_cast<uint8_t>(usado ? i % 6 * 51 : 0)});
    }
    g.push_back(',');
    le16(0);
    le16(0);
    le16(imagen.width);
    le16(imagen.height);
    g.push_back(0);  // no local table, not interlaced

    // Uncompressed LZW: every pixel its own 9-bit code, a clear code before the table would
    // make the codes 10 bits wide.
    constexpr uint32_t LIMPIA = 256, FIN = 257;
    std::vector<uint8_t> datos;
    uint32_t acumulado = 0;
    int bits = 0;
    // Codes are packed from the lowest bit up. The clear code 256 pushes 0x00 and leaves one bit
    // over; a code 5 after it then makes the byte 0x0B and leaves two bits.
    auto codigo = [&](uint32_t c) {
        acumulado |= c << bits;
        for (bits += 9; bits >= 8; bits -= 8, acumulado >>= 8) datos.push_back(static_cast<uint8_t>(acumulado & 0xFF));
    };
    // Rounds to the nearest of six levels: 25 gives 0, 26 gives 1 and 255 gives 5.
    auto nivel = [](uint32_t canal) { return (canal + 25) / 51; };
    int enTabla = 0;
    codigo(LIMPIA);
    for (uint32_t p : imagen.pixels) {
        // A reader adds an entry for each code after the first, so 250 codes bring its next free
        // entry from 258 to 507, still under the 512 at which codes would widen.
        if (enTabla == 250) {
            codigo(LIMPIA);
            enTabla = 0;
        }
        codigo(nivel((p >> 16) & 0xFF) * 36 + nivel((p >> 8) & 0xFF) * 6 + nivel(p & 0xFF));
        ++enTabla;
    }
    codigo(FIN);
    // The bits left over go out in a last byte, its unused high bits zero.
    if (bits > 0) datos.push_back(static_cast<uint8_t>(acumulado & 0xFF));
    g.push_back(8);  // the minimum code size
    AnadeDatosYFin(g, datos);
    return EscribeBytes(g, ruta);
}

namespace {

// The LZW data of a GIF picture, the code widths as a reader counts them.
std::vector<uint8_t> LzwGif(size_t cuantos, const std::function<uint8_t(size_t)>& indiceEn, int bitsMinimos,
                            int limpiaCada) {
    const int limpia = 1 << bitsMinimos, fin = limpia + 1;
    std::vector<uint8_t> datos;
    uint32_t acumulado = 0;
    int bits = 0;
    // The reader's view: its width grows once its table reaches the width's limit.
    int ancho = bitsMinimos + 1, siguienteLector = limpia + 2;
    bool primero = true;
    // Writes a code at the current width, then follows what the reader does with it. The first
    // code after a clear adds no entry, as there is none before it to extend. With bitsMinimos 2
    // the next free entry goes 6, 7, 8 over three codes, and the fourth is 4 bits wide. At 4096
    // entries the table is full and the width stays at 12.
    auto emite = [&](int c) {
        acumulado |= static_cast<uint32_t>(c) << bits;
        for (bits += ancho; bits >= 8; bits -= 8, acumulado >>= 8) datos.push_back(static_cast<uint8_t>(acumulado & 0xFF));
        if (c == limpia) {
            ancho = bitsMinimos + 1;
            siguienteLector = limpia + 2;
            primero = true;
        } else if (primero) {
            primero = false;
        } else if (siguienteLector < 4096) {
            if (++siguienteLector >= (1 << ancho) && ancho < 12) ++ancho;
        }
    };
    // The code for a known string plus one more index, found at string code * 256 + index; -1
    // means not in the table yet.
    std::vector<int> tabla(size_t{4096} * 256, -1);
    // The slots in use, so that a clear resets these alone and not the million or so of the whole
    // table.
    std::vector<size_t> usadas;
    int siguiente = limpia + 2, desdeLimpia = 0;
    auto limpiar = [&]() {
        for (size_t u : usadas) tabla[u] = -1;
        usadas.clear();
        siguiente = limpia + 2;
        desdeLimpia = 0;
    };
    emite(limpia);
    // The code of the longest known string that ends at the current pixel, not yet written; -1
    // before the first pixel. Four pixels of index 1 with bitsMinimos 2 give the codes 4 (clear),
    // 1, 6, 1, 5 (end), where 6 stands for two pixels.
    int w = -1;
    for (size_t i = 0; i < cuantos; ++i) {
        // Has to be below 1 << bitsMinimos: an index is its own code, and the values from there on
        // are the clear code, the end code and the table entries.
        const uint8_t k = indiceEn(i);
        if (w < 0) {
            w = k;
            continue;
        }
        const size_t clave = static_cast<size_t>(w) * 256 + k;
        if (tabla[clave] >= 0) {
            w = tabla[clave];
            continue;
        }
        emite(w);
        ++desdeLimpia;
        if (siguiente < 4096) {
            tabla[clave] = siguiente++;
            usadas.push_back(clave);
        }
        // Both views of the table are reset together: emite resets the reader's and limpiar the
        // writer's. The pixel k is not written yet and starts the next string. With limpiaCada 0
        // only the opening clear is written, and a full table stays as it is.
        if (limpiaCada > 0 && desdeLimpia >= limpiaCada) {
            emite(limpia);
            limpiar();
        }
        w = k;
    }
    if (w >= 0) emite(w);
    emite(fin);
    if (bits > 0) datos.push_back(static_cast<uint8_t>(acumulado & 0xFF));
    return datos;
}

}  // namespace

bool EscribeGifCon(const Picture& imagen, const std::string& ruta, const OpcionesGif& o) {
    const int anchoPantalla = imagen.width + o.izquierda + o.derecha, altoPantalla = imagen.height + o.arriba + o.abajo;
    if (imagen.empty() || anchoPantalla > 0xFFFF || altoPantalla > 0xFFFF) return false;
    // GIF colour tables hold a power of two, at least 2 entries: 5 colours need 3 bits and a table
    // of 8.
    int bitsTabla = 1;
    while ((1 << bitsTabla) < o.colores) ++bitsTabla;
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', static_cast<uint8_t>(o.gif87 ? '7' : '9'), 'a'};
    auto le16 = [&g](int v) {
        g.push_back(static_cast<uint8_t>(v & 0xFF));
        g.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tabla = [&](int semilla) {
        for (int i = 0; i < (1 << bitsTabla); ++i)
            g.insert(g.end(), {static_cast<uint8_t>(i * 37 + semilla), static_cast<uint8_t>(i * 91 + 17 + semilla * 3),
                               static_cast<uint8_t>(i * 53 + 101 - semilla)});
    };
    le16(anchoPantalla);
    le16(altoPantalla);
    // The high bit announces a global table and the low bits give its size, 0x82 for 8 entries. It
    // must agree with whether the table is written below, or a reader would take other bytes for
    // colours.
    g.push_back(static_cast<uint8_t>(o.sinGlobal ? 0 : 0x80 | (bitsTabla - 1)));
    g.push_back(5);  // the background entry
    g.push_back(0);
    // When the picture has its own table, the global one gets other colours, so that using the
    // wrong table shows.
    if (!o.sinGlobal) tabla(o.tablaLocal ? 77 : 0);
    if (o.animado) {
        const uint8_t bucle[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
        g.insert(g.end(), std::begin(bucle), std::end(bucle));
    }
    // A graphic control block applies to the picture after it, so it goes out before the first
    // one. An animation gets it even without a transparent index; the max then stores 0 for the
    // unused index instead of a wrapped negative.
    if (o.transparente >= 0 || o.animado)
        g.insert(g.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(o.transparente >= 0 ? 1 : 0), 10, 0,
                           static_cast<uint8_t>(std::max(o.transparente, 0)), 0});
    // With fueraDeTabla the indices span all that the code size allows: with 5 colours and
    // bitsMinimos 4 they reach 15, past the table's 8 entries.
    const int modulo = o.fueraDeTabla ? 1 << o.bitsMinimos : o.colores;
    auto indice = [&](uint32_t p) {
        const uint32_t r = (p >> 16) & 0xFF, v = (p >> 8) & 0xFF, a = p & 0xFF;
        // Weights the channels unequally so that similar colours spread over the table. Red 16,
        // green 32 and blue 48 sum to 544, which is index 4 of 5 colours.
        return static_cast<uint8_t>((r * 3 + v * 5 + a * 7 + (r >> 5) * 11) % static_cast<uint32_t>(modulo));
    };
    auto imagenGif = [&](int x0, int y0, int w, int h, bool local, bool entrelazado, auto&& pixel) {
        g.push_back(',');
        le16(x0);
        le16(y0);
        le16(w);
        le16(h);
        g.push_back(static_cast<uint8_t>((local ? 0x80 | (bitsTabla - 1) : 0) | (entrelazado ? 0x40 : 0)));
        if (local) tabla(0);
        std::vector<int> filas;
        if (entrelazado) {
            // The four passes of an interlaced GIF. Ten rows are stored as 0 8, 4, 2 6, 1 3 5 7 9;
            // the pixels keep their true coordinates and only the order of the rows changes.
            for (auto [desde, paso] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = desde; y < h; y += paso) filas.push_back(y);
        } else {
            for (int y = 0; y < h; ++y) filas.push_back(y);
        }
        std::vector<uint8_t> indices;
        for (int y : filas)
            for (int x = 0; x < w; ++x) indices.push_back(pixel(x, y));
        const std::vector<uint8_t> datos =
            LzwGif(indices.size(), [&](size_t i) { return indices[i]; }, o.bitsMinimos, o.limpiaCada);
        g.push_back(static_cast<uint8_t>(o.bitsMinimos));
        // bloque has to be from 1 to 255: zero would never advance, and the length is a single
        // byte.
        for (size_t i = 0; i < datos.size(); i += static_cast<size_t>(o.bloque)) {
            const size_t n = std::min<size_t>(static_cast<size_t>(o.bloque), datos.size() - i);
            g.push_back(static_cast<uint8_t>(n));
            g.insert(g.end(), datos.begin() + static_cast<std::ptrdiff_t>(i), datos.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        g.push_back(0);
    };
    imagenGif(o.izquierda, o.arriba, imagen.width, imagen.height, o.tablaLocal, o.entrelazado, [&](int x, int y) {
        return indice(imagen.pixels[static_cast<size_t>(y) * imagen.width + x]);
    });
    if (o.animado) {
        // The second frame asks to be cleared to the background after it is shown. It covers the
        // top left quarter, at least one pixel, and has no local table, so its colours come from
        // the global one.
        g.insert(g.end(), {0x21, 0xF9, 4, 0x08, 10, 0, 0, 0});
        const int w = std::max(1, imagen.width / 2), h = std::max(1, imagen.height / 2);
        imagenGif(0, 0, w, h, false, false, [&](int x, int y) { return static_cast<uint8_t>((x + y) % o.colores); });
    }
    g.push_back(';');
    return EscribeBytes(g, ruta);
}

bool EscribeGifGrande(const std::string& ruta, int ancho, int alto) {
    if (ancho <= 0 || alto <= 0 || ancho > 0xFFFF || alto > 0xFFFF) return false;
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', static_cast<uint8_t>(ancho), static_cast<uint8_t>(ancho >> 8),
                              static_cast<uint8_t>(alto), static_cast<uint8_t>(alto >> 8), 0x80, 0, 0,
                              0x20, 0x30, 0x40, 0xE0, 0xD0, 0xC0};
    g.insert(g.end(), {',', 0, 0, 0, 0, static_cast<uint8_t>(ancho), static_cast<uint8_t>(ancho >> 8),
                       static_cast<uint8_t>(alto), static_cast<uint8_t>(alto >> 8), 0});
    // Bands of 64 rows, alternately dark and light, each row's last pixel light.
    const auto w = static_cast<size_t>(ancho);
    // The pixels are computed as the coder asks for them, so no picture is held in memory however
    // large the file's dimensions. Row 64 is light and row 130 dark again. The code size is 2, the
    // least GIF allows, even for two colours.
    const std::vector<uint8_t> datos = LzwGif(
        w * static_cast<size_t>(alto),
        [w](size_t i) { return static_cast<uint8_t>(i % w == w - 1 || (i / w / 64) % 2 == 1 ? 1 : 0); }, 2, 0);
    g.push_back(2);
    AnadeDatosYFin(g, datos);
    return EscribeBytes(g, ruta);
}

namespace {

// An EXIF APP1 segment's body holding only the orientation tag.
std::vector<uint8_t> ExifOrientacion(int tag, bool motorola) {
    std::vector<uint8_t> e = {'E', 'x', 'i', 'f', 0, 0};
    auto u16 = [&](uint32_t v) {
        if (motorola) {
            e.push_back(static_cast<uint8_t>(v >> 8));
            e.push_back(static_cast<uint8_t>(v));
        } else {
            e.push_back(static_cast<uint8_t>(v));
            e.push_back(static_cast<uint8_t>(v >> 8));
        }
    };
    // Follows the chosen byte order in both halves: 8 is 00 00 00 08 for Motorola and 08 00 00 00
    // otherwise.
    auto u32 = [&](uint32_t v) {
        if (motorola) {
            u16(v >> 16);
            u16(v & 0xFFFF);
        } else {
            u16(v & 0xFFFF);
            u16(v >> 16);
        }
    };
    e.push_back(motorola ? 'M' : 'I');
    e.push_back(motorola ? 'M' : 'I');
    u16(42);
    // Offsets count from the byte order mark, not from the six Exif bytes before it.
    u32(8);   // the first IFD right after the header
    u16(2);   // two entries: a resolution unit first, then the orientation
    // An entry is tag, type 3 (a 16-bit number), a count of one and a four-byte value field. The
    // number sits at the start of that field in either byte order, hence the zero after it.
    u16(0x0128), u16(3), u32(1), u16(2), u16(0);
    u16(0x0112), u16(3), u32(1), u16(static_cast<uint32_t>(tag)), u16(0);
    u32(0);   // no next IFD
    return e;
}

}  // namespace

bool EscribeJpeg(const Picture& imagen, const std::string& ruta, const OpcionesJpeg& o) {
    if (imagen.empty()) return false;
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(imagen.width);
    c.image_height = static_cast<JDIMENSION>(imagen.height);
    c.input_components = o.gris ? 1 : o.cmyk ? 4 : 3;
    c.in_color_space = o.gris ? JCS_GRAYSCALE : o.cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on the input colour space and component count, so those are set first;
    // quality, sampling and progression change the defaults and come after.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, o.calidad, TRUE);
    // By default libjpeg halves the colour resolution both ways; factors of 1 keep it whole.
    if (!o.gris && !o.cmyk && !o.submuestreo) {
        for (int i = 0; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    }
    if (o.progresivo) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Extra markers are accepted only between the start of compression and the first row.
    if (o.orientacion != 0) {
        const std::vector<uint8_t> exif = ExifOrientacion(o.orientacion, o.exifMotorola);
        jpeg_write_marker(&c, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    std::vector<uint8_t> fila(static_cast<size_t>(imagen.width) * c.input_components);
    // Writing a row advances next_scanline, which is what moves this loop on.
    while (c.next_scanline < c.image_height) {
        const uint32_t* p = imagen.pixels.data() + static_cast<size_t>(c.next_scanline) * imagen.width;
        for (int x = 0; x < imagen.width; ++x) {
            const uint8_t r = (p[x] >> 16) & 0xFF, g = (p[x] >> 8) & 0xFF, b = p[x] & 0xFF;
            uint8_t* s = fila.data() + static_cast<size_t>(x) * c.input_components;
            if (o.gris) {
                // Grey is the green channel alone, not a weighted brightness.
                s[0] = g;
            } else if (o.cmyk) {  // stored inverted, as Adobe writes it: 255 is no ink
                s[0] = r, s[1] = g, s[2] = b, s[3] = static_cast<uint8_t>(255 - (x * 3 + c.next_scanline) % 97);
            } else {
                s[0] = r, s[1] = g, s[2] = b;
            }
        }
        JSAMPROW filas[1] = {fila.data()};
        jpeg_write_scanlines(&c, filas, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

bool EscribePng(const Picture& imagen, const std::string& ruta, const OpcionesPng& o) {
    if (imagen.empty()) return false;
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero result; the file is
    // then closed and the call fails.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    const int tipo = o.color == OpcionesPng::Rgb       ? PNG_COLOR_TYPE_RGB
                     : o.color == OpcionesPng::RgbAlfa ? PNG_COLOR_TYPE_RGB_ALPHA
                     : o.color == OpcionesPng::Gris    ? PNG_COLOR_TYPE_GRAY
                     : o.color == OpcionesPng::GrisAlfa ? PNG_COLOR_TYPE_GRAY_ALPHA
                                                        : PNG_COLOR_TYPE_PALETTE;
    png_set_IHDR(png, info, static_cast<png_uint_32>(imagen.width), static_cast<png_uint_32>(imagen.height), o.bits,
                 tipo, o.entrelazado ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int niveles = 1 << std::min(o.bits, 8);  // the values a small sample holds
    if (o.color == OpcionesPng::Paleta) {
        std::vector<png_color> paleta(static_cast<size_t>(niveles));
        std::vector<png_byte> alfa(static_cast<size_t>(niveles));
        for (int i = 0; i < niveles; ++i) {
            paleta[static_cast<size_t>(i)] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                                              static_cast<png_byte>(i * 91)};
            // Every third entry is fully transparent and the others fade slowly: entries 0 to 4
            // get 0, 254, 253, 0, 251.
            alfa[static_cast<size_t>(i)] = static_cast<png_byte>(i % 3 == 0 ? 0 : 255 - i);
        }
        png_set_PLTE(png, info, paleta.data(), niveles);
        png_set_tRNS(png, info, alfa.data(), niveles, nullptr);
    }
    if (o.gamma > 0) png_set_gAMA(png, info, o.gamma);
    // Palette, transparency and gamma must be set before this call writes them; the sample
    // conversions below are set after it.
    png_write_info(png, info);
    // PNG stores 16-bit samples high byte first, while fila16 holds them in the order of a
    // little-endian machine.
    if (o.bits == 16) png_set_swap(png);
    // Lets the rows below keep one byte per sample; libpng packs them into bits.
    if (o.bits < 8) png_set_packing(png);
    const int canales = o.color == OpcionesPng::Rgb       ? 3
                        : o.color == OpcionesPng::RgbAlfa ? 4
                        : o.color == OpcionesPng::GrisAlfa ? 2
                                                           : 1;
    const size_t ancho = static_cast<size_t>(imagen.width) * canales;
    std::vector<uint16_t> fila16(ancho);
    std::vector<uint8_t> fila8(ancho);
    // Seven passes for an interlaced file, one otherwise. Every pass is given all the rows, and
    // libpng picks the pixels that belong to it, so the rows have to come out the same each time.
    const int pasadas = png_set_interlace_handling(png);
    for (int pasada = 0; pasada < pasadas; ++pasada) {
        for (int y = 0; y < imagen.height; ++y) {
            const uint32_t* p = imagen.pixels.data() + static_cast<size_t>(y) * imagen.width;
            for (int x = 0; x < imagen.width; ++x) {
                const uint32_t r = (p[x] >> 16) & 0xFF, g = (p[x] >> 8) & 0xFF, b = p[x] & 0xFF;
                const uint32_t bajo = static_cast<uint32_t>(x * 29 + y * 71) & 0xFF;  // the low byte of a 16-bit sample
                const uint32_t a = static_cast<uint32_t>(x * 13 + y * 7) & 0xFF;
                uint32_t s[4];
                int n = 0;
                if (o.color == OpcionesPng::Paleta || (o.color == OpcionesPng::Gris && o.bits < 8)) {
                    // Folds the colour into the range of a small sample or palette: red 200, green
                    // 100 and blue 50 give 158, which is 14 at 4 bits and 2 at 2 bits.
                    s[n++] = (r ^ g ^ b) % static_cast<uint32_t>(niveles);
                } else if (o.color == OpcionesPng::Gris || o.color == OpcionesPng::GrisAlfa) {
                    s[n++] = g;
                    if (o.color == OpcionesPng::GrisAlfa) s[n++] = a;
                } else {
                    s[n++] = r, s[n++] = g, s[n++] = b;
                    if (o.color == OpcionesPng::RgbAlfa) s[n++] = a;
                }
                for (int k = 0; k < n; ++k) {
                    const size_t i = static_cast<size_t>(x) * canales + k;
                    // The colour is the high byte and a pattern by position the low one: 0x40 at
                    // (1, 0) becomes 0x401D. Keeping only the high byte gives back the 8-bit
                    // value.
                    fila16[i] = static_cast<uint16_t>(s[k] << 8 | bajo);
                    fila8[i] = static_cast<uint8_t>(s[k]);
                }
            }
            png_write_row(png, o.bits == 16 ? reinterpret_cast<png_bytep>(fila16.data()) : fila8.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}
