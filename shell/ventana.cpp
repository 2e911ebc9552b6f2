#include "shell/ventana.h"

#include <cassert>

#include "core/geometria.h"

namespace {
// Points to the living window without owning it; a second window may be built only after the first
// is destroyed.
VentanaTeselora* principal = nullptr;

constexpr Color NARANJA = RGB(0xFF, 0x80, 0x00);
constexpr Color PLATA = RGB(0xC0, 0xC0, 0xC0);
constexpr Color AMARILLO_PALIDO = RGB(0xFF, 0xFF, 0xC0);
constexpr Color AZUL = RGB(0x00, 0x00, 0xFF);
constexpr Color NEGRO = RGB(0, 0, 0);
}  // namespace

VentanaTeselora::VentanaTeselora() {
    assert(principal == nullptr && "one main window per process");
    principal = this;

    // The window: full screen, no title bar, orange, "MS Sans Serif" 8.25 bold. Given another
    // size, it asks for no less than the smallest screen the game is laid out for, in which
    // every window of the game fits.
    SetBorderStyle(BORDER_FIXED_SINGLE);
    SetWindowState(WINDOWSTATE_MAXIMIZED);
    SetMinimumSize(640, 480);
    SetCaption("");
    SetBackColor(NARANJA);
    font = Font{"MS Sans Serif", 8.25, true};

    Pic_Trabajo.AutoRedraw = false;
    Pic_Trabajo.SetBorderStyle(CONTROL_BORDER_NONE);
    Pic_Muestra.SetVisible(false);
    Pic_Muestra.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);  // it stands out on a board of its picture's edge colour

    for (PictureBox* barra : {&Pic_BotonesSiempre, &Pic_BotonesDerecho}) {
        barra->SetBorderStyle(CONTROL_BORDER_NONE);
        barra->SetBackColor(PLATA);
    }
    Pic_BotonesDerecho.SetVisible(false);
    for (auto* botones : {&Pic_BotonSiempre, &Pic_BotonDerecho}) {
        for (int i = 1; i <= 11; ++i) {
            PictureBox& b = (*botones)(i);
            b.SetBorderStyle(CONTROL_BORDER_NONE);
            b.Resize(56, 56);
            b.SetBackColor(PLATA);
            b.FillStyle = FILLSTYLE_SOLID;
            b.FillColor = PLATA;
            b.SetVisible(false);
            b.SetMousePointer(POINTER_NODROP);
        }
    }
    Pic_BSInfo.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);
    Pic_BSInfo.Move(3, 3, 56, 23);
    Pic_BSInfo.SetBackColor(RGB(0xFF, 0xFF, 0xFF));
    Pic_BSInfo.ForeColor = AZUL;
    Pic_BSInfo.font = Font{"MS Sans Serif", 8.25, false};

    Pic_Cronome.SetBorderStyle(CONTROL_BORDER_NONE);
    Pic_Cronome.Resize(62, 39);
    Pic_Cronome.SetBackColor(PLATA);
    Pic_Cronome.ForeColor = AZUL;
    Pic_Cronome.font = Font{"MS Sans Serif", 8.25, true};
    Pic_Cronome.SetVisible(false);

    Pic_RotuloPistas.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);
    Pic_RotuloPistas.SetHeight(17);
    Pic_RotuloPistas.SetBackColor(AMARILLO_PALIDO);
    Pic_RotuloPistas.ForeColor = NEGRO;
    Pic_RotuloPistas.font = Font{"MS Sans Serif", 8.25, false};
    Pic_RotuloPistas.SetVisible(false);

    Pic_Cuadrito.SetBorderStyle(CONTROL_BORDER_NONE);
    Pic_Cuadrito.Resize(20, 20);
    Pic_Cuadrito.SetBackColor(PLATA);

    Timer1.SetInterval(1000);

    // Hidden surfaces with a black pen and a solid black fill fill every closed figure.
    for (Surface* s : {&Pic_Mascara, &Pic_Temporal, &Pic_PiezaMascara}) {
        s->ForeColor = NEGRO;
        s->FillColor = NEGRO;
        s->FillStyle = FILLSTYLE_SOLID;
    }
    Pic_PiezaColor.SetBackColor(RGB(0, 0xFF, 0));  // green until a loose piece is shown
    Pic_BmpBoton.Resize(638, 50);
}

// Runs after the derived destructor and before the controls are destroyed, so `Teselora()` must
// not be called while they go.
VentanaTeselora::~VentanaTeselora() { principal = nullptr; }

VentanaTeselora& Teselora() {
    assert(principal != nullptr);
    return *principal;
}

VentanaTeselora* VentanaPrincipal() { return principal; }

const Surface& ImagenOrigen() { return Teselora().Pic_Origin; }
