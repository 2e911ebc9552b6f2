/*
 * Prepares and times one start of a program on an X screen. DelJuego comes first: it works out the
 * scale and puts it in this process's environment, which programs started later inherit.
 * EscribeMonton gets a cut puzzle in the global state G, heaps its pieces and saves it as a
 * session. EsperaArranque then turns the window list and the time of the last change, both kept by
 * Pantalla, into the figures of an Arranque.
 */
#include "bench/juego/juego.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "imaging/carga.h"
#include "persistence/formato_sesion.h"
#include "platform/system/numeric.h"
#include "platform/system/scale.h"

namespace juego {

namespace {

// A variable set to an empty text counts as not set.
std::string DelEntorno(const char* nombre, const char* porDefecto) {
    const char* v = std::getenv(nombre);
    return v && *v ? v : porDefecto;
}

constexpr auto QUIETA = std::chrono::milliseconds(500);   // the screen stands still this long: drawn
constexpr auto LIMITE = std::chrono::seconds(60);         // only a failing run waits this long
constexpr auto ENTRE_TECLAS = std::chrono::milliseconds(20);

}  // namespace

std::string ProgramaJuego() { return DelEntorno("TESELORA_JUEGO", TESELORA_JUEGO_CONSTRUIDO); }
std::string ProgramaDesnudo() { return DelEntorno("TESELORA_VENTANA_DESNUDA", TESELORA_DESNUDA_CONSTRUIDA); }

int Entorno(const char* nombre, int porDefecto) {
    const char* v = std::getenv(nombre);
    return v && *v ? std::atoi(v) : porDefecto;
}

PantallaJuego DelJuego(const Pantalla& x) {
    PantallaJuego p;
    // The division drops any remainder: 1367 pixels at scale 2 give 683 game pixels.
    p.escala = ChooseScale(x.Ancho(), x.Alto(), 1.0, ParseScaleRequest(std::getenv("TESELORA_ESCALA")).scale);
    p.ancho = x.Ancho() / p.escala;
    p.alto = x.Alto() / p.escala;
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_SCALE_FACTOR", std::to_string(p.escala).c_str(), 1);
    return p;
}

// The limits are left in G and read back from there, so asking for the size changes the global
// state although the method is const.
int PantallaJuego::AnchoImagen() const {
    FijaLimitesImagen(ancho, alto);
    return G.AnchoMaximoImagen;
}
int PantallaJuego::AltoImagen() const {
    FijaLimitesImagen(ancho, alto);
    return G.AltoMaximoImagen;
}

Arranque EsperaArranque(Pantalla& x, const Proceso& p) {
    Reloj::time_point ultimaTecla;
    for (;;) {
        x.Atiende(std::chrono::milliseconds(5));
        const Reloj::time_point ahora = Reloj::now();
        if (!p.Vive()) throw std::runtime_error("the program ended during its start");
        if (ahora - p.Inicio() > LIMITE) throw std::runtime_error("the screen did not stand still within 60 s");
        const auto& ventanas = x.Ventanas();
        for (const Pantalla::Ventana& v : ventanas) {
            if (v.visible && (v.ancho != x.Ancho() || v.alto != x.Alto())) {
                throw std::runtime_error("a window of " + std::to_string(v.ancho) + " x " + std::to_string(v.alto) +
                                         " showed during the start (a message?)");
            }
        }
        // Windows already unmapped stay in the list, so a second window ends the key presses for
        // good, even once the first has gone.
        const bool sola = ventanas.size() == 1 && ventanas[0].visible;
        if (sola && ahora - ultimaTecla >= ENTRE_TECLAS) {
            x.PulsaMayusculas();
            ultimaTecla = ahora;
        }
        // A still screen counts only with a window on it; otherwise the quiet before the first
        // window, or between two, would pass for the end.
        const bool alguna = std::any_of(ventanas.begin(), ventanas.end(), [](const auto& v) { return v.visible; });
        if (alguna && ahora - x.UltimoCambio() >= QUIETA) break;
    }
    // The last window mapped is the program's; those that came and went before it, the splash.
    const auto& ventanas = x.Ventanas();
    const Pantalla::Ventana& ultima = ventanas.back();
    Arranque a;
    for (const Pantalla::Ventana& v : ventanas) {
        // Example: a splash mapped at 200 ms and unmapped at 260, a main window mapped at 300 and
        // last drawn at 420 give careta 60, mapeada 240 and dibujada 360.
        if (&v != &ultima && !v.visible && v.desmapeada <= ultima.mapeada) a.careta += Ms(v.mapeada, v.desmapeada);
    }
    a.mapeada = Ms(p.Inicio(), ultima.mapeada) - a.careta;
    a.dibujada = Ms(p.Inicio(), std::max(x.UltimoCambio(), ultima.mapeada)) - a.careta;
    // PicoMb counts in units of 1024 * 1024 bytes: 100 of them become 104.86 MB.
    a.picoMb = p.PicoMb() * 1024 * 1024 / 1e6;
    return a;
}

// After LIMITE it gives up without throwing.
void EsperaQueSeVaya(Pantalla& x) {
    const Reloj::time_point desde = Reloj::now();
    auto alguna = [&] {
        const auto& v = x.Ventanas();
        return std::any_of(v.begin(), v.end(), [](const auto& w) { return w.visible; });
    };
    while (alguna() && Reloj::now() - desde < LIMITE) x.Atiende(std::chrono::milliseconds(10));
    x.Olvida();
}

// The side margin comes from the piece's height, and MargenY from its width: 140 gives 28.7,
// rounded to 29. Both read G, so the cut must be there first.
int MargenX() { return G.TipoPieza == 1 ? static_cast<int>(RoundEven(G.AltoPieza * 0.205)) : 0; }
int MargenY() { return G.TipoPieza == 1 ? static_cast<int>(RoundEven(G.AnchoPieza * 0.205)) : 0; }

void EscribeMonton(const std::string& carpeta, const partida::Pedido& pedido, int izquierda, int arriba) {
    if (!partida::Monta(carpeta, pedido)) throw std::runtime_error("cannot write the picture into " + carpeta);
    for (int m = 1; m <= G.NroPiezas; ++m) {
        Pieza& p = G.Piezas(m);
        p.X = static_cast<int16_t>(izquierda + MargenX() + m % 17);
        p.Y = static_cast<int16_t>(arriba + MargenY() + m % 13);
        // A piece that the heap happens to put on its own place moves one pixel right, so that it
        // stays loose.
        if (p.X == p.XOrigen && p.Y == p.YOrigen) ++p.X;
    }
    if (GuardaFicheroSesion(carpeta + "/" + FICHERO_SESION) != 0) throw std::runtime_error("cannot write the session");
    std::ofstream(carpeta + "/TESEL31.HIS", std::ios::binary | std::ios::trunc);
}

}  // namespace juego
