/*
 * Defines the shared state record and resets it by assigning a default-built one, which also
 * empties the tables, so LlenaTablas must run again before captions, piece lines or colours are
 * read. Espera takes its delay from the record's current speed.
 */
#include "core/comun.h"

#include <cstdint>
#include <cstdio>

#include "platform/system/pacing.h"
#include "platform/system/timeofday.h"

Comun G;

void ReiniciaEstado() { G = Comun{}; }

// A negative n becomes 0 before the cast, which would otherwise turn it into a huge length.
std::string FijaTexto(const std::string& s, int n) { return PadRight(s, n > 0 ? static_cast<size_t>(n) : 0); }

void LlenaTablas() {
    static const char* const captions[NRO_COMANDOS] = {
        "Ayuda de la aplicación", "Personalizar la aplicación", "Mostrar modelo",       "Barajar piezas",
        "Mostrar piezas ocultas", "Mostrar piezas colocadas",   "Ordenar piezas",       "Tutor de juego",
        "Resolver puzzle",        "Histórico de puzzles",       "Salir de la aplicación",
    };
    for (int i = 1; i <= NRO_COMANDOS; ++i) G.TextoBoton(i) = FijaTexto(captions[i - 1], LARGO_TEXTO_BOTON);

    // " 3 x  3 ->   9" for n pieces per side; " 3 x  3 x 2 ->  18" at 20 + n for the double shapes.
    char line[32];
    for (int n = 3; n <= 20; ++n) {
        std::snprintf(line, sizeof line, "%2d x %2d -> %3d", n, n, n * n);
        G.TextoPiezas(n) = FijaTexto(line, LARGO_TEXTO_PIEZAS);
        // The longest line, "20 x 20 x 2 -> 800", fills the 18 characters exactly.
        std::snprintf(line, sizeof line, "%2d x %2d x 2 -> %3d", n, n, 2 * n * n);
        G.TextoPiezas(20 + n) = FijaTexto(line, LARGO_TEXTO_PIEZAS);
    }

    G.ColoresFondo(0) = RGB(255, 255, 255);  // white
    G.ColoresFondo(1) = RGB(255, 255, 0);    // yellow
    G.ColoresFondo(2) = RGB(0, 128, 0);      // green
    G.ColoresFondo(3) = RGB(128, 0, 0);      // dark red
    G.ColoresFondo(4) = RGB(0, 0, 255);      // blue
    G.ColoresFondo(5) = RGB(0, 0, 0);        // black
}

void Espera(int n) {
    // Flushed before the early return, so drawing appears even at speed 100, where passes is 0.
    PacingFlush();
    const int64_t passes = 7000 - 70 * static_cast<int64_t>(G.Velocidad);
    if (passes <= 0 || n <= 0) return;  // a loop from 1 to a bound below 1 never runs
    PauseMicroseconds(passes * n);
}
