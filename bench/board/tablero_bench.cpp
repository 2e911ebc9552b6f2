// The board's hot paths against a plain memcpy measured in the same run: one drag step for the
// smallest and the largest cells the settings offer (and the largest a saved game can hold), and
// lifting the bottom piece of a heap of 800. Each benchmark reports the best time of its
// operation ("op_ns"), of a memcpy of comparable bytes ("memcpy_ns") and their ratio
// ("x_memcpy") as counters.
#include <benchmark/benchmark.h>

#include "bench/support/contra_memcpy.h"

#include <cstring>
#include <memory>
#include <vector>

#include "board/celdas.h"
#include "board/tablero.h"
#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "platform/toolkit/control.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"

namespace {

using contra_memcpy::Measure;

// The main window without a display, and a puzzle built on it from a generated picture with
// every piece in its place (the cut without the deal).
VentanaTeselora& Ventana() {
    static std::unique_ptr<VentanaTeselora> v;
    if (!v) v = std::make_unique<VentanaTeselora>();
    return *v;
}

void Monta(int ancho, int alto, int16_t lado, int16_t tipo) {
    EstadoDeArranque(1024, 768);
    G.Sonido = 2;
    G.PiezasLado = lado;
    G.TipoPieza = tipo;
    G.PiezasDobles = tipo > 1 ? 1 : 0;
    Ventana().Pic_Origin.SetPicture(ImagenDeDetalle(ancho, alto), true);
    CortaPuzzle();
}

void Dibuja() {
    G.Restaurando = VERDADERO;
    Barajar();
    G.Restaurando = FALSO;
}

// One drag step of a piece lifted from the middle of the picture, back and forth by a few
// pixels as a hand moves it, by `paso(x, y)`; compared with a memcpy of one cell.
template <class Paso>
void Arrastre(benchmark::State& state, int ancho, int alto, int16_t lado, int16_t tipo, Paso paso) {
    Monta(ancho, alto, lado, tipo);
    Dibuja();
    const int16_t k = static_cast<int16_t>(G.NroPiezas / 2);
    PiezaPrioritaria(k);
    const float x0 = G.Piezas(G.Orden(1)).X + 5.0f, y0 = G.Piezas(G.Orden(1)).Y + 5.0f;
    LevantaPieza(static_cast<int16_t>(x0), static_cast<int16_t>(y0));
    bool ida = true;
    const std::size_t celda = static_cast<std::size_t>(G.AnchoCelda) * G.AltoCelda * 4;
    Measure(state, celda, [&] {
        paso(ida ? x0 + 3 : x0, ida ? y0 + 2 : y0);
        ida = !ida;
    });
    state.counters["cell_w"] = G.AnchoCelda;
    state.counters["cell_h"] = G.AltoCelda;
    G.Arrastrando = FALSO;
}

void BM_PasoDeArrastre(benchmark::State& state, int ancho, int alto, int16_t lado, int16_t tipo) {
    Arrastre(state, ancho, alto, lado, tipo, [](float x, float y) { MuevePieza(x, y); });
}

// The same step through the board's mouse-move handler, as the player's mouse gives it: it also
// takes the hint label away and looks whether the pointer reaches a screen edge.
void BM_MovimientoDeArrastre(benchmark::State& state, int ancho, int alto, int16_t lado, int16_t tipo) {
    Arrastre(state, ancho, alto, lado, tipo, [](float x, float y) { Pic_Trabajo_MouseMove(BUTTON_LEFT, 0, x, y); });
}

// Lifting the bottom piece of 800 that all overlap it (a 20 x 20 double puzzle heaped in one
// spot): every other piece is redrawn into its cell. After each lift the piece is put back on
// top, so that the next lift takes the new bottom piece. Compared with a memcpy of 800 cells.
void BM_LevantarDelMonton(benchmark::State& state, int16_t tipo) {
    Monta(1024, 768, 20, tipo);
    for (int m = 1; m <= G.NroPiezas; ++m) {
        G.Piezas(m).X = static_cast<int16_t>(300 + m % 17);
        G.Piezas(m).Y = static_cast<int16_t>(300 + m % 13);
    }
    Dibuja();
    VentanaTeselora& v = Ventana();
    const std::size_t celdas = static_cast<std::size_t>(G.AnchoCelda) * G.AltoCelda * 4 * G.NroPiezas;
    Measure(state, celdas, [&] {
        PiezaPrioritaria(G.NroPiezas);
        const Pieza& p = G.Piezas(G.Orden(1));
        LevantaPieza(p.X, p.Y);
        MuestraPieza(v.Pic_Imagen, 1);  // dropped where it was, now on top
        G.Arrastrando = FALSO;
    });
    state.counters["pieces"] = G.NroPiezas;
}

BENCHMARK_CAPTURE(BM_PasoDeArrastre, menor_24x24_rectangulos, 480, 480, 20, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PasoDeArrastre, menor_24x24_estrellas, 480, 480, 20, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PasoDeArrastre, mayor_140x140_irregulares, 420, 420, 3, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PasoDeArrastre, sesion_341x256_irregulares, 1024, 768, 3, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MovimientoDeArrastre, menor_24x24_rectangulos, 480, 480, 20, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MovimientoDeArrastre, mayor_140x140_irregulares, 420, 420, 3, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevantarDelMonton, estrellas_800, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevantarDelMonton, circulos_800, 2)->Unit(benchmark::kMillisecond);

}  // namespace
