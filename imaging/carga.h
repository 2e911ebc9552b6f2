// Loading the puzzle picture as the game does: the file into Pic_W at its own size, then
// zoomed into Pic_Origin, from which the pieces are cut. Shared by the session loader, the
// settings dialog and the cut-inspection tool, so that all of them see the same pixels.
#pragma once

#include <string>

// Clears the pictures of Pic_Origin and Pic_W, then loads the picture file `ruta` into Pic_W,
// which takes its size. Answers 0 or the run-time error number of the load (Pic_W then keeps
// no picture).
int CargaImagen(const std::string& ruta);

// Sizes Pic_Origin to Int(width of Pic_W * zoom / 100) x Int(height of Pic_W * zoom / 100),
// StretchBlts the whole of Pic_W onto it (COLORONCOLOR, SRCCOPY), makes the result Pic_Origin's
// picture and clears Pic_W's picture. Runs whatever the load gave.
void ZoomImagen(int zoom);

// Both in turn: the error of the load (0 when it worked); Pic_Origin is scaled either way.
int CargaImagenZoom(const std::string& ruta, int zoom);
