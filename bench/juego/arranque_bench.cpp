// The cold start of the real game against a bare Qt window, on the X server of $DISPLAY (see
// bench/juego/en-xvfb.sh). Each round starts both, fresh processes one after the other, the
// order alternating: the game restores a saved 800-piece game (20 x 20 stars inside frames on
// a 1024 x 768 picture) beside an empty history file, its splash ended by a key at once and
// its time on screen left out; the bare window paints one 1024 x 768 image. For both: the
// time to the window mapped, to the last pixel drawn, and the peak memory (VmHWM). Medians
// over the rounds (TESELORA_RONDAS, 10 unless told), and the game's over the bare window's.
#include <benchmark/benchmark.h>

#include <cstdio>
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
    const partida::Pedido pedido{.tipo = 5, .lado = 20, .ancho = 1024, .alto = 768, .semilla = 11,
                                 .anchoPantalla = 1024, .altoPantalla = 768};
    Pantalla x;
    const std::string juego = ProgramaJuego(), desnudo = ProgramaDesnudo(), registro = carpeta / "salida.log";
    const int rondas = Entorno("TESELORA_RONDAS", 10);
    Serie deJuego, deDesnudo;
    for (auto _ : state) {
        for (int r = 0; r < rondas; ++r) {
            // Every start finds the saved game as it was written: a killed game saves nothing,
            // but the next one must not depend on that.
            juego::EscribeMonton(carpeta.path(), pedido, 200, 150);
            if (r % 2 == 0) {
                deJuego.Anota(UnArranque(x, juego, carpeta.path(), registro));
                deDesnudo.Anota(UnArranque(x, desnudo, carpeta.path(), registro));
            } else {
                deDesnudo.Anota(UnArranque(x, desnudo, carpeta.path(), registro));
                deJuego.Anota(UnArranque(x, juego, carpeta.path(), registro));
            }
        }
    }
    const double jm = Mediana(deJuego.mapeada), jd = Mediana(deJuego.dibujada), jc = Mediana(deJuego.careta),
                 jp = Mediana(deJuego.picoMb);
    const double dm = Mediana(deDesnudo.mapeada), dd = Mediana(deDesnudo.dibujada), dp = Mediana(deDesnudo.picoMb);
    state.counters["game_mapped_ms"] = jm;
    state.counters["game_drawn_ms"] = jd;
    state.counters["game_splash_ms"] = jc;
    state.counters["game_peak_MB"] = jp;
    state.counters["bare_mapped_ms"] = dm;
    state.counters["bare_drawn_ms"] = dd;
    state.counters["bare_peak_MB"] = dp;
    state.counters["x_bare_drawn"] = jd / dd;
    std::printf("\nCold start, medians of %d alternating rounds (ms from the process start; the game's splash, "
                "%.1f ms on screen, left out)\n\n",
                rondas, jc);
    std::printf("| | window mapped | last pixel drawn | peak memory (VmHWM) |\n|---|---|---|---|\n");
    std::printf("| game, 800 pieces restored | %.1f ms | %.1f ms | %.1f MB |\n", jm, jd, jp);
    std::printf("| bare Qt window, one 1024 x 768 image | %.1f ms | %.1f ms | %.1f MB |\n", dm, dd, dp);
    std::printf("| game / bare window | %.2f | %.2f | %.2f |\n\n", jm / dm, jd / dd, jp / dp);
}

BENCHMARK(BM_Arranque)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
