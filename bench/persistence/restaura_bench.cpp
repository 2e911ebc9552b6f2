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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <stdlib.h>

#include "core/comun.h"
#include "core/ventana.h"
#include "persistence/formato_sesion.h"
#include "persistence/sesion.h"
#include "platform/bmp/bmp.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ANCHO = 1024, ALTO = 768, LADO = 20;

// A folder holding the picture and the session file of the game, for the whole run.
struct Partida {
    std::string carpeta;

    explicit Partida(int tipo) {
        char plantilla[] = "/tmp/bench-sesion-XXXXXX";
        carpeta = mkdtemp(plantilla);
        Picture p;
        p.width = ANCHO;
        p.height = ALTO;
        p.pixels.resize(static_cast<size_t>(ANCHO) * ALTO);
        for (int y = 0; y < ALTO; ++y)
            for (int x = 0; x < ANCHO; ++x)
                p.pixels[static_cast<size_t>(y) * ANCHO + x] = 0xFF000000u | (x * 3 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | ((x ^ y) & 0xFF);
        const std::vector<uint8_t> bmp = EncodeBmp(p);
        std::ofstream(carpeta + "/foto.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));

        ReiniciaEstado();
        G.CarpetaPrograma = carpeta;
        PonValoresIniciales();
        G.RutaImagen = carpeta + "/foto.bmp";
        G.NombreImagen = "foto.bmp";
        G.Velocidad = 100;
        G.TipoPieza = static_cast<int16_t>(tipo);
        G.PiezasDobles = 1;
        G.PiezasLado = LADO;
        G.NroPiezas = 2 * LADO * LADO;
        G.PartidaValida = VERDADERO;
        G.Segundos = 754;
        const int w = ANCHO / LADO, h = ALTO / LADO, n2 = LADO * LADO;
        G.Piezas.Redimensiona(G.NroPiezas);
        G.Orden.Redimensiona(G.NroPiezas);
        std::mt19937 azar(11);
        for (int r = 0; r < LADO; ++r)
            for (int c = 0; c < LADO; ++c)
                for (int i = 0; i < 2; ++i) {
                    const int m = n2 - (r * LADO + c) + i * n2;
                    Pieza& pieza = G.Piezas(m);
                    pieza.XOrigen = static_cast<int16_t>(c * w);
                    pieza.YOrigen = static_cast<int16_t>(r * h);
                    pieza.X = static_cast<int16_t>(std::uniform_int_distribution<int>(0, ANCHO + 200 - w)(azar));
                    pieza.Y = static_cast<int16_t>(std::uniform_int_distribution<int>(0, ALTO + 200 - h)(azar));
                }
        std::vector<int16_t> orden(static_cast<size_t>(G.NroPiezas));
        for (size_t k = 0; k < orden.size(); ++k) orden[k] = static_cast<int16_t>(k + 1);
        std::shuffle(orden.begin(), orden.end(), azar);
        for (int k = 1; k <= G.NroPiezas; ++k) G.Orden(k) = orden[static_cast<size_t>(k - 1)];
        if (GuardaFicheroSesion(carpeta + "/" + FICHERO_SESION) != 0) std::abort();
    }
    ~Partida() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

// What start-up has done before it restores the session, on a 1024 x 768 screen.
void Restaura(const Partida& partida) {
    ReiniciaEstado();
    LlenaTablas();
    G.AnchoPantalla = 1024;
    G.AltoPantalla = 768;
    G.CarpetaPrograma = partida.carpeta;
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
    pixeles += static_cast<size_t>(ANCHO) * ALTO;  // Pic_W, emptied once the picture is zoomed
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
