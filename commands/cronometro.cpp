// The chronometer panel: its switch, the tick that counts and shows the time, and the drag of
// the panel with an inverted outline over the board.
#include "commands/cronometro.h"

#include "commands/botones.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "platform/system/format.h"
#include "platform/system/numeric.h"
#include "shell/sonidos.h"

namespace {

constexpr Color NEGRO = RGB(0, 0, 0);
constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);
constexpr Color PLATA = RGB(0xC0, 0xC0, 0xC0);

// The panel's drag: where in the panel it was taken, and the outline's board position.
bool ArrastrandoCronome = false;
int16_t AgarreX = 0, AgarreY = 0;
int16_t ContornoX = 0, ContornoY = 0;
int16_t LimiteX = 0;
// The zone under the mouse: 0 the half of the switch already pressed, 1 elsewhere, 2 the other half.
int16_t ZonaCronome = 0;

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

// The outline of the panel at the board point (x, y), inverting what it crosses.
void Contorno(int x, int y) {
    VentanaTeselora& v = Teselora();
    v.Pic_Trabajo.Line(x, y, x + v.Pic_Cronome.Width() - 1, y + v.Pic_Cronome.Height() - 1, G.ColorLinea, LineBox::B);
}

}  // namespace

void CronometroEnMarcha() {
    G.CronometroActivo = VERDADERO;
    DibujaInterruptor(true);
}

void CronometroParado() {
    G.CronometroActivo = FALSO;
    DibujaInterruptor(false);
}

void Timer1_Timer() {
    if (G.CronometroActivo != FALSO) {
        PictureBox& c = Teselora().Pic_Cronome;
        if (G.Segundos < INT32_MAX) ++G.Segundos;
        c.Line(4, 19, 57, 34, PLATA, LineBox::BF);
        c.CurrentX = 8;
        c.CurrentY = 21;
        c.Print(Format(G.Segundos / 86400.0, "c"));
    }
    MuestraPista();
}

bool ArrastrandoCronometro() { return ArrastrandoCronome; }

void Pic_Cronome_MouseMove(int Button, int, double X, double Y) {
    VentanaTeselora& v = Teselora();
    BorraPista();
    const int ancho = v.Pic_Cronome.Width(), alto = v.Pic_Cronome.Height();
    const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
    if ((Button & BUTTON_LEFT) != 0 && ArrastrandoCronome) {
        // The outline keeps to the visible board: on an axis where it would leave it, it stays.
        int16_t nx = ContornoX, ny = ContornoY;
        Int16(v.Pic_Cronome.Left() + hor + X - AgarreX, nx);
        Int16(v.Pic_Cronome.Top() + ver + Y - AgarreY, ny);
        if (nx < hor || nx > v.BarraVer.Left() - ancho + hor) nx = ContornoX;
        if (ny < ver || ny > v.BarraHor.Top() - alto + ver) ny = ContornoY;
        Contorno(ContornoX, ContornoY);  // erases the last one
        Contorno(nx, ny);
        ContornoX = nx;
        ContornoY = ny;
        return;
    }

    const bool enMarcha = G.CronometroActivo != FALSO;
    ZonaCronome = 1;
    if (enMarcha ? EnLaMitadRoja(X, Y) : EnLaMitadVerde(X, Y)) ZonaCronome = 2;
    if (enMarcha ? EnLaMitadVerde(X, Y) : EnLaMitadRoja(X, Y)) ZonaCronome = 0;
    if (ZonaCronome == G.CursorCronome) return;
    if (ZonaCronome == 0) {
        v.Pic_Cronome.SetMousePointer(POINTER_DEFAULT);
    } else {
        PonCursor(v.Pic_Cronome, ZonaCronome == 1 ? "ManoBlanca" : "ManoIndice");
    }
    G.CursorCronome = ZonaCronome;
}

// The sound plays only when the press changes the state: the mouse was last over the other half.
void Pic_Cronome_MouseDown(int, int, double X, double Y) {
    VentanaTeselora& v = Teselora();
    if (EnLaMitadVerde(X, Y)) {
        if (ZonaCronome == 2) Suena(11);
        CronometroEnMarcha();
    } else if (EnLaMitadRoja(X, Y)) {
        if (ZonaCronome == 2) Suena(11);
        CronometroParado();
    } else {
        Int16(X, AgarreX);
        Int16(Y, AgarreY);
        ContornoX = static_cast<int16_t>(v.Pic_Cronome.Left() + v.BarraHor.Value());
        ContornoY = static_cast<int16_t>(v.Pic_Cronome.Top() + v.BarraVer.Value());
        v.Pic_Trabajo.DrawMode = DRAWMODE_INVERT;
        v.Pic_Cronome.SetMousePointer(POINTER_SIZEALL);
        ArrastrandoCronome = true;
    }
}

void Pic_Cronome_MouseUp(int, int, double, double) {
    if (!ArrastrandoCronome) return;
    VentanaTeselora& v = Teselora();
    Contorno(ContornoX, ContornoY);
    v.Pic_Trabajo.DrawMode = DRAWMODE_COPY;

    // The panel's right edge stays on the visible board, and left of the command bar when its
    // top is above the bar's bottom.
    const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
    int limite = v.BarraVer.Left() - v.Pic_Cronome.Width() + hor;
    if (ver + v.Pic_BotonesSiempre.Height() > ContornoY) limite -= v.Pic_BotonesSiempre.Width();
    Int16(limite, LimiteX);
    if (LimiteX < ContornoX) ContornoX = LimiteX;
    v.Pic_Cronome.Move(ContornoX - hor, ContornoY - ver);
    G.CursorCronome = 9;
    ArrastrandoCronome = false;
}

void ConectaCronometro(VentanaTeselora& v) {
    v.Pic_Cronome.MouseDown = [](int b, int s, double x, double y) { Pic_Cronome_MouseDown(b, s, x, y); };
    v.Pic_Cronome.MouseMove = [](int b, int s, double x, double y) { Pic_Cronome_MouseMove(b, s, x, y); };
    v.Pic_Cronome.MouseUp = [](int b, int s, double x, double y) { Pic_Cronome_MouseUp(b, s, x, y); };
    v.Timer1.Tick = [] { Timer1_Timer(); };
}
