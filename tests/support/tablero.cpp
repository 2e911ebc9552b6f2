/*
 * Reads the board straight from the global G and changes nothing in it. ProblemaTablero returns at
 * the first rule broken, going from the settings to the table sizes and then to the single pieces,
 * because the later loops index tables whose size the earlier checks have established.
 */
#include "tests/support/tablero.h"

#include <vector>

#include "core/comun.h"
#include "imaging/corte.h"
#include "persistence/formato_sesion.h"

// Numbers run backwards from the last cell: with 4 pieces per side, cell (0, 0) holds piece 16 and
// cell (3, 3) holds 16 - 15 = 1.
int NumeroDeCelda(int c, int r) { return G.PiezasLado * G.PiezasLado - (r * G.PiezasLado + c); }

int16_t PosicionDe(int n) {
    for (int k = 1; k <= G.NroPiezas; ++k) {
        if (G.Orden(k) == n) return static_cast<int16_t>(k);
    }
    return 0;
}

std::string ProblemaTablero(int anchoTablero, int altoTablero) {
    if (G.PiezasLado < 3 || G.PiezasLado > 20) return "PiezasLado " + std::to_string(G.PiezasLado);
    if (G.TipoPieza < 0 || G.TipoPieza > 5) return "TipoPieza " + std::to_string(G.TipoPieza);
    if (G.PiezasDobles != (G.TipoPieza > 1 ? 1 : 0)) return "PiezasDobles does not follow TipoPieza";
    if (G.NroPiezas != G.PiezasLado * G.PiezasLado * (1 + G.PiezasDobles))
        return "NroPiezas " + std::to_string(G.NroPiezas) + " is not the cut's";
    const int n = G.NroPiezas;
    if (G.Piezas.Superior() != n || G.Orden.Superior() != n) return "Piezas or Orden not sized to NroPiezas";
    // Entry 0 stays unused. With n positions, values within 1 to n and no repeats, every piece
    // must appear once.
    std::vector<bool> visto(static_cast<size_t>(n) + 1, false);
    for (int k = 1; k <= n; ++k) {
        const int m = G.Orden(k);
        if (m < 1 || m > n || visto[static_cast<size_t>(m)])
            return "Orden(" + std::to_string(k) + ") = " + std::to_string(m) + " breaks the permutation";
        visto[static_cast<size_t>(m)] = true;
    }
    bool todasEnSuSitio = true;
    for (int m = 1; m <= n; ++m) {
        const Pieza& p = G.Piezas(m);
        int16_t x, y;
        PuestoDe(m, x, y);
        const std::string cual = "piece " + std::to_string(m);
        if (p.XOrigen != x || p.YOrigen != y) return cual + ": its place is not the cut's";
        if (p.X < PosicionMinima(G.AnchoPieza) || p.X > PosicionMaxima(G.AnchoPieza, anchoTablero) ||
            p.Y < PosicionMinima(G.AltoPieza) || p.Y > PosicionMaxima(G.AltoPieza, altoTablero))
            return cual + " at (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") is off the board";
        if (p.X != p.XOrigen || p.Y != p.YOrigen) todasEnSuSitio = false;
    }
    // This holds one way only: a board with every piece in place and the flag at FALSO passes.
    if (G.ImagenRestaurada != FALSO && !todasEnSuSitio) return "ImagenRestaurada with pieces out of place";
    return "";
}
