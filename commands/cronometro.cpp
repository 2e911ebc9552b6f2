// The chronometer panel: its switch, the tick that counts and shows the time, and the drag of
// the panel with an inverted outline over the board.
#include "commands/cronometro.h"

#include "commands/botones.h"
#include "commands/contorno.h"
#include "commands/salida.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "platform/system/format.h"
#include "shell/sonidos.h"
#include "shell/tamano.h"

namespace {

constexpr Color NEGRO = RGB(0, 0, 0);
constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);
constexpr Color PLATA = RGB(0xC0, 0xC0, 0xC0);

ArrastreDeContorno arrastre;  // the panel's drag
// The zone under the mouse: 0 the half of the switch already pressed, 1 elsewhere, 2 the other half.
int16_t ZonaCronome = 0;
bool fueraDePantalla = false;  // the main window is minimised: no time is played

// The pressed half has black top and left edges and white right and bottom ones.
void DibujaInterruptor(bool enMarcha) {
    PictureBox& c = Teselora().Pic_Cronome;
    const Color a = enMarcha ? NEGRO : BLANCO, b = enMarcha ? BLANCO : NEGRO;
    c.Line(4, 4, 31, 14, a, LineBox::B);
    c.Line(31, 4, 31, 14, b);
    c.Line(4, 14, 31, 14, b);
    c.Line(31, 4, 58, 14, b, LineBox::B);
    c.Line(58, 4, 58, 14, a);
    c.Line(31, 14, 58, 14, a);
}

bool EnLaMitadVerde(double X, double Y) { return 4 < Y && Y < 14 && 4 < X && X < 30; }
bool EnLaMitadRoja(double X, double Y) { return 4 < Y && Y < 14 && 31 < X && X < 57; }

// The panel's place in board coordinates: it lives in the window, the board scrolls under it.
int EnTableroX() { return Teselora().Pic_Cronome.Left() + Teselora().BarraHor.Value(); }
int EnTableroY() { return Teselora().Pic_Cronome.Top() + Teselora().BarraVer.Value(); }

}  // namespace

void CronometroEnMarcha() {
    G.CronometroActivo = VERDADERO;
    DibujaInterruptor(true);
}

void CronometroParado() {
    G.CronometroActivo = FALSO;
    DibujaInterruptor(false);
}

void VentanaFueraDePantalla(bool fuera) { fueraDePantalla = fuera; }

void Timer1_Timer() {
    if (G.CronometroActivo != FALSO && !fueraDePantalla) {
        PictureBox& c = Teselora().Pic_Cronome;
        if (G.Segundos < INT32_MAX) ++G.Segundos;
        c.Line(4, 19, 57, 34, PLATA, LineBox::BF);
        c.CurrentX = 8;
        c.CurrentY = 21;
        c.Print(Format(G.Segundos / 86400.0, "c"));
    }
    MuestraPista();
}

bool ArrastrandoCronometro() { return arrastre.Activo(); }

void CronometroEnSuSitio() {
    VentanaTeselora& v = Teselora();
    v.Pic_Cronome.Move(v.Pic_BotonesSiempre.Left() - v.Pic_Cronome.Width(), 0);
}

namespace {
int16_t ZonaEn(double X, double Y) {
    const bool enMarcha = G.CronometroActivo != FALSO;
    if (enMarcha ? EnLaMitadVerde(X, Y) : EnLaMitadRoja(X, Y)) return 0;
    if (enMarcha ? EnLaMitadRoja(X, Y) : EnLaMitadVerde(X, Y)) return 2;
    return 1;
}
}  // namespace

void Pic_Cronome_MouseMove(int Button, int, double X, double Y) {
    VentanaTeselora& v = Teselora();
    BorraPista();
    if ((Button & BUTTON_LEFT) != 0 && arrastre.Activo()) {
        arrastre.Sigue(EnTableroX(), EnTableroY(), X, Y);
        return;
    }

    ZonaCronome = ZonaEn(X, Y);
    if (ZonaCronome == G.CursorCronome) return;
    if (ZonaCronome == 0) {
        v.Pic_Cronome.SetMousePointer(POINTER_DEFAULT);
    } else {
        PonCursor(v.Pic_Cronome, ZonaCronome == 1 ? "ManoBlanca" : "ManoIndice");
    }
    G.CursorCronome = ZonaCronome;
}

// The sound plays only when the press changes the state. The zone is taken at the press as well
// as at the last move: a second click on the same spot finds its half already pressed.
void Pic_Cronome_MouseDown(int, int, double X, double Y) {
    VentanaTeselora& v = Teselora();
    ZonaCronome = ZonaEn(X, Y);
    if (EnLaMitadVerde(X, Y)) {
        if (ZonaCronome == 2) Suena(11);
        CronometroEnMarcha();
    } else if (EnLaMitadRoja(X, Y)) {
        if (ZonaCronome == 2) Suena(11);
        CronometroParado();
    } else {
        arrastre.Empieza(v.Pic_Cronome, EnTableroX(), EnTableroY(), X, Y);
    }
}

void Pic_Cronome_MouseUp(int, int, double, double) {
    int x = 0, y = 0;
    if (!arrastre.Termina(x, y)) return;
    VentanaTeselora& v = Teselora();
    v.Pic_Cronome.Move(x - v.BarraHor.Value(), y - v.BarraVer.Value());
    G.CursorCronome = 9;
    AtiendeCierrePendiente();
    AtiendeTamanoPendiente();
}

void ConectaCronometro(VentanaTeselora& v) {
    v.Pic_Cronome.MouseDown = [](int b, int s, double x, double y) { Pic_Cronome_MouseDown(b, s, x, y); };
    v.Pic_Cronome.MouseMove = [](int b, int s, double x, double y) { Pic_Cronome_MouseMove(b, s, x, y); };
    v.Pic_Cronome.MouseUp = [](int b, int s, double x, double y) { Pic_Cronome_MouseUp(b, s, x, y); };
    v.Timer1.Tick = [] { Timer1_Timer(); };
    fueraDePantalla = false;  // a window shown anew
}
