// The settings dialog, each against decoding the picture concerned alone with the toolkit in
// the same run (alternating rounds, the best call of each):
// - opening it with the current picture (a 1024 x 768 BMP) in a folder of 2,000 pictures, whose
//   lists must not decode the other files: made and shown, as command 2 does; the working image
//   is that file's picture, which the opening shares while the file is unchanged;
// - the same when the file has changed since (a later modification time), so that the opening
//   reads and decodes it again;
// - choosing a 4000 x 3000 JPEG: decode, preview and zoom to 1000 x 750 (the adjustment
//   message is caught, so its window is not in the time);
// - choosing a 4032 x 3024 phone photo tagged to be turned a quarter: 453 x 604 at 15 %.
// The decoding is the plain decode of the whole picture by the toolkit's reader (our codec for
// BMP), as the dialog did before it read pictures row by row into its preview and working image.
// Counters: "op_ms", "decode_ms" and their ratio "x_decode".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/comun.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/testing.h"
#include "settings/abrirfic.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/tempfolder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PICTURES = 2000;
constexpr int ROUNDS = 9;

// The folders of the run: 2,000 small pictures and the current one; the large JPEG beside it.
struct Carpetas {
    TempFolder muchas, grande;
    Carpetas() {
        const Picture pequena = ImagenDePrueba(8, 8);
        char nombre[32];
        for (int i = 0; i < PICTURES - 1; ++i) {
            std::snprintf(nombre, sizeof nombre, "foto%04d.bmp", i);
            if (!EscribeBmp(pequena, muchas / nombre)) std::abort();
        }
        if (!EscribeBmp(ImagenDePrueba(1024, 768), muchas / "actual.bmp")) std::abort();
        if (!EscribeBmp(ImagenDePrueba(1024, 768), grande / "actual.bmp")) std::abort();
        if (!tktest::WriteImageFile(ImagenDePrueba(4000, 3000), grande / "grande.jpg", "jpg")) std::abort();
        if (!EscribeJpeg(ImagenDePrueba(4032, 3024), grande / "movil.jpg", {.orientacion = 6})) std::abort();
    }
};

const Carpetas& LasCarpetas() {
    static const Carpetas c;
    return c;
}

VentanaTeselora& Ventana() {
    static VentanaTeselora v;
    return v;
}

// The game as it stands when command 2 opens the dialog: the picture `nombre` of `carpeta`
// accepted at 100 %; messages and sounds caught.
void Partida(const std::string& carpeta, const std::string& nombre) {
    Ventana();
    EstadoConImagen(carpeta, nombre);
    G.ImagenCorrecta = VERDADERO;
}

template <class F>
double Ms(F f) {
    const auto inicio = Clock::now();
    f();
    benchmark::ClobberMemory();
    return std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
}

// `op` timed between `antes` and `despues` (not timed), against decoding `ruta`.
template <class Antes, class Op, class Despues>
void Contra(benchmark::State& state, const std::string& ruta, Antes antes, Op op, Despues despues) {
    for (auto _ : state) {
        antes();
        op();
        despues();
    }
    auto decodifica = [&] {
        Picture p;
        if (LoadPictureWhole(ruta, p) != 0) std::abort();
        benchmark::DoNotOptimize(p.pixels.data());
    };
    double opMs = 1e30, decodeMs = 1e30;
    for (int r = 0; r < ROUNDS; ++r) {
        antes();
        opMs = std::min(opMs, Ms(op));
        despues();
        decodeMs = std::min(decodeMs, Ms(decodifica));
    }
    state.counters["op_ms"] = opMs;
    state.counters["decode_ms"] = decodeMs;
    state.counters["x_decode"] = opMs / decodeMs;
}

// The dialog opened on the folder of 2,000 pictures with the current one chosen: closed and freed.
void CierraConLaImagenActual() {
    AbrirFic& d = DialogoAbrirFic();
    if (d.File1.ListCount() != PICTURES || d.File1.FileName() != "actual.bmp") std::abort();
    d.Unload();
    DescartaAbrirFic();
}

// As command 2 opens it: the dialog made and shown; closed and freed after the time.
void AbrirConLaImagenActual(benchmark::State& state) {
    const std::string carpeta = LasCarpetas().muchas.path();
    Contra(state, carpeta + "/actual.bmp", [&] { Partida(carpeta, "actual.bmp"); }, [] { DialogoAbrirFic().Show(); },
           CierraConLaImagenActual);
    BorraEstado();
}
BENCHMARK(AbrirConLaImagenActual)->Unit(benchmark::kMillisecond)->Iterations(3);

void AbrirConLaImagenActualCambiada(benchmark::State& state) {
    const std::string carpeta = LasCarpetas().muchas.path();
    const std::string ruta = carpeta + "/actual.bmp";
    auto cambiada = [&] {
        Partida(carpeta, "actual.bmp");
        std::filesystem::last_write_time(ruta, std::filesystem::last_write_time(ruta) + std::chrono::seconds(1));
    };
    Contra(state, ruta, cambiada, [] { DialogoAbrirFic().Show(); }, CierraConLaImagenActual);
    BorraEstado();
}
BENCHMARK(AbrirConLaImagenActualCambiada)->Unit(benchmark::kMillisecond)->Iterations(3);

void ElegirUnJpegGrande(benchmark::State& state) {
    const std::string carpeta = LasCarpetas().grande.path();
    Partida(carpeta, "actual.bmp");
    AbrirFic& d = DialogoAbrirFic();
    d.Show();
    Contra(
        state, carpeta + "/grande.jpg", [] {}, [&] { d.File1.SetFileName("grande.jpg"); },
        [&] {
            if (G.Zoom != 25 || Teselora().Pic_Origin.Width() != 1000 || Teselora().Pic_Origin.Height() != 750)
                std::abort();
        });
    d.Unload();
    DescartaAbrirFic();
    BorraEstado();
}
BENCHMARK(ElegirUnJpegGrande)->Unit(benchmark::kMillisecond)->Iterations(3);

void ElegirUnaFotoDeMovil(benchmark::State& state) {
    const std::string carpeta = LasCarpetas().grande.path();
    Partida(carpeta, "actual.bmp");
    AbrirFic& d = DialogoAbrirFic();
    d.Show();
    Contra(
        state, carpeta + "/movil.jpg", [] {}, [&] { d.File1.SetFileName("movil.jpg"); },
        [&] {
            if (G.Zoom != 15 || Teselora().Pic_Origin.Width() != 453 || Teselora().Pic_Origin.Height() != 604)
                std::abort();
        });
    d.Unload();
    DescartaAbrirFic();
    BorraEstado();
}
BENCHMARK(ElegirUnaFotoDeMovil)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
