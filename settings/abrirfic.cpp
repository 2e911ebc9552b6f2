// The settings dialog's window: its layout, the opening sequence, accept and cancel.
#include "settings/abrirfic.h"

#include <algorithm>
#include <utility>

#include "commands/salida.h"
#include "core/comun.h"
#include "core/geometria.h"
#include "platform/raster/raster.h"
#include "platform/system/folders.h"
#include "platform/system/memory.h"
#include "platform/toolkit/ondemand.h"
#include "platform/toolkit/resources.h"
#include "settings/dialogo.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

using namespace dialogo;

namespace dialogo {

void Caja(PictureBox& caja, int x, int y, int w, int h, bool borde) {
    caja.SetBorderStyle(borde ? CONTROL_BORDER_FIXED_SINGLE : CONTROL_BORDER_NONE);
    caja.Move(x, y, w, h);
    caja.SetBackColor(GRIS);
    caja.font = FUENTE_DIALOGO;
}

void Mano(Control& c, bool mano, bool quita) {
    if (mano) {
        if (c.MousePointer() == POINTER_DEFAULT) PonCursor(c, "ManoIndice");
    } else if (quita && c.MousePointer() != POINTER_DEFAULT) {
        c.SetMousePointer(POINTER_DEFAULT);
    }
}

}  // namespace dialogo

namespace {
constexpr int ANCHO = 640, ALTO = 480;
constexpr int TWIPS = 15;  // twips per pixel

// The strip of small images, decoded once for every showing of the dialog (empty, and so blank
// images, if it cannot be).
const std::shared_ptr<const Picture>& TiraVarios() {
    static const std::shared_ptr<const Picture> tira = [] {
        Picture p;
        LoadResPicture("varios", p);
        return std::make_shared<const Picture>(std::move(p));
    }();
    return tira;
}
}  // namespace

AbrirFic::AbrirFic() {
    // 640 x 480, no border and no caption, persistent, "MS Sans Serif" 8.25 bold.
    SetBorderStyle(BORDER_NONE);
    SetCaption("");
    Move(0, 0, ANCHO, ALTO);
    SetBackColor(GRIS);
    AutoRedraw = true;
    font = FUENTE_DIALOGO;
    Pic_BmpVario.SetPicture(TiraVarios(), false);

    DisponeImagen();
    DisponePiezas();
    DisponeDeslizadores();
    DisponeSelectores();

    Caja(Pic_No, 462, 414, 56, 56);
    Caja(Pic_Si, 558, 414, 56, 56);
    Pic_Si.MouseDown = [this](int, int, double, double) { Pic_Si_MouseDown(); };
    Pic_No.MouseDown = [this](int, int, double, double) { Pic_No_MouseDown(); };
    KeyPreview = true;  // Enter and Escape wherever the focus is
    Dir1.GotFocus = [this] { carpetasConFoco_ = true; };
    Dir1.LostFocus = [this] { carpetasConFoco_ = false; };
    for (PictureBox* boton : {&Pic_Si, &Pic_No}) boton->MouseMove = [boton](int, int, double, double) { Mano(*boton); };

    DisponePaginaBotones();
    DisponeAyuda();
}

void AbrirFic::Coloca() {
    const VentanaTeselora* v = VentanaPrincipal();
    const double x = (G.AnchoPantalla * TWIPS - ANCHO * TWIPS) / 2.0 / TWIPS;
    const double y = (G.AltoPantalla * TWIPS - ALTO * TWIPS) / 2.0 / TWIPS;
    const double sobraX = std::max(0, G.AnchoPantalla - ANCHO), sobraY = std::max(0, G.AltoPantalla - ALTO);
    Move((v ? v->Left() : 0) + std::clamp(x, 0.0, sobraX), (v ? v->Top() : 0) + std::clamp(y, 0.0, sobraY));
}

void AbrirFic::ImprimeTexto3D(Surface& Donde, int16_t X, int16_t Y, const std::string& Texto) {
    Donde.font.bold = false;
    Donde.ForeColor = BLANCO;
    Donde.CurrentX = X - 1;
    Donde.CurrentY = Y - 1;
    Donde.Print(Texto);
    Donde.ForeColor = AZUL;
    Donde.CurrentX = X;
    Donde.CurrentY = Y;
    Donde.Print(Texto);
    const double w = Donde.TextWidth(Texto);
    Donde.Line(X - 5, Y - 3, X - 5 + w + 7, Y - 3 + 17, BLANCO, LineBox::B);
    Donde.Line(X - 4, Y - 2, X - 4 + w + 7, Y - 2 + 17, AZUL, LineBox::B);
}

