#include "imaging/piezas.h"

// Filled in with the cutting of the puzzle.
void PreparaBitmap() {}
void EnmascaraPieza(int16_t) {}
void MuestraPieza(Surface&, int16_t) {}
void Pic_Trabajo_Paint() {}
void RestauraBitmap() {}
void ActualizaBSInfo() {}
