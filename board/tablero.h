// Play on the board: the deal, the mouse over the board (pick, drag, drop) and scrolling.
#pragma once

#include <cstdint>

void Barajar();                       // deals the pieces (or redraws a restored game)
void PiezaPrioritaria(int16_t Pieza); // brings stacking position Pieza to the top

// Handlers of the main window's board and scroll bars.
void Pic_Trabajo_MouseDown(int Button, int Shift, double X, double Y);
void Pic_Trabajo_MouseMove(int Button, int Shift, double X, double Y);
void Pic_Trabajo_MouseUp(int Button, int Shift, double X, double Y);
void BarraHor_Change();
void BarraVer_Change();