void AbrirFic::Form_Load() {
    VentanaTeselora& v = Teselora();

    // 1. Centred on the main window.
    Coloca();
    // 2. The frame.
    Line(0, 0, ANCHO - 1, ALTO - 1, GRIS_OSCURO, LineBox::B);
    Line(0, 0, ANCHO - 1, 0, BLANCO);
    Line(0, 0, 0, ALTO - 1, BLANCO);
    // 3 to 5.
    G.BotonPista = 0;
    Cargando = VERDADERO;
    Pic_OriginMem = v.Pic_Origin.SharedPicture();
    CopiaInicial.Toma();

    // 6 to 9: the lists on the picture's folder, the picture chosen again.
    AbreImagen();
    // 10 to 12.
    ImprimeTexto3D(Pic_NroPiezas, 43, 5, "Número de piezas");
    CargaLisNroPiezas();
    ImprimeTexto3D(Pic_TiposPuz, 28, 7, "Forma de las piezas");
    for (int j = 0; j <= 5; ++j) DibujaForma(j);
    Pic_TipPuz_Click(G.TipoPieza);
    ImprimeTexto3D(Pic_Colorfon, 38, 7, "Color del fondo");
    for (int j = 0; j <= 5; ++j) Pic_ColFon(j).SetBackColor(G.ColoresFondo(j));
    Pic_ColFon_Click(G.ColorFondo);
    // 13 to 15.
    PreparaDeslizadores();
    PreparaSelectores();
    BitBlt(Pic_No, 3, 3, LADO_IMAGEN_BOTON, LADO_IMAGEN_BOTON, v.Pic_BmpBoton, XImagenBoton(12), 1, SRCCOPY);
    BitBlt(Pic_Si, 3, 3, LADO_IMAGEN_BOTON, LADO_IMAGEN_BOTON, v.Pic_BmpBoton, XImagenBoton(13), 1, SRCCOPY);
    // 16.
    Refresh();
    Cargando = FALSO;
    Screen.SetMousePointer(POINTER_DEFAULT);
}

void AbrirFic::Form_Unload() {
    Pic_Comprobar = Comprobada{};
    Pic_OriginMem.reset();
    carpetasConFoco_ = false;
}

// The keys of today's dialogs: Enter accepts, as the green tick, and Escape cancels, as the red
// cross. Enter on the folder list opens its entry, as it always has; on the command-bar page,
// which covers both buttons, either key leaves the page, as its own button.
void AbrirFic::Form_KeyDown(int& keyCode, int) {
    if (keyCode != KEY_RETURN && keyCode != KEY_ESCAPE) return;
    if (keyCode == KEY_RETURN && carpetasConFoco_) return;
    const int tecla = keyCode;
    keyCode = 0;
    if (Pic_LugarBotones.Visible())
        Pic_SalirPicBotones_Click();
    else if (tecla == KEY_RETURN)
        Pic_Si_MouseDown();
    else
        Pic_No_MouseDown();
}

// Nothing the player could accept: no picture was chosen and the folder shown has none.
bool AbrirFic::NadaQueValidar() const { return G.ImagenCorrecta == FALSO && File1.ListCount() == 0; }

void AbrirFic::PideUnaImagen() {
    Suena(9);
    MuestraMensaje("Seleccione una imagen",
                   Lineas({"En  esta  carpeta  no  hay  ninguna  imagen.", "",
                           "Busque  con  las  listas  de  unidades  y  carpetas  una",
                           "imagen  que  sirva  de  fondo  para  el  puzzle  y  selecciónela."}),
                   4, 1);
}

void AbrirFic::Pic_Si_MouseDown() {
    if (NadaQueValidar()) {
        PideUnaImagen();
        return;
    }
    if (G.ImagenCorrecta == FALSO) {
        ValidaSeleccion();
        return;
    }
    const bool cambiaCorte = G.RutaImagen != CopiaInicial.RutaImagen || G.PiezasLado != CopiaInicial.PiezasLado ||
                             G.TipoPieza != CopiaInicial.TipoPieza || G.Zoom != CopiaInicial.Zoom;
    Screen.SetMousePointer(POINTER_HOURGLASS);
    Suena(4);
    // The clipboard's picture is written before anything changes: a file that cannot be
    // written keeps the dialog open, with what it shows.
    if (cambiaCorte && Pic_Comprobar.entera && G.RutaImagen == Pic_Comprobar.ruta && GuardaPortapapeles() != 0) {
        Screen.SetMousePointer(POINTER_DEFAULT);
        return;
    }
    // A new board colour alone keeps the game: the dispatcher repaints the board in it.
    G.CambioPuzzle = FALSO;
    if (cambiaCorte) {
        VentanaTeselora& v = Teselora();
        G.CambioPuzzle = VERDADERO;
        v.BarraVer.SetValue(0);
        v.BarraHor.SetValue(0);
        G.PartidaValida = VERDADERO;
        G.Segundos = 0;
        v.Pic_Cronome.Cls();
    }
    if (G.FactorPegado != CopiaInicial.FactorPegado) {
        CalculaDificultad();
        G.PartidaValida = FALSO;
    }
    Teselora().Pic_Cronome.SetVisible(G.ModoCronometro != 2);
    Unload();  // the hourglass stays: the dispatcher puts the arrow back once the board is built
}

