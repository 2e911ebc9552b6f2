// Cutting the puzzle and drawing its pieces: the outlines of every shape on the working
// bitmap, one piece's mask and image, compositing onto the board and its back buffer.
// A piece is named by its stacking position k (1 = top); the piece is Piezas(Orden(k)).
#pragma once

#include <cstdint>

class Surface;
struct Pieza;

void PreparaBitmap();                                // builds the puzzle from Pic_Origin and the settings
// The board for a window of a new size (AnchoPantalla x AltoPantalla): the scroll bars along its
// edges, the board grown to the visible area and never shrunk, so that every piece stays on
// it, and each bar's range the board's excess over the visible area, its value kept as far as
// it goes and the board moved with it.
void AjustaTablero();
void DibujaModelo();  // the model's pixels, the clean image at half size, before it is first shown
void EnmascaraPieza(int16_t Pieza);                  // fills Pic_PiezaMascara and Pic_PiezaImagen
// The mask EnmascaraPieza gives the classic piece number `numero`, drawn into `mascara` (cell
// sized, white back colour, black pen and solid black fill) and not into the piece buffers.
void DibujaMascaraIrregular(Surface& mascara, int16_t numero);
// Double shapes: the pixel at image point (x, y) of the whole image's mask, every cell's
// figure black on white, as Point would answer it (-1 outside the image).
int32_t PuntoDeMascara(double x, double y);
void MuestraPieza(Surface& destino, int16_t Pieza);  // draws the piece at its place onto destino
void MuestraPieza(Surface& destino, const Pieza& p);  // the same for the piece whose record is p
void Pic_Trabajo_Paint();                            // repaints the board from Pic_Imagen
void RestauraBitmap();                               // shows the clean image over the finished puzzle
void ActualizaBSInfo();                              // recounts the placed pieces and shows the count
