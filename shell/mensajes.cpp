#include "shell/mensajes.h"

#include "core/comun.h"
#include "platform/raster/raster.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

InterceptorMensajes InterceptaMensajes;

namespace {

// The last two arguments of the current call, kept for the window while it loads.
int16_t NroLineasMensaje = 0;
int16_t BotonesMensaje = 0;

constexpr Color GRIS = RGB(0xC0, 0xC0, 0xC0);
constexpr Color GRIS_OSCURO = RGB(0x80, 0x80, 0x80);
constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);
constexpr Color AZUL_MARINO = RGB(0x00, 0x00, 0x80);

constexpr int ANCHO = 400;
constexpr int LADO_BOTON = 56;
constexpr int LADO_IMAGEN = 48;  // the button pictures of the command-button strip
constexpr int Y_IMAGENES = 1;    // their row in the strip
constexpr int X_SALIR = 491;     // the exit door, as command 11
constexpr int X_NO = 540;        // a red cross
constexpr int X_SI = 589;        // a green tick

// A button picture from the main window's strip, at (3, 3) inside the 56 x 56 button.
void DibujaBoton(PictureBox& boton, int xEnTira) {
    BitBlt(boton, 3, 3, LADO_IMAGEN, LADO_IMAGEN, Teselora().Pic_BmpBoton, xEnTira, Y_IMAGENES, SRCCOPY);
}

// A frame one pixel wide about a text field, sunken: dark above and left, light below and right.
void MarcoHundido(Form& f, const Control& campo) {
    const int L = campo.Left(), T = campo.Top(), w = campo.Width(), h = campo.Height();
    f.Line(L - 6, T - 1, L + w, T - 1, GRIS_OSCURO);
    f.Line(L - 6, T - 1, L - 6, T + h, GRIS_OSCURO);
    f.Line(L + w, T + h, L + w, T, BLANCO);
    f.Line(L + w, T + h, L - 5, T + h, BLANCO);
}

// The first `n` lines of a text. The field is 16 pixels a line and 3 more, so a further line
// would show its top rows (the marks over capitals) along the field's bottom.
std::string PrimerasLineas(const std::string& texto, int n) {
    size_t fin = 0;
    for (int i = 0; i < n; ++i) {
        fin = texto.find('\n', fin);
        if (fin == std::string::npos) return texto;
        ++fin;
    }
    fin = fin > 0 ? fin - 1 : 0;                    // drop the line feed that starts line n + 1
    if (fin > 0 && texto[fin - 1] == '\r') --fin;  // and its carriage return
    return texto.substr(0, fin);
}

}  // namespace

mensajes::mensajes() {
    SetBorderStyle(BORDER_NONE);
    SetBackColor(GRIS);
    AutoRedraw = true;
    KeyPreview = true;

    Tex_Titulo.MultiLine = true;
    Tex_Titulo.SetLocked(true);
    Tex_Titulo.SetBorderStyle(CONTROL_BORDER_NONE);
    Tex_Titulo.SetBackColor(GRIS);
    Tex_Titulo.SetForeColor(AZUL_MARINO);
    Tex_Titulo.SetFont(Font{"MS Sans Serif", 12, true});

    Tex_Mensaje.MultiLine = true;
    Tex_Mensaje.SetLocked(true);
    Tex_Mensaje.SetBorderStyle(CONTROL_BORDER_NONE);
    Tex_Mensaje.SetBackColor(GRIS);
    Tex_Mensaje.SetForeColor(0);
    Tex_Mensaje.SetFont(Font{"MS Sans Serif", 9.75, false});

    for (PictureBox* boton : {&Pic_Si, &Pic_No, &Pic_Salir}) {
        boton->SetBorderStyle(CONTROL_BORDER_NONE);
        boton->SetBackColor(GRIS);
        boton->Resize(LADO_BOTON, LADO_BOTON);
        boton->SetVisible(false);
        boton->MouseMove = [boton](int, int, double, double) { ManoSobre(*boton); };
    }
    Pic_Si.Click = [this] { Pic_Si_Click(); };
    Pic_No.Click = [this] { Pic_No_Click(); };
    Pic_Salir.Click = [this] { Pic_Salir_Click(); };

    Pic_Focus.SetBorderStyle(CONTROL_BORDER_NONE);
    Pic_Focus.Move(-100, -100, 8, 8);
}

