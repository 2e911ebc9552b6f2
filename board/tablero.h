// Play on the board: the deal, the mouse over the board (pick, drag, drop) and scrolling.
// A piece is named by its stacking position k (1 = top); the piece is Piezas(Orden(k)).
#pragma once

#include <cstdint>

void Barajar();                       // deals the pieces (or redraws a restored game)
// Draws the back buffer whole again (background, frame, every piece as it is shown now, the
// clean image over a finished puzzle), as after the board has grown, and the board from it.
// Not while a piece is lifted: it lives outside the back buffer.
void RepintaTablero();
void PiezaPrioritaria(int16_t Pieza); // brings stacking position Pieza to the top

// The piece under the board point (X, Y), hit on its own pixels: its stacking position, or 0.
// Leaves the record of the last piece tried in PiezaActual.
int16_t PiezaBajoPuntero(double X, double Y);

// Lifts the piece at position 1 out of the back buffer and shows it on the board; (X, Y) is
// the reference point the following moves are measured from.
void LevantaPieza(int16_t X, int16_t Y);
// Moves the lifted piece by the difference between (X, Y) and the previous reference point,
// touching only its old and new cells on the screen.
void MuevePieza(float X, float Y);

class VentanaTeselora;

// Wires the board's mouse and repaint events and the scroll bars' changes to the handlers below.
void ConectaTablero(VentanaTeselora& v);

// Handlers of the main window's board and scroll bars.
void Pic_Trabajo_MouseDown(int Button, int Shift, double X, double Y);
void Pic_Trabajo_MouseMove(int Button, int Shift, double X, double Y);
void Pic_Trabajo_MouseUp(int Button, int Shift, double X, double Y);
void BarraHor_Change();
void BarraVer_Change();
