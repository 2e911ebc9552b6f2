// Looking at the piece table from outside the game: naming pieces by their cell, and the
// consistency check that the session tests and the session fuzzer hold every board to.
#pragma once

#include <cstdint>
#include <string>

// The number of the piece in the cell in column c and row r (the frame, for the double shapes).
int NumeroDeCelda(int c, int r);

// The stacking position of piece n, or 0 when no position holds it.
int16_t PosicionDe(int n);

// What makes the board (anchoTablero x altoTablero) inconsistent, or "" when it is not:
// NroPiezas against PiezasLado and TipoPieza, the table sizes, Orden a permutation, the places
// of the cut, positions on the board.
std::string ProblemaTablero(int anchoTablero, int altoTablero);
