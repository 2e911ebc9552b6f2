// Loading the puzzle picture as the game does: the file into Pic_W at its own size, then
// zoomed into Pic_Origin, from which the pieces are cut. Shared by the session loader, the
// settings dialog and the cut-inspection tool, so that all of them see the same pixels.
#pragma once

#include <string>

// Size limits of the working image, the picture at its zoom, bounds included.
inline constexpr int ANCHO_MINIMO = 320, ANCHO_MAXIMO = 1024;
inline constexpr int ALTO_MINIMO = 240, ALTO_MAXIMO = 768;
bool TamanoPermitido(int ancho, int alto);

// One side of the picture at `zoom` percent: Int(lado * zoom / 100).
int LadoConZoom(int lado, int zoom);

// Clears the pictures of Pic_Origin and Pic_W, then loads the picture file `ruta` into Pic_W,
// which takes its size. Answers 0 or the run-time error number of the load (Pic_W then keeps
// no picture). The size can be known before, from the file's header alone: PictureFileSize
// (platform/toolkit/pictures.h) reads it even of a picture too large to load.
int CargaImagen(const std::string& ruta);

// Sizes Pic_Origin to Int(width of Pic_W * zoom / 100) x Int(height of Pic_W * zoom / 100),
// StretchBlts the whole of Pic_W onto it (COLORONCOLOR, SRCCOPY), makes the result Pic_Origin's
// picture and empties Pic_W. Runs whatever the load gave.
void ZoomImagen(int zoom);

// Both in turn: the error of the load (0 when it worked); Pic_Origin is scaled either way.
int CargaImagenZoom(const std::string& ruta, int zoom);

// Pic_W without a picture and without pixels: the loading buffer gives its memory back, which
// for a picture of the largest size is some hundreds of megabytes.
void VaciaPicW();
