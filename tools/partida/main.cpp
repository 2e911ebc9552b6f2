// teselora-partida FOLDER SHAPE PIECES_PER_SIDE [WIDTH HEIGHT]: writes a saved game to order
// (a generated picture, 1024 x 768 unless told, and the session file) into FOLDER.
#include <cstdio>
#include <cstdlib>

#include "tests/support/partida.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: teselora-partida FOLDER SHAPE PIECES_PER_SIDE [WIDTH HEIGHT]\n");
        return 2;
    }
    const int tipo = std::atoi(argv[2]), lado = std::atoi(argv[3]);
    const int ancho = argc == 6 ? std::atoi(argv[4]) : 1024, alto = argc == 6 ? std::atoi(argv[5]) : 768;
    if (tipo < 0 || tipo > 5 || lado < 3 || lado > 20 || ancho < lado || alto < lado) {
        std::fprintf(stderr, "teselora-partida: shape 0..5, 3..20 pieces per side\n");
        return 2;
    }
    // Scattered over the board of a 1024 x 768 screen, the screen of the memory measurement.
    const partida::Pedido pedido{.tipo = tipo, .lado = lado, .ancho = ancho, .alto = alto, .semilla = 11,
                                 .anchoPantalla = 1024, .altoPantalla = 768};
    if (!partida::Escribe(argv[1], pedido)) {
        std::fprintf(stderr, "teselora-partida: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
