// The two command bars, their buttons' looks and pointers, and the hint label of the button
// under the mouse.
#include "commands/botones.h"

#include <algorithm>
#include <string>

#include "commands/comandos.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "shell/sonidos.h"

namespace {

constexpr Color MARINO = RGB(0x00, 0x00, 0x80);  // the shadow of the button pictures
constexpr Color GRIS = RGB(0x80, 0x80, 0x80);
constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);

constexpr int LADO_IMAGEN = 48;  // a picture of the strip
constexpr int LADO_BOTON = 56;
constexpr int PASO = 58;         // from one button to the next

// Where the hint label goes: the last mouse point over a button, 38 pixels lower, in window pixels.
int16_t PistaX = 0;
int16_t PistaY = 0;

int CuentaComandos(const TablaFija<int16_t, 1, NRO_COMANDOS>& enLaBarra) {
    int n = 0;
    for (int i = 1; i <= NRO_COMANDOS; ++i) n += enLaBarra(i) != FALSO;
    return n;
}

// Shows the bar's chosen buttons, drawn, from (3, 3) down a column; once a button would start
// at `otraColumna` or lower the rest go down the second column.
void ColocaBotones(ControlArray<PictureBox>& botones, const TablaFija<int16_t, 1, NRO_COMANDOS>& enLaBarra,
                   int otraColumna) {
    int x = 3, y = 3;
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        PictureBox& b = botones(i);
        b.SetVisible(false);
        if (enLaBarra(i) == FALSO) continue;
        b.SetVisible(true);
        DibuBot(static_cast<int16_t>(i), b);
        if (y >= otraColumna) {
            x = 61;
            y = 3;
        }
        b.Move(x, y);
        y += PASO;
    }
}

// Raised: grey outline all round, white along the top and the left.
void MarcoElevado(PictureBox& barra, int W, int H) {
    barra.Line(0, 0, W - 1, H - 1, GRIS, LineBox::B);
    barra.Line(0, 0, W, 0, BLANCO);
    barra.Line(0, 0, 0, H, BLANCO);
}

// The button the hint is for, and its bar: a hint shows only while both are on show.
const PictureBox* barraDePista = nullptr;
const PictureBox* botonDePista = nullptr;

void MueveSobreBoton(const PictureBox& barra, PictureBox& boton, int Index, double X, double Y) {
    // Commands 5 to 9 do nothing on a solved puzzle, and say so.
    if (G.ImagenRestaurada != FALSO && Index >= 5 && Index <= 9) {
        if (boton.MousePointer() != POINTER_NODROP) boton.SetMousePointer(POINTER_NODROP);
    } else if (boton.MousePointer() == POINTER_NODROP) {
        PonCursor(boton, "ManoIndice");
    }
    Int16(barra.Left() + boton.Left() + X, PistaX);
    Int16(barra.Top() + boton.Top() + Y + 38, PistaY);
    if (Index != G.BotonPista) {
        BorraPista();
        G.BotonPista = static_cast<int16_t>(Index);
    }
    barraDePista = &barra;
    botonDePista = &boton;
}

}  // namespace

const std::vector<std::pair<int, int>>& PuntosDeSombra(int16_t Index) {
    static const std::vector<std::pair<int, int>> puntos[NRO_COMANDOS + 1] = {
        {},
        {{51, 51}},
        {{43, 51}, {44, 17}},
        {{50, 50}},
        {{50, 50}, {19, 19}, {22, 32}},
        {{49, 46}},
        {{51, 51}, {30, 22}, {26, 16}},
        {{21, 51}, {35, 51}, {51, 51}},
        {{23, 23}, {49, 40}, {33, 51}},
        {{51, 51}},
        {{51, 51}},
        {{14, 37}},
    };
    return puntos[Index >= 1 && Index <= NRO_COMANDOS ? Index : 0];
}

