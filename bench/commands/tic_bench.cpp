// One tick of the one-second timer while the player drags a piece, on a shown window: the
// chronometer's step (the time counted and printed on its panel) and the hint step (a hint
// label laid out and printed, the worst case), with the repaints they cause. Compared with a
// memcpy of the pixels of a 1024 x 768 screen; the goal is under 1 ms ("op_ns" < 1e6).
#include <benchmark/benchmark.h>

#include "bench/support/contra_memcpy.h"

#include "board/tablero.h"
#include "commands/botones.h"
#include "commands/comandos.h"
#include "commands/cronometro.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "imaging/piezas.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/resources.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"

namespace {

class Ventana : public VentanaTeselora {
public:
    Ventana() {
        ConectaTablero(*this);
        ConectaComandos(*this);
    }
};

void BM_TicDuranteUnArrastre(benchmark::State& state) {
    EstadoDeArranque(1024, 768);  // every command on the always-visible bar, hints on
    G.Sonido = 2;
    Ventana v;
    Picture tira, cara;
    LoadResPicture("botones", tira);
    LoadResPicture("cronometro", cara);
    v.Pic_BmpBoton.SetPicture(tira, false);
    v.Pic_Cronome.SetPicture(cara, false);
    v.Pic_Origin.SetPicture(ImagenDePrueba(800, 600), true);
    PreparaBitmap();  // 8 x 8 irregular pieces, dealt
    DibujaBotonesSiempre();
    v.Show();
    CronometroEnSuSitio();
    v.Pic_Cronome.SetVisible(true);
    CronometroEnMarcha();
    DoEvents();

    // A piece lifted and moved, as the player holds it; the mouse came onto a button before.
    const Pieza& p = G.Piezas(G.Orden(1));
    LevantaPieza(p.X, p.Y);
    MuevePieza(p.X + 5.0f, p.Y + 3.0f);
    DibujaBotonesSiempre();
    Pic_BotonSiempre_MouseMove(3, 0, 0, 20, 20);
    DoEvents();

    contra_memcpy::Measure(state, static_cast<size_t>(1024) * 768 * 4, [] {
        G.BotonPistaMostrada = 0;  // a hint to show at every tick
        G.BotonPista = 3;
        Timer1_Timer();
        DoEvents();
    });
    G.Arrastrando = FALSO;
    v.Unload();
    BorraEstado();
}

BENCHMARK(BM_TicDuranteUnArrastre)->Unit(benchmark::kMicrosecond);

}  // namespace
