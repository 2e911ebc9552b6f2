// The board's rules as numbers: the snap rectangle, where a dealt piece may fall, and how far a
// dropped piece is pulled back so that the player can still reach it. Nothing here draws.
#pragma once

#include <cstdint>

#include "core/comun.h"
#include "platform/raster/region.h"

// What the window shows of the board: the board's size, the scroll values (added to window
// coordinates they give board coordinates) and where the bars stand, in window pixels.
struct VistaTablero {
    int AnchoTablero = 0;    // Pic_Trabajo.Width
    int AltoTablero = 0;     // Pic_Trabajo.Height
    int ValorHor = 0;        // BarraHor.Value
    int ValorVer = 0;        // BarraVer.Value
    int BarraIzquierda = 0;  // Pic_BotonesSiempre.Left
    int BarraAncho = 0;      // Pic_BotonesSiempre.Width
    int BarraAlto = 0;       // Pic_BotonesSiempre.Height
    int HorArriba = 0;       // BarraHor.Top: the visible board ends above it
    int VerIzquierda = 0;    // BarraVer.Left: the visible board ends left of it
};

// The main window's values now.
VistaTablero VistaActual();

// How far the snap rectangle stands in from each side of a piece `lado` pixels long at
// attraction `factor`: Int((100 - factor) / 2 * (lado / 100)), every term a single.
int MargenAtraccion(int16_t factor, int16_t lado);

// The snap rectangle of a piece whose rectangle starts at (x, y): about `factor` percent of
// the piece on each axis, centred in it. Empty when the insets eat the whole side.
RectI RectanguloAtraccion(int x, int y, int16_t factor, int16_t ancho, int16_t alto);

// Whether a piece at (X, Y), its knob margins included, lies wholly on one side of each frame
// line of the target area (x = AnchoImagen and y = AltoImagen, along the whole board).
bool LibreDelMarco(int X, int Y);

// A dealt candidate whose centre would fall under the always-visible bar is moved left so
// that its centre lies on the bar's left edge; any other candidate is left as it is.
int ApartaDeLaBarra(int X, int Y, const VistaTablero& v);

// Draws positions for piece p until one keeps clear of the frame lines (at least one draw).
void EligePosicion(Pieza& p, const VistaTablero& v);

// Pulls a dropped piece back so that at least half of it lies on the visible board and not
// under the always-visible bar. A value that would not fit its 16-bit field is left as it was.
void AcercaPieza(Pieza& p, const VistaTablero& v);
