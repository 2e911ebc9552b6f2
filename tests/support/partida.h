// Games made to order in the state record: a cut without windows, pieces scattered over the
// board in a shuffled stacking order, and whole saved games with their picture, for the session
// tests, the benchmarks, the memory measurement and teselora-partida.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/comun.h"

bool operator==(const Pieza& a, const Pieza& b);
void PrintTo(const Pieza& p, std::ostream* os);

namespace partida {

// The cut of lado x lado cells of shape `tipo` (twice the pieces for the double shapes) into
// pieces of anchoPieza x altoPieza, every piece in its place and Orden the identity.
void Corta(int lado, int tipo, int anchoPieza, int altoPieza);

// Every piece but the first `colocadas` moved to a place of its own on a board of
// anchoTablero x altoTablero, wholly on it; the stacking order shuffled. Fixed seed.
void Dispersa(int anchoTablero, int altoTablero, int colocadas = 0, unsigned semilla = 7);

// A saved game: its picture, its cut and the screen whose board it is scattered over.
struct Pedido {
    int tipo = 1;                // piece shape
    int lado = 4;                // pieces per side
    int ancho = 400, alto = 300; // the picture, before the zoom
    int zoom = 100;
    int colocadas = 0;           // pieces 1 to colocadas stay in their place
    unsigned semilla = 7;        // of the scatter
    int anchoPantalla = 640, altoPantalla = 480;
};

// Writes the picture "foto.bmp" into `carpeta` and puts the game in the state record: the
// settings of a first start with `carpeta` as the game's folder, at speed 100, a game in play
// for 754 seconds cut from the picture at its zoom, its pieces scattered over the board the
// screen gives it (the visible board, or the picture and 200 pixels where that is larger).
// False when the picture cannot be written.
bool Monta(const std::string& carpeta, const Pedido& pedido);

// Monta, then the session file beside the picture. False when a file cannot be written.
bool Escribe(const std::string& carpeta, const Pedido& pedido);

// The piece table and the stacking order, for comparing two states.
struct Tablero {
    std::vector<Pieza> piezas;
    std::vector<int16_t> orden;
    bool operator==(const Tablero&) const = default;
};
Tablero TableroActual();

}  // namespace partida