void AbrirFic::Pic_No_MouseDown() {
    if (G.ImagenCorrecta != FALSO && CopiaInicial.ImagenCorrecta != FALSO) {
        Screen.SetMousePointer(POINTER_HOURGLASS);
        Suena(4);
        Teselora().Pic_Origin.SetPicture(Pic_OriginMem, true);
        CopiaInicial.Devuelve();
        CalculaGeometria();
        G.CambioPuzzle = FALSO;
        Unload();
        Screen.SetMousePointer(POINTER_DEFAULT);
    } else if (G.ImagenCorrecta == FALSO && !NadaQueValidar()) {
        ValidaSeleccion();
    } else if (CopiaInicial.ImagenCorrecta == FALSO) {
        // No game to go back to: giving up the dialog is giving up the game, if the player says so.
        SalirSinPartida();
    }
    // Otherwise the game's picture was refused here and this folder has none: the player browses on.
}

namespace {
// The settings the dialog puts back on cancel, named once for both directions:
// f(the copy's field, the state record's field).
template <class Copia, class Estado, class F>
void CadaAjuste(Copia& c, Estado& g, F f) {
    f(c.RutaImagen, g.RutaImagen);
    f(c.NombreImagen, g.NombreImagen);
    f(c.PiezasLado, g.PiezasLado);
    f(c.TipoPieza, g.TipoPieza);
    f(c.NroPiezas, g.NroPiezas);
    f(c.MostrarSiempre, g.MostrarSiempre);
    f(c.MostrarDerecho, g.MostrarDerecho);
    f(c.Sonido, g.Sonido);
    f(c.ModoCronometro, g.ModoCronometro);
    f(c.Pistas, g.Pistas);
    f(c.ColorFondo, g.ColorFondo);
    f(c.FactorPegado, g.FactorPegado);
    f(c.Velocidad, g.Velocidad);
    f(c.Zoom, g.Zoom);
    f(c.ImagenOrientada, g.ImagenOrientada);
}
}  // namespace

void AbrirFic::Copia::Toma() {
    CadaAjuste(*this, G, [](auto& copia, const auto& estado) { copia = estado; });
    ImagenCorrecta = G.ImagenCorrecta;
}

void AbrirFic::Copia::Devuelve() const {
    CadaAjuste(*this, G, [](const auto& copia, auto& estado) { estado = copia; });
    G.PiezasDobles = TipoPieza > 1 ? 1 : 0;
}

void AbrirFic::ValidaSeleccion() {
    if (File1.ListIndex() < 0) {
        if (File1.ListCount() > 0) File1.SetListIndex(0);  // the file handling runs as for a click
    } else {
        File1_Click();
    }
}

std::function<void()> InterceptaAbrirFic;

namespace {
OnDemand<AbrirFic> elDialogo;  // freed by DescartaAbrirFic
}  // namespace

AbrirFic& DialogoAbrirFic() { return *elDialogo; }

void DescartaAbrirFic() {
    if (elDialogo.Made() && !elDialogo.Made()->Loaded()) elDialogo.Free();
}

AbrirFic* AbrirFicAbierto() { return elDialogo.Made() && elDialogo.Made()->Loaded() ? elDialogo.Made() : nullptr; }

const AbrirFic::Copia* AjustesAlAbrirAbrirFic() {
    return elDialogo.Made() && elDialogo.Made()->Loaded() ? &elDialogo.Made()->CopiaInicial : nullptr;
}

void MuestraAbrirFic() {
    if (InterceptaAbrirFic) {
        InterceptaAbrirFic();
        return;
    }
    AbrirFic& d = DialogoAbrirFic();
    if (d.Loaded()) return;  // already open: a command cannot open it twice
    d.Show(SHOW_MODAL);
    // Its windows, surfaces and the pictures it read go with it: the game keeps none of them.
    DescartaAbrirFic();
    ReturnFreeMemory();
}

void AseguraComandosImprescindibles() {
    for (int c : {2, 11})
        if (G.MostrarSiempre(c) == FALSO && G.MostrarDerecho(c) == FALSO) G.MostrarDerecho(c) = VERDADERO;
}
