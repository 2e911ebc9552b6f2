// The mouse in the real game, on the X server of $DISPLAY (see bench/juego/en-xvfb.sh): the
// game's own processor time for each synthesized mouse move over a restored game, against a
// move over the empty board of the same game in the same run. Rounds alternate a block of
// moves over the empty board with a block over the pieces (without a button, along the left
// edge of the heap, where the pointer lies in the cells of many pieces) or a block of drag
// steps (the heap's top piece held and moved back and forth by a few pixels). The moves come
// one every 4 ms, so that none waits for the one before it and none is merged with another.
// Places are in game pixels, multiplied by the game's scale on the X screen.
// Counters: the median time per move of each block kind in microseconds, their ratio, and the
// X server's time per move when XVFB_PID names it.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "bench/juego/juego.h"
#include "core/geometria.h"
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
Bloque Mueve(Pantalla& x, int escala, const Proceso& p, pid_t servidor, int n, Punto punto) {
    x.Mueve(escala * punto(-1).first, escala * punto(-1).second);  // the first point, before counting
    x.Atiende(std::chrono::milliseconds(50));
    const int64_t juego0 = p.CpuNs(), servidor0 = servidor > 0 ? CpuNsDe(servidor) : 0;
    Reloj::time_point siguiente = Reloj::now();
    for (int i = 0; i < n; ++i) {
        const auto [px, py] = punto(i);
        x.Mueve(escala * px, escala * py);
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

// The fewest pieces a side the settings dialog offers for a working image of ancho x alto.
int MenosPiezas(int ancho, int alto) {
    for (int lado = 3; lado <= 20; ++lado) {
        if (LadoAdmitido(lado, ancho, alto)) return lado;
    }
    return 20;
}

// A picture of 0 x 0 is the largest the screen gives the game; 0 pieces a side the fewest
// that the settings dialog offers for the picture.
void BM_Raton(benchmark::State& state, int tipo, int lado, int ancho, int alto, Modo modo) {
    const TempFolder carpeta;
    Pantalla x;
    const PantallaJuego pj = DelJuego(x);
    if (ancho == 0) ancho = pj.AnchoImagen(), alto = pj.AltoImagen();
    if (lado == 0) lado = MenosPiezas(ancho, alto);
    const partida::Pedido pedido{.tipo = tipo, .lado = lado, .ancho = ancho, .alto = alto, .semilla = 11,
                                 .anchoPantalla = pj.ancho, .altoPantalla = pj.alto};
    EscribeMonton(carpeta.path(), pedido, IZQUIERDA, ARRIBA);
    const int altoCelda = G.AltoPieza + 2 * MargenY();
    // The top piece: the first of the stacking order.
    const Pieza& arriba = G.Piezas(G.Orden(1));
    const int centroX = arriba.X + G.AnchoPieza / 2, centroY = arriba.Y + G.AltoPieza / 2;

    const pid_t servidor = Entorno("XVFB_PID", 0);
    const int n = Entorno("TESELORA_MOVIMIENTOS", 250), rondas = Entorno("TESELORA_RONDAS", 5);
    x.Mueve(x.Ancho() / 2, 5 * pj.escala);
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
            const Bloque v = Mueve(x, pj.escala, p, servidor, n, columna(VACIO_X, VACIO_Y, largo));
            Bloque s;
            if (modo == Modo::Encima) {
                s = Mueve(x, pj.escala, p, servidor, n, columna(IZQUIERDA + 3, ARRIBA + 4, largo));
            } else {
                x.Mueve(pj.escala * centroX, pj.escala * centroY);
                x.Atiende(std::chrono::milliseconds(50));
                x.Boton(true);
                x.Atiende(std::chrono::milliseconds(200));  // the lift and its sound
                s = Mueve(x, pj.escala, p, servidor, n, [&](int i) { return std::pair{centroX + (i % 2) * 3, centroY + (i % 2) * 2}; });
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
    state.counters["scale"] = pj.escala;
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

// Drag steps of classic pieces: the largest cell the settings offer (140 x 140 pieces), the
// 341 x 256 pieces of a saved game, and on the largest picture the screen gives the game the
// pieces of the fewest a side the settings offer for it and of a 3 x 3 cut.
BENCHMARK_CAPTURE(BM_Raton, arrastre_140x140_irregulares, 1, 3, 420, 420, Modo::Arrastre)->Iterations(1);
BENCHMARK_CAPTURE(BM_Raton, arrastre_341x256_irregulares, 1, 3, 1024, 768, Modo::Arrastre)->Iterations(1);
BENCHMARK_CAPTURE(BM_Raton, arrastre_mayor_imagen_menos_piezas_irregulares, 1, 0, 0, 0, Modo::Arrastre)->Iterations(1);
BENCHMARK_CAPTURE(BM_Raton, arrastre_mayor_imagen_3x3_irregulares, 1, 3, 0, 0, Modo::Arrastre)->Iterations(1);

}  // namespace
