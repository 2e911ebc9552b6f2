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

// A file of about 1 KB that claims a picture of ancho x alto: 8 bits a pixel, RLE8, a whole
// palette, and a stream that ends at once, which leaves every pixel the first palette colour
// (0x203040). False when it cannot be written.
bool EscribeBmpRle(const std::string& ruta, int ancho, int alto);
// Writes the picture as a GIF file (each channel taken to 6 levels), which the toolkit cannot
// write; false when it cannot.
bool EscribeGif(const Picture& imagen, const std::string& ruta);
