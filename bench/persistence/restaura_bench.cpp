// Restoring an 800-piece game (20 x 20 cells of a double shape on a 1024 x 768 picture) from its
// session file, as start-up does after the sound and the splash: read the file, load and zoom
// the picture, cut it, read the pieces and draw the board. Saved at speed 100, so that the
// pacing pause between pieces, which is the player's setting and not work, takes no time.
//
// Counters: the best time of a restore ("restaura_ms"), of a memcpy of the pixel bytes of the
// surfaces it fills ("memcpy_ms"), measured in alternating rounds, and their ratio ("x_memcpy").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/comun.h"
#include "persistence/sesion.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/partida.h"
#include "tests/support/tablero.h"
#include "tests/support/tempfolder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ANCHO = 1024, ALTO = 768, LADO = 20;

// A folder holding the picture and the session file of the game, for the whole run.
struct Partida {
    TempFolder carpeta;

    explicit Partida(int tipo) {
        const partida::Pedido pedido{.tipo = tipo, .lado = LADO, .ancho = ANCHO, .alto = ALTO, .semilla = 11,
                                     .anchoPantalla = 1024, .altoPantalla = 768};
        if (!partida::Escribe(carpeta.path(), pedido)) std::abort();
    }
};

// What start-up has done before it restores the session, on a 1024 x 768 screen.
void Restaura(const Partida& partida) {
    EstadoDeArranque(1024, 768);
    G.CarpetaPrograma = partida.carpeta.path();
    CargaSesion();
}

template <class F>
double RondaMs(F f) {
    std::size_t n = 0;
    double ms = 0;
    const auto inicio = Clock::now();
    do {
        f();
        benchmark::ClobberMemory();
        ++n;
        ms = std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
    } while (ms < 50);
    return ms / static_cast<double>(n);
}

void BM_RestauraPartida800(benchmark::State& state) {
    const Partida partida(static_cast<int>(state.range(0)));
    VentanaTeselora ventana;  // its surfaces only: no window is made without an application
    const std::string actual = std::filesystem::current_path();
    auto restaura = [&] { Restaura(partida); };

    for (auto _ : state) restaura();
    std::filesystem::current_path(actual);  // the loader works in the game's folder
    if (G.NumeroError != 0 || G.ImagenCorrecta != VERDADERO || G.NroPiezas != 800 ||
        !ProblemaTablero(ventana.Pic_Trabajo.ScaleWidth(), ventana.Pic_Trabajo.ScaleHeight()).empty()) {
        state.SkipWithError("the game was not restored");
        return;
    }

    // The pixels of the picture as loaded and zoomed, of the cut with its outlines and mask,
    // and of the board with its back buffer.
    size_t pixeles = 0;
    const std::initializer_list<const Surface*> superficies = {&ventana.Pic_Origin, &ventana.Pic_Bitmap,
                                                               &ventana.Pic_Mascara, &ventana.Pic_Trabajo,
                                                               &ventana.Pic_Imagen};
    for (const Surface* s : superficies)
        pixeles += static_cast<size_t>(s->Width()) * static_cast<size_t>(s->Height());
    pixeles += static_cast<size_t>(ANCHO) * ALTO;  // the picture as its file holds it, decoded once
    const size_t bytes = pixeles * sizeof(uint32_t);
    std::vector<char> de(bytes, 1), a(bytes, 2);
    auto copia = [&] {
        std::memcpy(a.data(), de.data(), bytes);
        benchmark::DoNotOptimize(a.data());
    };
    double restauraMs = 1e30, copiaMs = 1e30;
    for (int ronda = 0; ronda < 5; ++ronda) {
        restauraMs = std::min(restauraMs, RondaMs(restaura));
        copiaMs = std::min(copiaMs, RondaMs(copia));
    }
    std::filesystem::current_path(actual);
    state.counters["restaura_ms"] = restauraMs;
    state.counters["memcpy_ms"] = copiaMs;
    state.counters["x_memcpy"] = restauraMs / copiaMs;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The four double shapes: circles, rectangles, ellipses and stars inside rectangles.
BENCHMARK(BM_RestauraPartida800)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

}  // namespace