void DibuBot(int16_t Index, PictureBox& Boton) {
    if (Index < 1 || Index > NRO_COMANDOS) return;
    const bool pulsado = G.BotonPulsado(Index) != FALSO;
    const int d = pulsado ? 5 : 3;
    Boton.Cls();
    BitBlt(Boton, d, d, LADO_IMAGEN, LADO_IMAGEN, Teselora().Pic_BmpBoton, 49 * Index - 48, 1, SRCCOPY);
    if (pulsado) {
        // The button's fill colour is its silver: the shadow goes.
        for (auto [x, y] : PuntosDeSombra(Index)) ExtFloodFill(Boton, x, y, MARINO, FLOODFILLSURFACE);
    }
    Boton.Refresh();
}

void DibujaBotonesSiempre() {
    VentanaTeselora& v = Teselora();
    PictureBox& barra = v.Pic_BotonesSiempre;
    const int n = CuentaComandos(G.MostrarSiempre);
    const int h = v.Pic_BSInfo.Height();
    int columnas = 1;
    int H = n * PASO + 6 + h;
    if (H > G.AltoPantalla - v.BarraHor.Height()) {
        columnas = 2;
        H = (n + 1) / 2 * PASO + 6 + h;
    }
    const int W = columnas * PASO + 4;
    const int L = G.AnchoPantalla - v.BarraVer.Width() - W;  // against the vertical scroll bar

    // A chronometer standing against the bar keeps to its edge; one dragged elsewhere stays,
    // unless the bar grows over it.
    PictureBox& crono = v.Pic_Cronome;
    const bool contraLaBarra = crono.Left() + crono.Width() == barra.Left() && crono.Top() < barra.Height();

    ColocaBotones(v.Pic_BotonSiempre, G.MostrarSiempre, H - LADO_BOTON);
    v.Pic_BSInfo.Move(3, H - 3 - h, columnas == 1 ? 56 : 114, h);
    barra.Cls();
    barra.Move(L, 0, W, H);
    MarcoElevado(barra, W, H);
    ActualizaBSInfo();

    if (contraLaBarra || crono.Left() > L - crono.Width()) crono.SetLeft(L - crono.Width());
}

void DibujaBotonesDerecho(float X, float Y) {
    VentanaTeselora& v = Teselora();
    const int n = CuentaComandos(G.MostrarDerecho);
    if (n == 0) return;  // a bar without buttons is never shown

    // The press point on the window, wherever the board is scrolled.
    X -= static_cast<float>(v.BarraHor.Value());
    Y -= static_cast<float>(v.BarraVer.Value());
    const int alto = G.AltoPantalla - v.BarraHor.Height();
    const int ancho = G.AnchoPantalla - v.BarraVer.Width();
    int columnas = 1;
    int H = n * PASO + 3;
    if (H > alto) {
        columnas = 2;
        H = (n + 1) / 2 * PASO + 3;
    }
    if (Y + H > alto) Y = static_cast<float>(alto - H);
    const int W = columnas * PASO + 3;
    if (X + W > ancho) X = static_cast<float>(ancho - W);

    PictureBox& barra = v.Pic_BotonesDerecho;
    ColocaBotones(v.Pic_BotonDerecho, G.MostrarDerecho, H);
    barra.Move(X, Y, W, H);
    barra.Cls();  // a bar laid out for other buttons leaves no frame line inside
    MarcoElevado(barra, W, H);
    barra.SetVisible(true);
}

void MantieneBarraDerecha() {
    VentanaTeselora& v = Teselora();
    PictureBox& barra = v.Pic_BotonesDerecho;
    if (!barra.Visible()) return;
    const int alto = G.AltoPantalla - v.BarraHor.Height(), ancho = G.AnchoPantalla - v.BarraVer.Width();
    barra.Move(std::max(0, std::min(barra.Left(), ancho - barra.Width())),
               std::max(0, std::min(barra.Top(), alto - barra.Height())));
}

