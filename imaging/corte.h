// The steps of the cut that PreparaBitmap runs in turn, for the routines of imaging/, for the
// session's repair (the places of the pieces) and for the tests and tools that look at one step.
// All work on G and the main window's surfaces.
#pragma once

#include <cstdint>

#include "platform/raster/surface.h"

// Degrees to the radians of the arc primitive, with pi taken as 3.141593.
inline constexpr double GRADO = 0.0174532944;

inline constexpr Color NEGRO = RGB(0, 0, 0);
inline constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);

// Scroll bars keep the thickness they were designed with.
inline constexpr int GROSOR_BARRA = 16;

// Everything PreparaBitmap does but the deal: geometry, layout, surfaces, outlines and, unless
// Restaurando, the piece table with every piece in its place.
void CortaPuzzle();

// The piece table of a new cut, Piezas and Orden sized to NroPiezas: cell (c, r) holds piece
// N² - (r N + c), a double cell also that number + N², its figure; every piece lies in its place
// and piece m is at stacking position m.
void LlenaPiezas();
// The place of piece m in the cut (its cell's top-left corner), as LlenaPiezas gives it.
void PuestoDe(int m, int16_t& x, int16_t& y);

// Irregular pieces: the two knob templates in Pic_Temporal, then the probes that correct them
// by a pixel and set AjusteX and AjusteY. Need the cell geometry.
void DibujaPlantillas();
void SondeaPlantillas();
// Then each template agrees with the outline drawn around a piece of its kind: nothing beyond
// it, everything inside it, and the outline's pixels that no neighbour takes. Needs the probes.
void CasaPlantillas();

// The outlines' colour on a board of colour index `fondo`: black up to green, white from dark
// red on.
inline Color ColorDeLinea(int fondo) { return fondo <= 2 ? NEGRO : BLANCO; }

// Pic_Bitmap made again from the clean image with every outline on it, in the line colour the
// board's colour takes (ColorLinea is set), and Pic_Mascara with the double shapes' figure.
// Needs the cell geometry and, for irregular pieces, the templates.
void DibujaContornos();

// Outlines on Pic_Bitmap in ColorLinea (double shapes also fill their figure on Pic_Mascara).
void DibujaRectangulos();
void DibujaIrregulares();
void DibujaDobles();
// The irregular seams between the cells of columns c0 to c1 and rows r0 to r1 (any whole
// numbers, also beyond the puzzle), drawn on s in `color` with the image's point (ox, oy) at
// s's origin: DibujaIrregulares draws them all on Pic_Bitmap, within its box. With `cerrar`,
// each shoulder is also joined by lines to the head it ends at and to the corner where four
// pieces meet, where on large pieces the arcs leave a gap: the outline that bounds each piece,
// never drawn on the picture.
void DibujaCosturas(Surface& s, Color color, int c0, int c1, int r0, int r1, int ox, int oy, bool cerrar);

// Double shapes: the figure of the cell whose top-left corner is (x, y), filled black on
// `mascara`. Every cell's figure is the one at (0, 0) moved by whole pixels, so Pic_Mascara,
// one cell in size, holds the figure of every cell.
void FiguraDeCelda(Surface& mascara, int x, int y);

// The box outline of the cell in column c and row r, the frame every rectangle gets.
void DibujaCajaCelda(int c, int r);
