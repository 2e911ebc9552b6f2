// The mouse in the real game, on the X server of $DISPLAY (see bench/juego/en-xvfb.sh): the
// game's own processor time for each synthesized mouse move over a restored game, against a
// move over the empty board of the same game in the same run. Rounds alternate a block of
// moves over the empty board with a block over the pieces (without a button, along the left
// edge of the heap, where the pointer lies in the cells of many pieces) or a block of drag
// steps (the heap's top piece held and moved back and forth by a few pixels). The moves come
// one every 4 ms, so that none waits for the one before it and none is merged with another.
// Counters: the median time per move of each block kind in microseconds, their ratio, and the
// X server's time per move when XVFB_PID names it.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "bench/juego/juego.h"
#include "tests/support/tempfolder.h"

namespace {

using namespace juego;

constexpr auto CADA = std::chrono::microseconds(4000);  // between two moves
constexpr int IZQUIERDA = 300, ARRIBA = 200;             // the heap's cells start here
constexpr int VACIO_X = 100, VACIO_Y = 300;              // empty board, left of the heap

// Processor time of the game and of the X server over a block of moves, per move.
struct Bloque {
    double juegoUs = 0, servidorUs = 0;
};

// `n` moves to the points `punto(i)`, paced; what they cost once the last was handled.
template <class Punto>
Bloque Mueve(Pantalla& x, const Proceso& p, pid_t servidor, int n, Punto punto) {
    x.Mueve(punto(-1).first, punto(-1).second);  // the first point, before counting
    x.Atiende(std::chrono::milliseconds(50));
    const int64_t juego0 = p.CpuNs(), servidor0 = servidor > 0 ? CpuNsDe(servidor) : 0;
    Reloj::time_point siguiente = Reloj::now();
    for (int i = 0; i < n; ++i) {
        const auto [px, py] = punto(i);
        x.Mueve(px, py);
        siguiente += CADA;
        while (Reloj::now() < siguiente) {
            x.Atiende(std::chrono::duration_cast<std::chrono::microseconds>(siguiente - Reloj::now()));
        }
    }
    x.Sincroniza();
    x.Atiende(std::chrono::milliseconds(50));  // the last move handled
    Bloque b;
    b.juegoUs = (p.CpuNs() - juego0) / 1e3 / n;
    if (servidor > 0) b.servidorUs = (CpuNsDe(servidor) - servidor0) / 1e3 / n;
    return b;
}

enum class Modo { Encima, Arrastre };

void BM_Raton(benchmark::State& state, int tipo, int lado, int ancho, int alto, Modo modo) {
    const TempFolder carpeta;
    const partida::Pedido pedido{.tipo = tipo, .lado = lado, .ancho = ancho, .alto = alto, .semilla = 11,
                                 .anchoPantalla = 1024, .altoPantalla = 768};
    EscribeMonton(carpeta.path(), pedido, IZQUIERDA, ARRIBA);
    const int altoCelda = G.AltoPieza + 2 * MargenY();
    // The top piece: the first of the stacking order.
    const Pieza& arriba = G.Piezas(G.Orden(1));
    const int centroX = arriba.X + G.AnchoPieza / 2, centroY = arriba.Y + G.AltoPieza / 2;

    Pantalla x;
    const pid_t servidor = Entorno("XVFB_PID", 0);
    const int n = Entorno("TESELORA_MOVIMIENTOS", 250), rondas = Entorno("TESELORA_RONDAS", 5);
    x.Mueve(x.Ancho() / 2, 5);
    x.Olvida();
    Proceso p(ProgramaJuego(), carpeta.path(), carpeta / "salida.log");
    EsperaArranque(x, p);

    // Up and down a column, two pixels a move, over `alto` pixels from y0.
    auto columna = [](int cx, int y0, int largo) {
        return [=](int i) { const int k = (i + 1) % largo; return std::pair{cx, y0 + 2 * std::min(k, largo - k)}; };
    };
    const int largo = std::max(4, (altoCelda - 8) / 4);
    std::vector<double> vacio, sobre, servidorVacio, servidorSobre;
    for (auto _ : state) {
        for (int r = 0; r < rondas; ++r) {
            const Bloque v = Mueve(x, p, servidor, n, columna(VACIO_X, VACIO_Y, largo));
            Bloque s;
            if (modo == Modo::Encima) {
                s = Mueve(x, p, servidor, n, columna(IZQUIERDA + 3, ARRIBA + 4, largo));
            } else {
                x.Mueve(centroX, centroY);
                x.Atiende(std::chrono::milliseconds(50));
                x.Boton(true);
                x.Atiende(std::chrono::milliseconds(200));  // the lift and its sound
                s = Mueve(x, p, servidor, n, [&](int i) { return std::pair{centroX + (i % 2) * 3, centroY + (i % 2) * 2}; });
                x.Boton(false);
                x.Atiende(std::chrono::milliseconds(200));  // the drop
            }
            vacio.push_back(v.juegoUs);
            sobre.push_back(s.juegoUs);
            servidorVacio.push_back(v.servidorUs);
            servidorSobre.push_back(s.servidorUs);
        }
    }
    if (!p.Vive()) state.SkipWithError("the game ended during the moves");
    state.counters["empty_us"] = Mediana(vacio);
    state.counters["pieces_us"] = Mediana(sobre);
    state.counters["x_empty"] = Mediana(sobre) / Mediana(vacio);
    if (servidor > 0) {
        state.counters["xserver_empty_us"] = Mediana(servidorVacio);
        state.counters["xserver_pieces_us"] = Mediana(servidorSobre);
    }
    state.counters["cell_w"] = G.AnchoPieza + 2 * MargenX();
    state.counters["cell_h"] = altoCelda;
}

// Moves without a button: for every shape, the heap of a 20 x 20 cut and the nine large pieces
// of a 3 x 3 cut of a 1024 x 768 picture (341 x 256 pieces, which only a saved game can hold).
#define TESELORA_ENCIMA(nombre, tipo)                                                                           \
    BENCHMARK_CAPTURE(BM_Raton, encima_monton_20x20_##nombre, tipo, 20, 1024, 768, Modo::Encima)->Iterations(1); \
    BENCHMARK_CAPTURE(BM_Raton, encima_3x3_341x256_##nombre, tipo, 3, 1024, 768, Modo::Encima)->Iterations(1);
TESELORA_ENCIMA(rectangulos, 0)
TESELORA_ENCIMA(irregulares, 1)
TESELORA_ENCIMA(circulos, 2)
TESELORA_ENCIMA(rectangulos_dobles, 3)
TESELORA_ENCIMA(elipses, 4)
TESELORA_ENCIMA(estrellas, 5)
#undef TESELORA_ENCIMA

// Drag steps: the largest cell the settings offer (140 x 140 classic pieces) and the 341 x 256
// classic pieces of a saved game.
BENCHMARK_CAPTURE(BM_Raton, arrastre_140x140_irregulares, 1, 3, 420, 420, Modo::Arrastre)->Iterations(1);
BENCHMARK_CAPTURE(BM_Raton, arrastre_341x256_irregulares, 1, 3, 1024, 768, Modo::Arrastre)->Iterations(1);

}  // namespace
