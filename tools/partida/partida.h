// A saved game made to order: a generated picture and a session file in a folder, with every
// piece at a random place, as benchmarks, measurements and manual tests need one.
#pragma once

#include <string>

// Writes "foto.bmp" (ancho x alto) and the session file into `carpeta`: `lado` x `lado` cells
// of shape `tipo`, saved at speed 100. Leaves the state record holding that game. False when
// a file cannot be written.
bool EscribePartida(const std::string& carpeta, int tipo, int lado, int ancho, int alto);
