// Loading the puzzle picture as the game does: the file into Pic_W at its own size, then
// zoomed into Pic_Origin, from which the pieces are cut. Shared by the session loader, the
// settings dialog and the cut-inspection tool, so that all of them see the same pixels.
#pragma once

#include <string>

// Size limits of the working image, the picture at its zoom, bounds included. The largest is
// G.AnchoMaximoImagen x G.AltoMaximoImagen: the room a full-screen board leaves beside a
// one-column command bar and the scroll bars, never less than 1024 x 768 and never more than a
// saved game may hold, so that every game saved on any screen can be restored on any other.
inline constexpr int ANCHO_MINIMO = 320, ALTO_MINIMO = 240;
inline constexpr int ANCHO_RESTAURABLE = 4096, ALTO_RESTAURABLE = 2160;
void FijaLimitesImagen(int anchoPantalla, int altoPantalla);
bool TamanoPermitido(int ancho, int alto);    // within the limits in force
bool TamanoRestaurable(int ancho, int alto);  // a saved game's working image, from any screen

// The two lines of the messages that print the limits, 15 blanks first, without a full stop:
// "               Entre 320 y 1.024 pixels de anchura" and its height's line.
std::string LineaLimiteAnchura(int maximo);
std::string LineaLimiteAltura(int maximo);

// One side of the picture at `zoom` percent: Int(lado * zoom / 100).
int LadoConZoom(int lado, int zoom);

// Clears the pictures of Pic_Origin and Pic_W, then loads the picture file `ruta` (turned as its
// EXIF orientation says when `orientada`) at `zoom` into Pic_Origin: Int(W * zoom / 100) x
// Int(H * zoom / 100) for a picture of W x H, the very pixels that stretching the whole picture
// onto it (COLORONCOLOR, SRCCOPY) gives, without the whole picture ever in memory: only the rows
// and columns the stretch takes are kept. At 100 % the picture is a shared load (pictures.h).
// Pic_W, the loading buffer of a whole picture, stays empty. Answers 0 or the run-time error
// number of the load, with Pic_Origin then 0 x 0 and without a picture; `ancho` x `alto` is
// W x H when the load worked. The size can be known before, from the file's header alone:
// PictureFileSize (platform/toolkit/pictures.h) reads it even of a picture too large to load.
int CargaImagenZoom(const std::string& ruta, int zoom, bool orientada, int& ancho, int& alto);
int CargaImagenZoom(const std::string& ruta, int zoom, bool orientada);

// Pic_W without a picture and without pixels.
void VaciaPicW();
