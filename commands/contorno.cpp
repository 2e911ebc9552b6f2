#include "commands/contorno.h"

#include "core/comun.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"

void ArrastreDeContorno::Contorno(int x, int y) const {
    Teselora().Pic_Trabajo.Line(x, y, x + panel_->Width() - 1, y + panel_->Height() - 1, G.ColorLinea, LineBox::B);
}

void ArrastreDeContorno::Empieza(Control& panel, int izquierda, int arriba, double X, double Y) {
    panel_ = &panel;
    trazado_ = false;
    Int16(X, AgarreX);
    Int16(Y, AgarreY);
    Int16(izquierda, ContornoX);
    Int16(arriba, ContornoY);
    Teselora().Pic_Trabajo.DrawMode = DRAWMODE_INVERT;
    panel.SetMousePointer(POINTER_SIZEALL);
}

void ArrastreDeContorno::Sigue(int izquierda, int arriba, double X, double Y) {
    if (panel_ == nullptr) return;
    VentanaTeselora& v = Teselora();
    const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
    int16_t nx = ContornoX, ny = ContornoY;
    Int16(izquierda + X - AgarreX, nx);
    Int16(arriba + Y - AgarreY, ny);
    if (nx < hor || nx > v.BarraVer.Left() - panel_->Width() + hor) nx = ContornoX;
    if (ny < ver || ny > v.BarraHor.Top() - panel_->Height() + ver) ny = ContornoY;
    // Only an outline this drag drew is erased: the panel's own place, under the panel, never
    // takes one, so nothing is left on the board where the panel hides it.
    if (trazado_) Contorno(ContornoX, ContornoY);
    Contorno(nx, ny);
    trazado_ = true;
    ContornoX = nx;
    ContornoY = ny;
}

bool ArrastreDeContorno::Termina(int& x, int& y) {
    if (panel_ == nullptr) return false;
    VentanaTeselora& v = Teselora();
    if (trazado_) Contorno(ContornoX, ContornoY);
    v.Pic_Trabajo.DrawMode = DRAWMODE_COPY;

    // The panel's right edge stays on the visible board, and left of the command bar when its
    // top is above the bar's bottom.
    const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
    int limite = v.BarraVer.Left() - panel_->Width() + hor;
    if (ver + v.Pic_BotonesSiempre.Height() > ContornoY) limite -= v.Pic_BotonesSiempre.Width();
    Int16(limite, LimiteX);
    if (LimiteX < ContornoX) ContornoX = LimiteX;
    x = ContornoX;
    y = ContornoY;
    panel_ = nullptr;
    trazado_ = false;
    return true;
}