void BorraPista() {
    Teselora().Pic_RotuloPistas.SetVisible(false);
    G.BotonPista = 0;
    G.BotonPistaMostrada = 0;
    barraDePista = botonDePista = nullptr;
}

// A hint shows at the first tick after the mouse came onto a button and stays where it was put.
void MuestraPista() {
    if (G.Pistas != 1 || G.BotonPista < 1 || G.BotonPista > NRO_COMANDOS || G.BotonPista == G.BotonPistaMostrada) {
        return;
    }
    // A bar gone with its command, or a button gone from its bar, takes its hint with it.
    if (!barraDePista || !barraDePista->Visible() || !botonDePista->Visible()) return;
    PictureBox& rotulo = Teselora().Pic_RotuloPistas;
    const std::string t = Trim(G.TextoBoton(G.BotonPista));
    rotulo.SetWidth(rotulo.TextWidth(t + "   "));
    if (PistaX > G.AnchoPantalla - rotulo.Width()) Int16(G.AnchoPantalla - rotulo.Width(), PistaX);
    if (PistaY > G.AltoPantalla - 30) PistaY = static_cast<int16_t>(G.AltoPantalla - 30);
    rotulo.Move(PistaX, PistaY);
    rotulo.ZOrder(0);  // over the scroll bars too, where it reaches the screen's edge
    rotulo.Cls();
    rotulo.Print(" " + t + " ");
    // Never over the settings dialog or the exit question.
    if (G.BotonPulsado(2) == FALSO && G.BotonPulsado(11) == FALSO) rotulo.SetVisible(true);
    G.BotonPistaMostrada = G.BotonPista;
}

void Pic_BotonSiempre_MouseMove(int Index, int, int, double X, double Y) {
    VentanaTeselora& v = Teselora();
    MueveSobreBoton(v.Pic_BotonesSiempre, v.Pic_BotonSiempre(Index), Index, X, Y);
}

void Pic_BotonDerecho_MouseMove(int Index, int, int, double X, double Y) {
    VentanaTeselora& v = Teselora();
    MueveSobreBoton(v.Pic_BotonesDerecho, v.Pic_BotonDerecho(Index), Index, X, Y);
}

void Pic_BotonSiempre_MouseDown(int Index, int, int, double, double) {
    VentanaTeselora& v = Teselora();
    v.Pic_BotonesDerecho.SetVisible(false);
    v.Pic_RotuloPistas.SetVisible(false);
    Suena(1);
    PulsaBoton(static_cast<int16_t>(Index));
}

void Pic_BotonDerecho_MouseDown(int Index, int, int, double, double) {
    VentanaTeselora& v = Teselora();
    v.Pic_BotonesDerecho.SetVisible(false);
    Pic_Trabajo_Paint();  // what the bar covered, before the command runs
    v.Pic_RotuloPistas.SetVisible(false);
    Suena(1);
    PulsaBoton(static_cast<int16_t>(Index));
}

void ConectaBotones(VentanaTeselora& v) {
    v.Pic_BotonSiempre.MouseMove = [](int i, int b, int s, double x, double y) { Pic_BotonSiempre_MouseMove(i, b, s, x, y); };
    v.Pic_BotonSiempre.MouseDown = [](int i, int b, int s, double x, double y) { Pic_BotonSiempre_MouseDown(i, b, s, x, y); };
    v.Pic_BotonDerecho.MouseMove = [](int i, int b, int s, double x, double y) { Pic_BotonDerecho_MouseMove(i, b, s, x, y); };
    v.Pic_BotonDerecho.MouseDown = [](int i, int b, int s, double x, double y) { Pic_BotonDerecho_MouseDown(i, b, s, x, y); };
    for (Control* c : {static_cast<Control*>(&v.Pic_BotonesSiempre), static_cast<Control*>(&v.Pic_BotonesDerecho),
                       static_cast<Control*>(&v.Pic_BSInfo)}) {
        c->MouseMove = [](int, int, double, double) { BorraPista(); };
    }
}
