// The three sliders of the settings dialog (attraction factor, speed, zoom): each a panel with
// a percentage box and two arrows that step the value by 5 while held; and the attraction
// test, a piece that glides towards its place and snaps in as far away as the factor allows.
#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

#include "core/comun.h"
#include "core/geometria.h"
#include "imaging/carga.h"
#include "platform/raster/raster.h"
#include "platform/system/format.h"
#include "platform/system/numeric.h"
#include "settings/abrirfic.h"
#include "settings/dialogo.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"

using namespace dialogo;

// One slider of the family: its surfaces, its arrows, its setting and its bounds.
struct AbrirFic::Deslizador {
    PictureBox& superficie;
    PictureBox& porcentaje;
    Flechas& flechas;
    int16_t& valor;
    int16_t minimo, maximo;
    bool zoom;  // keeps the zoomed picture within the limits and rebuilds it
    const char* titulo;
};

namespace {

constexpr int X_FLECHAS = 114, Y_FLECHA_ARRIBA = 25, Y_FLECHA_ABAJO = 40;
constexpr auto ESPERA_SIN_PASO = std::chrono::milliseconds(5);  // a held arrow at its bound waits for the release

bool EnFlecha(double X, double Y, int x, int y) {
    return x <= X && X <= x + ANCHO_FLECHA && y <= Y && Y <= y + ALTO_FLECHA;
}

void PonFlecha(PictureBox& s, int x, int y, int xEnTira, const Surface& tira) {
    BitBlt(s, x, y, ANCHO_FLECHA, ALTO_FLECHA, tira, xEnTira, Y_VARIO, SRCCOPY);
}

// The value of a percentage box: centred in its 36 pixels, blue.
void ImprimePorcentaje(PictureBox& caja, int16_t valor) {
    caja.Cls();
    const std::string texto = Format(valor, "#0") + "%";
    caja.CurrentX = (36 - RoundEven(caja.TextWidth(texto))) / 2.0;
    caja.CurrentY = 3;
    caja.Print(texto);
    caja.Refresh();
}

void MensajeLimiteZoom() {
    std::string texto;
    const std::string lineas[] = {"Si se aplica este zoom a la imagen que ha seleccionado", "se superan los límites permitidos:",
                                  "", LineaLimiteAnchura(G.AnchoMaximoImagen), LineaLimiteAltura(G.AltoMaximoImagen)};
    for (const std::string& linea : lineas)
        texto += linea + CRLF;
    MuestraMensaje("Imagen fuera de límites", texto, 6, 1);
}

}  // namespace

void AbrirFic::DisponeDeslizadores() {
    Caja(Pic_FactorPegado, 282, 284, 152, 190);
    Caja(Pic_Velocidad, 462, 338, 152, 64);
    Caja(Pic_Zoom, 8, 395, 152, 64);
    for (PictureBox* caja : {&Pic_PorcFactorPegado, &Pic_PorcVelocidad, &Pic_PorcZoom}) {
        Caja(*caja, 68, 28, 38, 23);
        caja->ForeColor = AZUL;
    }
    for (PictureBox* s : {&Pic_FactorPegado, &Pic_Velocidad, &Pic_Zoom}) {
        s->MouseDown = [this, s](int, int, double x, double y) { Deslizador_MouseDown(*s, x, y); };
        s->MouseMove = [this, s](int, int, double x, double y) { Deslizador_MouseMove(*s, x, y); };
        s->MouseUp = [this, s](int, int, double, double) { Deslizador_MouseUp(*s); };
    }

    Caja(Pic_Prueba, 6, 60, 137, 121);
    Pic_Prueba.ForeColor = NEGRO;
    Pic_Prueba.FillStyle = FILLSTYLE_SOLID;
    Pic_Prueba.FillColor = NARANJA;
    Bot_Prueba.Move(22, 89, 90, 23);
    Bot_Prueba.SetCaption("Prueba");
    Bot_Prueba.SetFont(Font{"MS Sans Serif", 9.75, true});
    Bot_Prueba.Click = [this] { Bot_Prueba_Click(); };
    Bot_Prueba.MouseMove = [this](int, int, double, double) { Mano(Bot_Prueba); };
    Caja(Pic_PruebaPeq, 97, 4, 32, 27);
    Pic_PruebaPeq.SetBackColor(AMARILLO);
}

