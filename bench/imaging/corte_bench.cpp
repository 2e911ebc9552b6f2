// The cut and the drawing of one piece against a plain memcpy of the same bytes, measured
// in the same run: PreparaBitmap without the deal for 20 x 20 pieces of every shape on a
// 1024 x 768 picture, and EnmascaraPieza + MuestraPieza for one corner, edge and inner piece.
// Counters: "op_ns" (best time of the operation), "memcpy_ns" (best time of a memcpy of the
// bytes named beside it), "x_memcpy" (their ratio) and "bytes".
#include <benchmark/benchmark.h>

#include "bench/support/contra_memcpy.h"

#include <cstring>

#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/tablero.h"

namespace {

using contra_memcpy::Measure;

// A game's settings and a 1024 x 768 picture in Pic_Origin, cut `lado` x `lado` as `tipo`.
void Prepara(VentanaTeselora& v, int lado, int tipo) {
    EstadoDeArranque(1024, 768);
    G.PiezasLado = static_cast<int16_t>(lado);
    G.TipoPieza = static_cast<int16_t>(tipo);
    G.PiezasDobles = tipo > 1 ? 1 : 0;
    v.Pic_Origin.SetPicture(ImagenDePrueba(1024, 768), true);
}

// The cut without the deal: what PreparaBitmap does before it hands over to Barajar. The
// reference is a copy of the picture's bytes.
void BM_PreparaBitmap(benchmark::State& state) {
    VentanaTeselora v;
    Prepara(v, 20, static_cast<int>(state.range(0)));
    Measure(state, std::size_t{1024} * 768 * 4, [] { CortaPuzzle(); });
}
BENCHMARK(BM_PreparaBitmap)->DenseRange(0, 5)->ArgName("TipoPieza");

// One piece cut out and composed onto the back buffer at its place. Arguments: the shape and
// the piece's cell (0 the top-left corner, 1 an edge piece of the top row, 2 an inner piece).
// The reference is a copy of the cell's bytes.
void BM_PiezaCompuesta(benchmark::State& state) {
    VentanaTeselora v;
    Prepara(v, 20, static_cast<int>(state.range(0)));
    CortaPuzzle();
    const int n = G.PiezasLado;
    int c = 0, r = 0;
    if (state.range(1) == 1) c = n / 2;
    if (state.range(1) == 2) c = n / 2, r = n / 2;
    const int16_t k = NumeroDeCelda(c, r);  // before the deal Orden(k) = k
    const std::size_t bytes = std::size_t{4} * G.AnchoCelda * G.AltoCelda;
    Measure(state, bytes, [&] {
        if (G.TipoPieza != 0) EnmascaraPieza(k);
        MuestraPieza(v.Pic_Imagen, k);
    });
}
BENCHMARK(BM_PiezaCompuesta)
    ->ArgNames({"TipoPieza", "celda"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({0, 2})
    ->Args({5, 2});

}  // namespace
