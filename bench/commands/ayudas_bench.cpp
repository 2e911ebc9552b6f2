// The aids that glide pieces, headless, against a plain memcpy measured in the same run: one
// glide step of the sort or the solve on the largest pieces the settings offer (140 x 140; the
// irregular ones take a 198 x 198 cell), besides its pause, compared with a copy of one cell
// (goal: "op_ns" under 50 us); and a whole automatic solve of an 800-piece game at speed 100,
// compared with a copy of the board (goal: "op_ns" under 2 s).
#include <benchmark/benchmark.h>

#include "bench/support/contra_memcpy.h"

#include <memory>

#include "board/tablero.h"
#include "commands/ayudas.h"
#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/partida.h"

namespace {

// The main window, never shown, with a puzzle cut from a generated picture and drawn on the
// board, every piece scattered (the visible board at 1024 x 768, or the picture and its rim).
VentanaTeselora& Monta(int ancho, int alto, int16_t lado, int16_t tipo) {
    static std::unique_ptr<VentanaTeselora> v;
    if (!v) v = std::make_unique<VentanaTeselora>();
    EstadoDeArranque(1024, 768);  // speed 100: no pause
    G.Sonido = 2;
    G.PiezasLado = lado;
    G.TipoPieza = tipo;
    G.PiezasDobles = tipo > 1 ? 1 : 0;
    v->Pic_Origin.SetPicture(ImagenDeDetalle(ancho, alto), true);
    CortaPuzzle();
    return *v;
}

void Dibuja(VentanaTeselora& v) {
    partida::Dispersa(v.Pic_Trabajo.Width(), v.Pic_Trabajo.Height());
    G.Restaurando = VERDADERO;
    Barajar();
    G.Restaurando = FALSO;
}

// The top piece lifted and glided to and fro between two points 210 pixels apart on each axis,
// one step per call.
void BM_PasoDeDeslizamiento(benchmark::State& state, int16_t tipo) {
    VentanaTeselora& v = Monta(420, 420, 3, tipo);
    Dibuja(v);
    Pieza& p = G.Piezas(G.Orden(1));
    p.X = 300;
    p.Y = 300;
    LevantaPieza(p.X, p.Y);
    int16_t tx = 510, ty = 510;
    int dx = -14, dy = -14;
    contra_memcpy::Measure(state, static_cast<std::size_t>(G.AnchoCelda) * G.AltoCelda * 4, [&] {
        if (p.X == tx && p.Y == ty) {
            tx = tx == 510 ? 300 : 510;
            ty = tx;
            dx = Sgn(p.X - tx) * 14;
            dy = Sgn(p.Y - ty) * 14;
        }
        PasoHacia(tx, ty, dx, dy);
    });
    state.counters["cell_w"] = G.AnchoCelda;
    state.counters["cell_h"] = G.AltoCelda;
    G.Arrastrando = FALSO;
}

// Command 9 on 20 x 20 double pieces of a 1024 x 768 picture, every piece loose, from the
// first glide to the clean image; each solve starts from a new scatter, which is not timed.
void BM_ResolverPuzzle(benchmark::State& state) {
    VentanaTeselora& v = Monta(1024, 768, 20, 5);
    const std::size_t tablero = static_cast<std::size_t>(v.Pic_Imagen.Width()) * v.Pic_Imagen.Height() * 4;
    contra_memcpy::MeasurePrepared(
        state, tablero, [&] { Dibuja(v); },
        [] {
            G.Resolviendo = VERDADERO;
            ResuelvePuzzle();
        });
    state.counters["pieces"] = G.NroPiezas;
    state.counters["placed"] = G.PiezasColocadas;
}

BENCHMARK_CAPTURE(BM_PasoDeDeslizamiento, mayor_140x140_rectangulos, int16_t{0})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PasoDeDeslizamiento, mayor_140x140_irregulares, int16_t{1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolverPuzzle)->Unit(benchmark::kMillisecond);

}  // namespace
