// The cold start of the real game against a bare Qt window, on the X server of $DISPLAY (see
// bench/juego/en-xvfb.sh). Each round starts both, fresh processes one after the other, the
// order alternating: the game restores a saved 800-piece game (20 x 20 stars inside frames on
// the largest picture its screen gives it) beside an empty history file, its splash ended by
// a key at once and its time on screen left out; the bare window paints one image of the
// game's screen, at the game's scale. For both: the
// time to the window mapped, to the last pixel drawn, and the peak memory (VmHWM). Medians
// over the rounds (TESELORA_RONDAS, 10 unless told), and the game's over the bare window's.
// TESELORA_JUEGO_ANTES names another build of the game (the one before a change) that each
// round also starts, in the same rotation, so that both stand in one table of the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/juego/juego.h"
#include "tests/support/tempfolder.h"

namespace {

using namespace juego;

struct Serie {
    std::vector<double> mapeada, dibujada, careta, picoMb;
    void Anota(const Arranque& a) {
        mapeada.push_back(a.mapeada);
        dibujada.push_back(a.dibujada);
        careta.push_back(a.careta);
        picoMb.push_back(a.picoMb);
    }
};

Arranque UnArranque(Pantalla& x, const std::string& programa, const std::string& carpeta, const std::string& registro) {
    x.Mueve(x.Ancho() / 2, x.Alto() / 2);  // the pointer over nothing that reacts
    x.Sincroniza();
    x.Olvida();
    Proceso p(programa, carpeta, registro);
    const Arranque a = EsperaArranque(x, p);
    p.Mata();
    EsperaQueSeVaya(x);
    return a;
}

void BM_Arranque(benchmark::State& state) {
    const TempFolder carpeta;
    Pantalla x;
    const PantallaJuego pj = DelJuego(x);
    const partida::Pedido pedido{.tipo = 5, .lado = 20, .ancho = pj.AnchoImagen(), .alto = pj.AltoImagen(),
                                 .semilla = 11, .anchoPantalla = pj.ancho, .altoPantalla = pj.alto};
    const char* antes = std::getenv("TESELORA_JUEGO_ANTES");
    struct Programa {
        std::string nombre, ruta;
        Serie serie;
    };
    const std::string tamano = std::to_string(pj.ancho) + " x " + std::to_string(pj.alto);
    std::vector<Programa> programas{
        {"game, 800 pieces restored on " + std::to_string(pedido.ancho) + " x " + std::to_string(pedido.alto),
         ProgramaJuego(), {}},
        {"bare Qt window, one " + tamano + " image", ProgramaDesnudo(), {}}};
    if (antes && *antes) programas.push_back({"game before the change", antes, {}});
    const std::string registro = carpeta / "salida.log";
    const int rondas = Entorno("TESELORA_RONDAS", 10);
    for (auto _ : state) {
        for (int r = 0; r < rondas; ++r) {
            for (std::size_t i = 0; i < programas.size(); ++i) {
                Programa& p = programas[(i + r) % programas.size()];  // each takes every place in turn
                // Every start finds the saved game as it was written.
                EscribeMonton(carpeta.path(), pedido, 200, 150);
                p.serie.Anota(UnArranque(x, p.ruta, carpeta.path(), registro));
            }
        }
    }
    const Serie& juego = programas[0].serie;
    const Serie& desnudo = programas[1].serie;
    const double dm = Mediana(desnudo.mapeada), dd = Mediana(desnudo.dibujada), dp = Mediana(desnudo.picoMb);
    state.counters["game_mapped_ms"] = Mediana(juego.mapeada);
    state.counters["game_drawn_ms"] = Mediana(juego.dibujada);
    state.counters["game_splash_ms"] = Mediana(juego.careta);
    state.counters["game_peak_MB"] = Mediana(juego.picoMb);
    state.counters["bare_mapped_ms"] = dm;
    state.counters["bare_drawn_ms"] = dd;
    state.counters["bare_peak_MB"] = dp;
    state.counters["x_bare_drawn"] = Mediana(juego.dibujada) / dd;
    std::printf("\nCold start on a %d x %d screen (%s game pixels at scale %d), medians of %d rounds, the "
                "programs alternating (ms from the process start; a game's splash, %.1f ms on screen, left out)\n\n",
                x.Ancho(), x.Alto(), tamano.c_str(), pj.escala, rondas, Mediana(juego.careta));
    std::printf("| | window mapped | last pixel drawn | peak memory (VmHWM) | drawn / bare window's |\n"
                "|---|---|---|---|---|\n");
    for (const Programa& p : programas) {
        const double m = Mediana(p.serie.mapeada), d = Mediana(p.serie.dibujada), pico = Mediana(p.serie.picoMb);
        std::printf("| %s | %.1f ms (%.2f) | %.1f ms (%.2f) | %.1f MB (%.2f) | %.2f |\n", p.nombre.c_str(), m, m / dm,
                    d, d / dd, pico, pico / dp, d / dd);
    }
    std::printf("\n(In brackets: over the bare window's.)\n\n");
}

BENCHMARK(BM_Arranque)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