void mensajes::Form_Load() {
    const int n = NroLineasMensaje;
    Screen.SetMousePointer(POINTER_DEFAULT);
    Move(Left(), Top(), ANCHO, 16 * n + 135);
    Coloca();

    Tex_Titulo.Move(20, 15, 365, 22);
    Tex_Mensaje.Move(20, 50, 365, 16 * n + 3);

    // The raised frame of the window.
    const int W = Width(), H = Height();
    DrawWidth = 2;
    Line(1, 1, W - 1, 1, BLANCO);
    Line(1, 1, 1, H - 1, BLANCO);
    Line(W - 1, H - 1, W - 1, 1, GRIS_OSCURO);
    Line(W - 1, H - 1, 1, H - 1, GRIS_OSCURO);
    DrawWidth = 1;
    MarcoHundido(*this, Tex_Titulo);
    MarcoHundido(*this, Tex_Mensaje);

    if (BotonesMensaje == 1) {
        DibujaBoton(Pic_Salir, X_SALIR);
        Pic_Salir.Move(ANCHO - LADO_BOTON - 15, 50 + (16 * n + 3) + 15);
        Pic_Salir.SetVisible(true);
    } else {
        G.RespuestaSi = FALSO;
        DibujaBoton(Pic_No, X_NO);
        DibujaBoton(Pic_Si, X_SI);
        Pic_Si.Move(100, 16 * n + 66);
        Pic_No.Move(250, 16 * n + 66);
        Pic_Si.SetVisible(true);
        Pic_No.SetVisible(true);
    }
}

void mensajes::Form_Activate() { Pic_Focus.SetFocus(); }

void mensajes::Form_Unload() { Screen.SetMousePointer(POINTER_HOURGLASS); }

// Escape answers no to a question, as on today's desktops; any other key, Enter first, also
// one that types nothing (Shift, an arrow, F5), yes. Any key closes a message (without a sound).
void mensajes::Form_KeyDown(int& keyCode, int) {
    const int tecla = keyCode;
    keyCode = 0;
    if (BotonesMensaje != 1) {
        if (tecla == KEY_ESCAPE)
            Pic_No_Click();
        else
            Pic_Si_Click();
    } else {
        Unload();
        Screen.SetMousePointer(POINTER_DEFAULT);
    }
}

void mensajes::Contesta(int16_t respuesta) {
    Screen.SetMousePointer(POINTER_HOURGLASS);
    Suena(4);
    G.RespuestaSi = respuesta;
    Unload();
    Screen.SetMousePointer(POINTER_DEFAULT);
}

void mensajes::Pic_Si_Click() { Contesta(VERDADERO); }
void mensajes::Pic_No_Click() { Contesta(FALSO); }

void mensajes::Pic_Salir_Click() {
    if (BotonesMensaje != 1) return;
    Screen.SetMousePointer(POINTER_HOURGLASS);
    Suena(4);
    Unload();
    Screen.SetMousePointer(POINTER_DEFAULT);
}

void mensajes::ManoSobre(PictureBox& boton) {
    if (boton.MousePointer() == POINTER_DEFAULT) PonCursor(boton, "ManoIndice");
}

std::string Lineas(std::initializer_list<std::string> lineas) {
    std::string texto;
    for (const std::string& l : lineas) {
        if (&l != lineas.begin()) texto += CRLF;
        texto += l;
    }
    return texto;
}

mensajes& Mensajes() {
    static mensajes ventana;
    return ventana;
}

void MuestraMensaje(const std::string& Titulo, const std::string& Texto, int16_t NroLineas, int16_t Botones) {
    if (InterceptaMensajes) {
        InterceptaMensajes(Titulo, Texto, NroLineas, Botones);
        return;
    }
    NroLineasMensaje = NroLineas;
    BotonesMensaje = Botones;
    mensajes& m = Mensajes();
    if (m.Loaded()) m.Unload();  // loads afresh, laid out for these arguments
    m.Load();
    m.Tex_Titulo.SetText(Titulo);
    m.Tex_Mensaje.SetText(PrimerasLineas(Texto, NroLineas));
    m.Show(SHOW_MODAL);
}