AbrirFic::Deslizador AbrirFic::FamiliaDe(PictureBox& superficie) {
    if (&superficie == &Pic_FactorPegado)
        return {Pic_FactorPegado, Pic_PorcFactorPegado, FlechasFactor, G.FactorPegado, 0, 100, false,
                "Factor de atracción"};
    if (&superficie == &Pic_Velocidad)
        return {Pic_Velocidad, Pic_PorcVelocidad, FlechasVelocidad, G.Velocidad, 0, 100, false, "Velocidad de juego"};
    return {Pic_Zoom, Pic_PorcZoom, FlechasZoom, G.Zoom, 5, 995, true, "Zoom de la imagen"};
}

void AbrirFic::ImprimeFactorPegado() { ImprimePorcentaje(Pic_PorcFactorPegado, G.FactorPegado); }
void AbrirFic::ImprimeVelocidad() { ImprimePorcentaje(Pic_PorcVelocidad, G.Velocidad); }
void AbrirFic::ImprimeZoom() { ImprimePorcentaje(Pic_PorcZoom, G.Zoom); }

// Opening step 13: the attraction, speed and zoom sliders, the test board with the first.
void AbrirFic::PreparaDeslizadores() {
    for (PictureBox* s : {&Pic_FactorPegado, &Pic_Velocidad, &Pic_Zoom}) {
        const Deslizador d = FamiliaDe(*s);
        d.flechas = Flechas{X_FLECHAS, Y_FLECHA_ARRIBA, X_FLECHAS, Y_FLECHA_ABAJO, FALSO, FALSO};
        ImprimeTexto3D(d.superficie, 28, 5, d.titulo);
        d.superficie.CurrentX = 8;
        d.superficie.CurrentY = 34;
        d.superficie.Print("Porcentaje:");
        ImprimePorcentaje(d.porcentaje, d.valor);
        PonFlecha(d.superficie, X_FLECHAS, Y_FLECHA_ARRIBA, X_FLECHA_ARRIBA, Pic_BmpVario);
        PonFlecha(d.superficie, X_FLECHAS, Y_FLECHA_ABAJO, X_FLECHA_ABAJO, Pic_BmpVario);
        if (s != &Pic_FactorPegado) continue;
        // The test board: 4 x 3 cells of 31 x 26, the top-right one the empty place where the
        // test piece starts.
        Pic_PruebaPeq.Move(97, 4);
        Pic_Prueba.Line(4, 4, 128, 82, LineBox::B);
        Pic_Prueba.Line(98, 4, 129, 30, GRIS, LineBox::BF);
        for (int x : {35, 66, 97}) Pic_Prueba.Line(x, 4, x, 82, NEGRO);
        for (int y : {30, 56}) Pic_Prueba.Line(4, y, 128, y, NEGRO);
    }
}

