// Pictures made in code, for the tests, the benchmarks and the tools: none of them needs a file.
#pragma once

#include <string>

#include "platform/raster/surface.h"

// A picture with something to see in every piece: a colour gradient with a grid of dots,
// diagonal stripes and dark rings. Never pure magenta, so that a magenta board shows the holes.
Picture ImagenDePrueba(int ancho, int alto);

// Every pixel differs from its neighbours, so that a piece out of place or a pixel off shows.
Picture ImagenDeDetalle(int ancho, int alto);

// Opaque noise, the same for the same seed.
Picture ImagenAlAzar(int ancho, int alto, unsigned semilla);

// Writes the picture as a BMP file at `ruta`; false when it cannot.
bool EscribeBmp(const Picture& imagen, const std::string& ruta);

// An uncompressed BMP of `bits` per pixel (1, 4 or 8 with a palette of their own, 16 or 32),
// top-down when asked, holding the picture's colours as well as the depth can.
bool EscribeBmpBits(const Picture& imagen, const std::string& ruta, int bits, bool arribaAbajo);

// An RLE8 (or RLE4) BMP of the picture's colours as palette indices: runs where pixels repeat,
// literal stretches where they differ, a delta that skips the start of every fifth row and an
// end of picture before the last row, so that every command and the pixels left to index 0 show.
bool EscribeBmpRleDe(const Picture& imagen, const std::string& ruta, bool rle4);

// A file of about 1 KB that claims a picture of ancho x alto: 8 bits a pixel, RLE8, a whole
// palette, and a stream that ends at once, which leaves every pixel the first palette colour
// (0x203040). False when it cannot be written.
bool EscribeBmpRle(const std::string& ruta, int ancho, int alto);
// Writes the picture as a GIF file (each channel taken to 6 levels), which the toolkit cannot
// write; false when it cannot.
bool EscribeGif(const Picture& imagen, const std::string& ruta);

// GIF files of every kind the row reader meets, with a true LZW encoder: the code width grows
// with the table, and a full table stays in use (a deferred clear) unless a clear code comes
// every `limpiaCada` codes. Each pixel becomes an index from its colour, taken modulo the
// table's entries (or modulo 2 ^ bitsMinimos, reaching past the table).
struct OpcionesGif {
    int colores = 256;        // entries in the colour table: 2, 4, ... 256
    int bitsMinimos = 8;      // the LZW minimum code size, 2 to 8; at least the table's bits
    bool entrelazado = false;
    int transparente = -1;    // a graphic control extension with this transparent index
    bool tablaLocal = false;  // the first picture's own table (and a different global one)
    bool sinGlobal = false;   // no global table
    bool animado = false;     // a looping extension and a second, smaller picture after the first
    int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;  // screen around the first picture
    int limpiaCada = 0;       // codes between clear codes; 0: never
    int bloque = 255;         // bytes in each data sub-block
    bool fueraDeTabla = false;
    bool gif87 = false;
};
bool EscribeGifCon(const Picture& imagen, const std::string& ruta, const OpcionesGif& o);
// A GIF of ancho x alto in a few hundred kilobytes: bands of two colours (0x203040 and
// 0xE0D0C0) 64 rows high, every row ending in the light one; a full table never cleared.
bool EscribeGifGrande(const std::string& ruta, int ancho, int alto);

// JPEG and PNG files of every kind the game reads, written through the libraries themselves.
struct OpcionesJpeg {
    int calidad = 90;
    bool progresivo = false;
    bool gris = false;
    bool cmyk = false;     // four channels, Adobe's inverted CMYK, from the picture's colours
    bool submuestreo = true;  // chroma halved both ways (4:2:0); otherwise 4:4:4
    int orientacion = 0;   // an EXIF segment with this orientation tag (1 to 8); 0: none
    bool exifMotorola = false;  // the EXIF segment big-endian ("MM")
};
bool EscribeJpeg(const Picture& imagen, const std::string& ruta, const OpcionesJpeg& o = {});

struct OpcionesPng {
    enum Color { Rgb, RgbAlfa, Gris, GrisAlfa, Paleta } color = Rgb;
    int bits = 8;  // 8 or 16; 1, 2, 4 or 8 for Gris and Paleta
    bool entrelazado = false;  // Adam7
    double gamma = 0;          // a gAMA chunk with this file gamma; 0: none
};
// The samples come from the picture's colours, 16-bit ones with low bytes of their own (and
// alpha, where there is one, varies from pixel to pixel), so that each conversion shows.
bool EscribePng(const Picture& imagen, const std::string& ruta, const OpcionesPng& o = {});
