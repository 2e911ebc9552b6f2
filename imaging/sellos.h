// Arcs and whole figures drawn once and laid down again wherever the same figure recurs:
// every seam of a puzzle repeats the same few arcs at whole-pixel steps, and rasterising an
// arc costs far more than copying its pixels. A figure's pixels depend only on where its
// centre falls on the pixel grid (floor(v + 0.5), surface.h) and on its radius, aspect, angles
// and pen, so laying down the pixels the primitive drew for one is the same as drawing it
// again. Both routines take the arguments of Surface::Circle and Surface::Ellipse.
#pragma once

#include "platform/raster/surface.h"

void Arco(Surface& s, double x, double y, double radio, Color c, double desde, double hasta, double aspecto);
void Figura(Surface& s, double x, double y, double radio, Color c, double aspecto);  // filled per FillStyle

// Forgets the figures kept so far (a new puzzle has new sizes).
void OlvidaSellos();

// False: every figure goes straight to the primitive. The tests compare both ways.
extern bool UsaSellos;