void AbrirFic::Deslizador_MouseDown(PictureBox& superficie, double X, double Y) {
    const Deslizador d = FamiliaDe(superficie);
    // A refused picture cannot be zoomed: no zoom brings it within the limits.
    if (d.zoom && G.ImagenCorrecta == FALSO) return;
    Flechas& f = d.flechas;
    struct Sentido {
        int16_t& pulsada;
        int x, y, xNormal, xPulsada, paso;
    };
    for (const Sentido& s : {Sentido{f.PulsadaArriba, f.XArriba, f.YArriba, X_FLECHA_ARRIBA, X_FLECHA_ARRIBA_PULSADA, 5},
                             Sentido{f.PulsadaAbajo, f.XAbajo, f.YAbajo, X_FLECHA_ABAJO, X_FLECHA_ABAJO_PULSADA, -5}}) {
        // The ground around an arrow's picture is the surface's grey: a press there is no press.
        if (!EnFlecha(X, Y, s.x, s.y) || superficie.Point(X, Y) == GRIS) continue;
        s.pulsada = VERDADERO;
        while (s.pulsada != FALSO) {
            const bool puede = s.paso > 0 ? d.valor < d.maximo : d.valor > d.minimo;
            if (puede) {
                PonFlecha(superficie, s.x, s.y, s.xPulsada, Pic_BmpVario);
                superficie.Refresh();
                Suena(2);
                Espera(140);
                d.valor = static_cast<int16_t>(d.valor + s.paso);
                d.valor = static_cast<int16_t>(d.valor - Mod(d.valor, 5));  // the value is a multiple of 5
                ImprimePorcentaje(d.porcentaje, d.valor);
                PonFlecha(superficie, s.x, s.y, s.xNormal, Pic_BmpVario);
                superficie.Refresh();
                Espera(140);
                if (d.zoom) {
                    const int ancho = LadoConZoom(Pic_Comprobar.width, G.Zoom);
                    const int alto = LadoConZoom(Pic_Comprobar.height, G.Zoom);
                    const bool fuera = s.paso > 0 ? ancho > G.AnchoMaximoImagen || alto > G.AltoMaximoImagen
                                                  : ancho < ANCHO_MINIMO || alto < ALTO_MINIMO;
                    if (fuera) {
                        Suena(9);
                        MensajeLimiteZoom();
                        G.Zoom = static_cast<int16_t>(G.Zoom - s.paso);
                        ImprimeZoom();
                        // The message took the mouse: the arrow is let go wherever the button
                        // is released, so that one limit shows one message.
                        s.pulsada = FALSO;
                    }
                }
            }
            if (s.pulsada == FALSO) break;
            DoEvents();  // a release or a move of the pointer is seen here
            if (!puede) std::this_thread::sleep_for(ESPERA_SIN_PASO);
        }
    }
    if (d.zoom) {  // wherever the press fell in the slider
        CargaEnPicOrigin();
        CalculaGeometria();
        CargaLisNroPiezas();
    }
}

void AbrirFic::Deslizador_MouseMove(PictureBox& superficie, double X, double Y) {
    const Deslizador d = FamiliaDe(superficie);
    Flechas& f = d.flechas;
    if (!EnFlecha(X, Y, f.XArriba, f.YArriba)) f.PulsadaArriba = FALSO;
    if (!EnFlecha(X, Y, f.XAbajo, f.YAbajo)) f.PulsadaAbajo = FALSO;
    const bool enColumna = f.XArriba <= X && X <= f.XArriba + ANCHO_FLECHA && f.YArriba <= Y && Y <= f.YAbajo + ALTO_FLECHA;
    Mano(superficie, enColumna, true);
}

void AbrirFic::Deslizador_MouseUp(PictureBox& superficie) {
    const Deslizador d = FamiliaDe(superficie);
    Flechas& f = d.flechas;
    if (f.PulsadaArriba != FALSO) {
        PonFlecha(superficie, f.XArriba, f.YArriba, X_FLECHA_ARRIBA, Pic_BmpVario);
        superficie.Refresh();
        f.PulsadaArriba = FALSO;
    }
    if (f.PulsadaAbajo != FALSO) {
        PonFlecha(superficie, f.XAbajo, f.YAbajo, X_FLECHA_ABAJO, Pic_BmpVario);
        superficie.Refresh();
        f.PulsadaAbajo = FALSO;
    }
}

// The piece glides 15 + n pixels diagonally towards the empty place, blinks five times and
// jumps the remaining 26 - n: the larger the factor, the farther away it snaps in.
void AbrirFic::Bot_Prueba_Click() {
    auto mueve = [this](int x, int y) {
        Pic_PruebaPeq.Move(x, y);
        if (SiguePrueba) SiguePrueba(x, y, Pic_PruebaPeq.Visible());
    };
    auto muestra = [this](bool visible) {
        Pic_PruebaPeq.SetVisible(visible);
        Pic_Prueba.Refresh();
        if (SiguePrueba) SiguePrueba(Pic_PruebaPeq.Left(), Pic_PruebaPeq.Top(), visible);
        Espera(55);
    };
    mueve(56, 45);
    for (int i = 1; i <= 15; ++i) {
        mueve(56 + i, 45 - i);
        Espera(35);
    }
    const int n = RoundEven(Int((2600 - G.FactorPegado * 26) / 100.0));
    for (int j = 1; j <= n; ++j) {
        mueve(71 + j, 30 - j);
        Espera(35);
    }
    for (int vez = 0; vez < 5; ++vez) {
        muestra(false);
        muestra(true);
    }
    for (int i = n + 1; i <= 26; ++i) mueve(71 + i, 30 - i);
}
