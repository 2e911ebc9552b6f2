// The model: the picture at half size on the board, shown and hidden by command 3 and dragged by
// the player with the left button, by its outline, anywhere on the visible board.
#include "commands/ayudas.h"
#include "commands/botones.h"
#include "commands/contorno.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

namespace {
ArrastreDeContorno arrastre;  // the model's drag
}  // namespace

// Centred across the screen with its bottom on the visible board's, wherever the board is
// scrolled: every use of command 3 puts it there, shown or hidden.
void MuestraModelo() {
    VentanaTeselora& v = Teselora();
    PictureBox& m = v.Pic_Muestra;
    m.Move((G.AnchoPantalla - m.Width()) / 2.0 + v.BarraHor.Value(), v.BarraHor.Top() - m.Height() + v.BarraVer.Value());
    if (G.ModeloVisible != FALSO) DibujaModelo();
    m.SetVisible(G.ModeloVisible != FALSO);
}

void Pic_Muestra_MouseDown(int Button, int, double X, double Y) {
    if (Button != BUTTON_LEFT) return;
    PictureBox& m = Teselora().Pic_Muestra;
    arrastre.Empieza(m, m.Left(), m.Top(), X, Y);
}

void Pic_Muestra_MouseMove(int Button, int, double X, double Y) {
    BorraPista();
    PictureBox& m = Teselora().Pic_Muestra;
    if ((Button & BUTTON_LEFT) != 0) {
        arrastre.Sigue(m.Left(), m.Top(), X, Y);  // the model stays; its outline follows
    } else if (Button == 0 && m.MousePointer() == POINTER_DEFAULT) {
        PonCursor(m, "ManoBlanca");
    }
}

void Pic_Muestra_MouseUp(int Button, int, double, double) {
    int x = 0, y = 0;
    if (Button != BUTTON_LEFT || !arrastre.Termina(x, y)) return;
    PictureBox& m = Teselora().Pic_Muestra;
    m.Move(x, y);
    m.SetMousePointer(POINTER_DEFAULT);  // the next move without a button gives the open hand again
}

bool ArrastrandoModelo() { return arrastre.Activo(); }

void ConectaModelo(VentanaTeselora& v) {
    v.Pic_Muestra.MouseDown = [](int b, int s, double x, double y) { Pic_Muestra_MouseDown(b, s, x, y); };
    v.Pic_Muestra.MouseMove = [](int b, int s, double x, double y) { Pic_Muestra_MouseMove(b, s, x, y); };
    v.Pic_Muestra.MouseUp = [](int b, int s, double x, double y) { Pic_Muestra_MouseUp(b, s, x, y); };
}
