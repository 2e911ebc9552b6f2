// One tick of the one-second timer while the player drags a piece, on a shown window: the
// chronometer's step (the time counted and printed on its panel) and the hint step (a hint
// label laid out and printed, the worst case), with the repaints they cause. Compared with a
// memcpy of the pixels of a 1024 x 768 screen; the goal is under 1 ms ("op_ns" < 1e6).
#include <benchmark/benchmark.h>

#include "bench/support/contra_memcpy.h"

#include <vector>

#include "board/tablero.h"
#include "commands/botones.h"
#include "commands/comandos.h"
#include "commands/cronometro.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "imaging/piezas.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/resources.h"

namespace {

class Ventana : public VentanaTeselora {
public:
    Ventana() {
        ConectaTablero(*this);
        ConectaComandos(*this);
    }
};

void BM_TicDuranteUnArrastre(benchmark::State& state) {
    ReiniciaEstado();
    LlenaTablas();
    G.AnchoPantalla = 1024;
    G.AltoPantalla = 768;
    G.Velocidad = 100;
    G.Sonido = 2;
    G.Pistas = 1;
    G.ColorFondo = 3;
    G.FactorPegado = 50;
    G.Zoom = 100;
    G.PiezasLado = 8;
    G.TipoPieza = 1;
    for (int i = 1; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = VERDADERO;
    for (HRGN* r : {&G.Region1, &G.Region2, &G.Region3, &G.Region4, &G.Region5}) *r = CreateRectRgn(0, 0, 0, 0);

    Ventana v;
    Picture tira, cara;
    LoadResPicture("botones", tira);
    LoadResPicture("cronometro", cara);
    v.Pic_BmpBoton.SetPicture(tira, false);
    v.Pic_Cronome.SetPicture(cara, false);
    Picture imagen{800, 600, std::vector<uint32_t>(800 * 600)};
    for (size_t i = 0; i < imagen.pixels.size(); ++i) imagen.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
    v.Pic_Origin.SetPicture(imagen, true);
    PreparaBitmap();  // dealt
    DibujaBotonesSiempre();
    v.Show();
    v.Pic_Cronome.Move(v.Pic_BotonesSiempre.Left() - v.Pic_Cronome.Width(), 0);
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
    for (HRGN r : {G.Region1, G.Region2, G.Region3, G.Region4, G.Region5}) DeleteObject(r);
    ReiniciaEstado();
}

BENCHMARK(BM_TicDuranteUnArrastre)->Unit(benchmark::kMicrosecond);

}  // namespace
