#include "board/tablero.h"

// Filled in with the play on the board.
void Barajar() {}
void PiezaPrioritaria(int16_t) {}
void Pic_Trabajo_MouseDown(int, int, double, double) {}
void Pic_Trabajo_MouseMove(int, int, double, double) {}
void Pic_Trabajo_MouseUp(int, int, double, double) {}
void BarraHor_Change() {}
void BarraVer_Change() {}
