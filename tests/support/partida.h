// Games for the session tests: a puzzle in the state record as the cut would leave it, pieces
// scattered over the board in a shuffled stacking order, and picture files to restore it from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/comun.h"
#include "platform/bmp/bmp.h"

inline bool operator==(const Pieza& a, const Pieza& b) {
    return a.X == b.X && a.Y == b.Y && a.XOrigen == b.XOrigen && a.YOrigen == b.YOrigen;
}
inline void PrintTo(const Pieza& p, std::ostream* os) {
    *os << "{" << p.X << ", " << p.Y << " / " << p.XOrigen << ", " << p.YOrigen << "}";
}

namespace partida {

// The cut of PiezasLado x PiezasLado cells (twice the pieces for the double shapes) into
// pieces of anchoPieza x altoPieza, every piece in its place and Orden the identity.
inline void Corta(int lado, int tipo, int anchoPieza, int altoPieza) {
    G.PiezasLado = static_cast<int16_t>(lado);
    G.TipoPieza = static_cast<int16_t>(tipo);
    G.PiezasDobles = tipo > 1 ? 1 : 0;
    G.NroPiezas = static_cast<int16_t>(lado * lado * (1 + G.PiezasDobles));
    G.AnchoPieza = static_cast<int16_t>(anchoPieza);
    G.AltoPieza = static_cast<int16_t>(altoPieza);
    G.AnchoImagen = static_cast<int16_t>(lado * anchoPieza);
    G.AltoImagen = static_cast<int16_t>(lado * altoPieza);
    G.Piezas.Redimensiona(G.NroPiezas);
    G.Orden.Redimensiona(G.NroPiezas);
    for (int r = 0; r < lado; ++r)
        for (int c = 0; c < lado; ++c)
            for (int i = 0; i <= G.PiezasDobles; ++i) {
                const int m = lado * lado - (r * lado + c) + i * lado * lado;
                G.Piezas(m) = Pieza{static_cast<int16_t>(c * anchoPieza), static_cast<int16_t>(r * altoPieza),
                                    static_cast<int16_t>(c * anchoPieza), static_cast<int16_t>(r * altoPieza)};
                G.Orden(m) = static_cast<int16_t>(m);
            }
}

// Every piece but the first `colocadas` moved to a place of its own on a board of
// anchoTablero x altoTablero, wholly on it; the stacking order shuffled. Fixed seed.
inline void Dispersa(int anchoTablero, int altoTablero, int colocadas = 0, unsigned semilla = 7) {
    std::mt19937 azar(semilla);
    for (int m = colocadas + 1; m <= G.NroPiezas; ++m) {
        Pieza& p = G.Piezas(m);
        do {
            p.X = static_cast<int16_t>(std::uniform_int_distribution<int>(0, anchoTablero - G.AnchoPieza)(azar));
            p.Y = static_cast<int16_t>(std::uniform_int_distribution<int>(0, altoTablero - G.AltoPieza)(azar));
        } while (p.X == p.XOrigen && p.Y == p.YOrigen);
    }
    std::vector<int16_t> orden(static_cast<size_t>(G.NroPiezas));
    std::iota(orden.begin(), orden.end(), int16_t{1});
    std::shuffle(orden.begin(), orden.end(), azar);
    for (int k = 1; k <= G.NroPiezas; ++k) G.Orden(k) = orden[static_cast<size_t>(k - 1)];
}

// A picture file of ancho x alto with a pattern that tells its pixels apart.
inline void EscribeImagen(const std::string& ruta, int ancho, int alto) {
    Picture p;
    p.width = ancho;
    p.height = alto;
    p.pixels.resize(static_cast<size_t>(ancho) * static_cast<size_t>(alto));
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            p.pixels[static_cast<size_t>(y) * static_cast<size_t>(ancho) + static_cast<size_t>(x)] =
                0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 5) & 0xFF) << 8 |
                static_cast<uint32_t>((x + y) & 0xFF);
    const std::vector<uint8_t> bytes = EncodeBmp(p);
    std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The piece table and the stacking order, for comparing two states.
struct Tablero {
    std::vector<Pieza> piezas;
    std::vector<int16_t> orden;
};
inline Tablero TableroActual() {
    Tablero t;
    for (int i = 1; i <= G.Piezas.Superior(); ++i) t.piezas.push_back(G.Piezas(i));
    for (int i = 1; i <= G.Orden.Superior(); ++i) t.orden.push_back(G.Orden(i));
    return t;
}
inline bool operator==(const Tablero& a, const Tablero& b) { return a.piezas == b.piezas && a.orden == b.orden; }

}  // namespace partida
