#include "shell/careta.h"

#include <algorithm>

#include "platform/raster/raster.h"
#include "platform/system/timeofday.h"
#include "platform/toolkit/ondemand.h"
#include "platform/toolkit/resources.h"

namespace {

constexpr Color NEGRO = RGB(0, 0, 0);
constexpr Color GRIS_CLARO = RGB(0xC0, 0xC0, 0xC0);
constexpr Color GRIS_OSCURO = RGB(0x80, 0x80, 0x80);
constexpr int ANCHO_MARCO = 323, ALTO_MARCO = 209;
constexpr int Y_INICIAL = 150;  // the block enters at the viewport's bottom
constexpr int Y_FINAL = -200;   // and has left it at the top

// A source for copying: the picture at (0, 0) on black.
void Fuente(Surface& s, const char* recurso) {
    s.SetBackColor(NEGRO);
    if (Picture p; LoadResPicture(recurso, p)) s.SetPicture(p, false);
}

}  // namespace

careta::careta() {
    SetBorderStyle(BORDER_NONE);
    SetWindowState(WINDOWSTATE_MAXIMIZED);
    SetBackColor(NEGRO);
    KeyPreview = true;  // any key, wherever the focus went

    Pic_Todos.SetBorderStyle(CONTROL_BORDER_NONE);
    Pic_Todos.SetBackColor(NEGRO);
    Pic_Todos.Resize(ANCHO_MARCO, ALTO_MARCO);
    Pic_Careta.SetBorderStyle(CONTROL_BORDER_NONE);
    Pic_Careta.SetBackColor(NEGRO);
    Pic_Careta.AutoRedraw = true;
    Pic_Careta.Move(15, 29);
    Pic_Careta.Resize(287, 150);

    // The sunken frame about the viewport: light grey, three pixels wide, its top and left
    // edges drawn over in dark grey.
    Pic_Todos.Line(13, 27, 304, 29, GRIS_CLARO, LineBox::BF);
    Pic_Todos.Line(13, 178, 304, 180, GRIS_CLARO, LineBox::BF);
    Pic_Todos.Line(13, 27, 15, 180, GRIS_CLARO, LineBox::BF);
    Pic_Todos.Line(302, 27, 304, 180, GRIS_CLARO, LineBox::BF);
    Pic_Todos.DrawWidth = 3;
    Pic_Todos.Line(13, 27, 303, 27, GRIS_OSCURO);
    Pic_Todos.Line(13, 27, 13, 179, GRIS_OSCURO);
    Pic_Todos.DrawWidth = 1;
    Pic_Todos.SetPicture(Pic_Todos.Image(), false);  // the frame is the box's design

    Fuente(Pic_Logo, "logotipo");
    Fuente(Pic_Icono, "icono");
    Fuente(Pic_Bmp, "creditos");
}

void careta::Form_Load() {
    SetWindowState(WINDOWSTATE_MAXIMIZED);
    Pic_Todos.Move((Width() - ANCHO_MARCO) / 2, (Height() - ALTO_MARCO) / 2);
    Parar = false;
    Fotogramas = 0;
}

void careta::Form_Activate() {
    Pasada = 1;
    Pic_Careta.SetFocus();
    YCreditos = Y_INICIAL;
    int64_t siguiente = MonotonicMicroseconds();
    while (!Parar) {
        DibujaCreditos();
        Pic_Careta.Refresh();
        ++Fotogramas;
        // A fixed time a frame, counted from the start of the last one; a frame late
        // (a busy machine) is not made up for.
        siguiente = std::max(siguiente + MICROSEGUNDOS_FOTOGRAMA, MonotonicMicroseconds());
        PauseMicroseconds(siguiente - MonotonicMicroseconds());
        DoEvents();  // a key press arrives here
        if (!Loaded()) return;
        if (--YCreditos < Y_FINAL) {
            YCreditos = Y_INICIAL;
            ++Pasada;
        }
        if (Pasada >= 3) Parar = true;
    }
    Unload();
}

// The block one pixel higher than the last frame's, over it: nothing is cleared, the last
// row of each part is black and wipes what the part left a frame before.
void careta::DibujaCreditos() {
    const int y = YCreditos;
    BitBlt(Pic_Careta, 27, y, 97, 44, Pic_Logo, 0, 0, SRCCOPY);
    BitBlt(Pic_Careta, 210, y + 5, 34, 34, Pic_Icono, 0, 0, SRCCOPY);
    BitBlt(Pic_Careta, 27, y + 80, 236, 49, Pic_Bmp, 0, 0, SRCCOPY);
    BitBlt(Pic_Careta, 29, y + 145, 235, 23, Pic_Bmp, 0, 49, SRCCOPY);
    BitBlt(Pic_Careta, 29, y + 186, 233, 15, Pic_Bmp, 0, 72, SRCCOPY);
}

// Any key, those that type nothing too; the frame in progress is finished first.
void careta::Form_KeyDown(int& keyCode, int) {
    keyCode = 0;
    Parar = true;
}

namespace {
OnDemand<careta> ventana;  // freed by CierraCareta
}  // namespace

careta& Careta() { return *ventana; }

void MuestraCareta() {
    careta& c = Careta();
    if (c.Loaded()) c.Unload();
    c.Show(SHOW_MODAL);
}

void CierraCareta() {
    if (!ventana.Made()) return;
    if (ventana.Made()->Loaded()) ventana.Made()->Unload();
    ventana.Free();
}
