// What the benchmarks of the real game share: the programs they start, saved games to order
// with an empty history file beside them, and a cold start watched from the X server.
#pragma once

#include <string>

#include "bench/juego/pantalla_x.h"
#include "tests/support/partida.h"

namespace juego {

// The game and the bare window: built beside the benchmark, or named by TESELORA_JUEGO and
// TESELORA_VENTANA_DESNUDA (to measure another build against the same reference).
std::string ProgramaJuego();
std::string ProgramaDesnudo();

// A number from the environment, or `porDefecto`.
int Entorno(const char* nombre, int porDefecto);

// The screen the game sees on the X screen `x`: the scale it plays at (Xvfb sets no Xft.dpi,
// so the desktop is at 100 %, unless TESELORA_ESCALA asks) and its size in game pixels.
// QT_SCALE_FACTOR is set to that scale for every program started after, so that the bare
// window draws at it as the game does.
struct PantallaJuego {
    int escala = 1, ancho = 0, alto = 0;
    // The largest working image this screen gives the game.
    int AnchoImagen() const;
    int AltoImagen() const;
};
PantallaJuego DelJuego(const Pantalla& x);

// How a start went, in milliseconds from the process start, the splash's time on screen
// (from its window mapped to unmapped) left out: the last full-screen window mapped, and the
// last pixel drawn (the last change on the screen before it stood still for half a second).
// The peak memory in MB (10^6 bytes) then.
struct Arranque {
    double mapeada = 0, dibujada = 0, careta = 0, picoMb = 0;
};

// Watches `p`, just started, until its screen stands still. A full-screen window mapped alone
// is sent a Shift key every 20 ms until another window shows or it goes: a splash ends at once.
// Throws when the process ends, when a window that does not cover the screen shows (a message)
// or when nothing stands still within 60 s.
Arranque EsperaArranque(Pantalla& x, const Proceso& p);

// After `p` was killed: until its windows have left the screen.
void EsperaQueSeVaya(Pantalla& x);

// A saved game in `carpeta` (its picture, the session file and an empty history file): the
// cut of `pedido`, its pieces heaped with their cells from (izquierda, arriba), piece m moved by
// (m mod 17, m mod 13), none in its place.
void EscribeMonton(const std::string& carpeta, const partida::Pedido& pedido, int izquierda, int arriba);

// The knob margins of a piece of the cut in the state record (0 but for the classic pieces).
int MargenX();
int MargenY();

}  // namespace juego
