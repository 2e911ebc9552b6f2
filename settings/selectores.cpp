// The switches of the settings dialog (chronometer, sound, button hints), the page that puts
// each command in one of the two command bars, and the "?" button with its pop-up topics.
#include <initializer_list>
#include <string>

#include "core/comun.h"
#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "platform/system/text.h"
#include "platform/toolkit/help.h"
#include "settings/abrirfic.h"
#include "settings/dialogo.h"
#include "shell/ayuda.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

using namespace dialogo;

namespace {

// Builds the three switches and the page of command panels, draws them and answers their clicks.
// The Dispone methods place the controls and attach handlers; PreparaSelectores then fills the
// table of switch texts and paints each switch, which has to happen before a press, because
// HaPulsado reads that table to find the next value. A press changes the field of G at once. The
// page works in two halves: Bot_Botones_Click copies the choices from G to the option buttons, and
// Pic_SalirPicBotones_Click copies them back.
constexpr int LARGO_SELECTOR = 12;
// Twelve blanks mark a table entry with no text. Real texts are padded to the same length, and
// HaPulsado compares against this value to know where a switch's values end.
const std::string SIN_TEXTO(LARGO_SELECTOR, ' ');

// The key of a switch: where its image goes and where a press counts.
constexpr int X_TECLA_SELECTOR = 4, Y_TECLA_SELECTOR = 18;
// Both ends count, so the key is 30 pixels wide and 20 high. The 4 and 18 repeat the two constants
// above: a key that moves needs both changed.
bool EnTecla(double X, double Y) { return 4 <= X && X <= 33 && 18 <= Y && Y <= 37; }

struct Panel {
    int x, y;
};
// Top left corner of each panel, for command i at index i - 1. Rows are 114 pixels apart for
// panels 90 high; the third column stops at three, which leaves the bottom right corner to the
// closing button.
constexpr Panel PANELES[NRO_COMANDOS] = {{32, 24},  {32, 138},  {33, 252},  {32, 366},  {235, 24}, {235, 138},
                                         {235, 252}, {235, 366}, {438, 24}, {438, 138}, {438, 252}};

}  // namespace

void AbrirFic::DisponeSelectores() {
    for (PictureBox* s : {&Pic_Cronometro, &Pic_Sonido, &Pic_Pistas}) {
        Caja(*s, 0, 0, 178, 42, false);  // the opening moves each to its place
        s->font = Font{"MS Sans Serif", 8.25, false};
        // The pointer s is captured by value, so each handler keeps its own switch after the loop
        // ends.
        s->MouseDown = [this, s](int, int, double x, double y) { Selector_MouseDown(*s, x, y); };
        s->MouseMove = [s](int, int, double x, double y) { Mano(*s, EnTecla(x, y), true); };
    }

    Bot_Botones.Move(449, 7, 148, 23);
    Bot_Botones.SetCaption("Personalizar botones >>");
    Bot_Botones.SetFont(FUENTE_DIALOGO);
    Bot_Botones.Click = [this] { Bot_Botones_Click(); };
    Bot_Botones.MouseMove = [this](int, int, double, double) { Mano(Bot_Botones); };
    Bot_QueEs.Move(603, 7, 23, 23);
    Bot_QueEs.SetCaption("?");
    Bot_QueEs.SetFont(Font{"MS Sans Serif", 12, true});
    Bot_QueEs.Click = [this] { Bot_QueEs_Click(); };
    Bot_QueEs.MouseMove = [this](int, int, double, double) { Mano(Bot_QueEs); };
}

void AbrirFic::DisponePaginaBotones() {
    // The page has the size of 640 x 480 and stays hidden until Bot_Botones_Click has filled it.
    Caja(Pic_LugarBotones, 0, 0, 640, 480, false);
    Pic_LugarBotones.SetVisible(false);
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        Caja(Picture2(i), PANELES[i - 1].x, PANELES[i - 1].y, 171, 90);
        Label& titulo = Lab_Botones(i);
        titulo.Move(4, 4, 159, 18);
        titulo.SetAlignment(ALIGN_CENTER);
        titulo.SetFont(Font{"Arial", 9, true});
        titulo.SetForeColor(AZUL);
        titulo.SetBackColor(GRIS);
        titulo.SetBorderStyle(CONTROL_BORDER_FIXED_SINGLE);
        Caja(Pic_BotLugBot(i), 4, 26, 56, 56);
        Opt_Siempre(i).Move(68, 34, 92, 18);
        Opt_Siempre(i).SetCaption("Siempre visible");
        Opt_Derecho(i).Move(68, 58, 93, 18);
        Opt_Derecho(i).SetCaption("Botón derecho");
        for (OptionButton* o : {&Opt_Siempre(i), &Opt_Derecho(i)}) {
            o->SetFont(Font{"MS Sans Serif", 8.25, false});
            o->SetBackColor(GRIS);
            o->SetForeColor(NEGRO);
        }
    }
    // One handler serves the whole set of option buttons; its first argument is the index of the
    // one under the pointer.
    Opt_Siempre.MouseMove = [this](int i, int, int, double, double) { Mano(Opt_Siempre(i)); };
    Opt_Derecho.MouseMove = [this](int i, int, int, double, double) { Mano(Opt_Derecho(i)); };
    Caja(Pic_SalirPicBotones, 553, 400, 56, 56);
    Pic_SalirPicBotones.Click = [this] { Pic_SalirPicBotones_Click(); };
    Pic_SalirPicBotones.MouseMove = [this](int, int, double, double) { Mano(Pic_SalirPicBotones); };
}

// The topic of each control in the game's help, for the "?" button.
void AbrirFic::DisponeAyuda() {
    auto tema = [](int id, std::initializer_list<Control*> controles) {
        for (Control* c : controles) c->WhatsThisHelpID = id;
    };
    tema(AYUDA_IMAGEN_PUZZLE, {&Pic_ImagenPuzz});
    tema(AYUDA_UNIDAD, {&Drive1});
    tema(AYUDA_CARPETA, {&Dir1});
    tema(AYUDA_FICHERO, {&File1});
    tema(AYUDA_PORTAPAPELES, {&Bot_Portapapeles});
    tema(AYUDA_MUESTRA, {&Pic_Modelo});
    tema(AYUDA_ZOOM, {&Pic_Zoom});
    tema(AYUDA_TAMANO_IMAGEN, {&Pic_DatosBmp});
    tema(AYUDA_NRO_PIEZAS, {&Pic_NroPiezas});
    tema(AYUDA_FORMA_PIEZAS, {&Pic_TiposPuz});
    tema(AYUDA_COLOR_FONDO, {&Pic_Colorfon});
    tema(AYUDA_FACTOR_ATRACCION, {&Pic_FactorPegado});
    tema(AYUDA_PRUEBA, {&Pic_Prueba});
    tema(AYUDA_VELOCIDAD, {&Pic_Velocidad});
    tema(AYUDA_CRONOMETRO, {&Pic_Cronometro});
    tema(AYUDA_SONIDO, {&Pic_Sonido});
    tema(AYUDA_PISTAS, {&Pic_Pistas});
    tema(AYUDA_PERSONALIZAR_BOTONES, {&Bot_Botones});
    tema(AYUDA_QUE_ES, {&Bot_QueEs});
    tema(AYUDA_ACEPTAR, {&Pic_Si});
    tema(AYUDA_CANCELAR, {&Pic_No});
    // All the panels share one topic, and the option buttons get no id here.
    for (int i = 1; i <= NRO_COMANDOS; ++i) tema(AYUDA_LUGAR_BOTON, {&Picture2(i)});
    tema(AYUDA_CERRAR_BOTONES, {&Pic_SalirPicBotones});
}

void AbrirFic::Bot_QueEs_Click() { EnterContextHelp(); }

// Opening step 14.
void AbrirFic::PreparaSelectores() {
    // Blanks first, so that values 0 and 3, which the loop below does not fill, read as having no
    // text.
    TextosSelector.Rellena(SIN_TEXTO);
    // One row for each switch, in the order of the numbers passed to DibujaSelector and HaPulsado;
    // value 1 is the first text, value 2 the second. TextoSelector(2, 1) becomes "Oculto" and six
    // blanks.
    const char* const textos[3][2] = {{"Visible", "Oculto"}, {"Activado", "Desactivado"}, {"Activada", "Desactivada"}};
    for (int orden = 1; orden <= 3; ++orden)
        for (int valor = 1; valor <= 2; ++valor)
            TextoSelector(valor, orden) = PadRight(textos[orden - 1][valor - 1], LARGO_SELECTOR);
    Pic_Cronometro.Move(449, 196);
    DibujaSelector("Cronómetro", 1, G.ModoCronometro, Pic_Cronometro);
    Pic_Sonido.Move(449, 241);
    DibujaSelector("Sonido", 2, G.Sonido, Pic_Sonido);
    Pic_Pistas.Move(449, 286);
    DibujaSelector("Información Botones", 3, G.Pistas, Pic_Pistas);
}

// Paints a whole switch from nothing. It leaves the control with a bold font and black ink, which
// HaPulsado relies on when it prints a new value.
void AbrirFic::DibujaSelector(const std::string& TextoT, int16_t OrdenSelector, int16_t ValorSelector,
                              PictureBox& Objeto) {
    BitBlt(Objeto, X_TECLA_SELECTOR, Y_TECLA_SELECTOR, ANCHO_TECLA, ALTO_TECLA, Pic_BmpVario, X_TECLA, Y_VARIO, SRCCOPY);
    // An etched frame, opened under the title.
    Objeto.Line(0, 7, 175, 40, BLANCO, LineBox::B);
    Objeto.Line(1, 8, 176, 41, GRIS_OSCURO, LineBox::B);
    const double w = Objeto.TextWidth(TextoT);
    // Centres the title over the frame: a width of 55 gives x0 = 60, and the next line clears the
    // frame from 58 to 117, through both of its top lines.
    const int x0 = RoundEven((175 - w) / 2);
    Objeto.Line(x0 - 2, 7, x0 + w + 2, 9, GRIS, LineBox::BF);
    Objeto.ForeColor = BLANCO;
    Objeto.CurrentX = x0;
    Objeto.CurrentY = 0;
    Objeto.Print(TextoT);
    // The same title again in blue, one pixel right and down, so the white copy shows as a light
    // edge.
    Objeto.ForeColor = AZUL;
    Objeto.CurrentX = x0 + 1;
    Objeto.CurrentY = 1;
    Objeto.Print(TextoT);
    // The sunken value field.
    Objeto.Line(35, 18, 173, 38, BLANCO, LineBox::B);
    Objeto.Line(36, 19, 172, 37, BLANCO, LineBox::B);
    // Dark lines go over the finished white rectangles, replacing their top and left edges; in the
    // other order the field would not look sunken.
    Objeto.Line(35, 18, 173, 18, GRIS_OSCURO);
    Objeto.Line(36, 19, 172, 19, GRIS_OSCURO);
    Objeto.Line(35, 18, 35, 38, GRIS_OSCURO);
    Objeto.Line(36, 19, 36, 37, GRIS_OSCURO);
    Objeto.CurrentX = 40;
    Objeto.CurrentY = 21;
    Objeto.ForeColor = NEGRO;
    // Set only after the title has been measured and printed, which use the normal weight.
    Objeto.font.bold = true;
    // The range is tested before the table is read, so a value outside 0 to 3 shows as blanks.
    Objeto.Print(ValorSelector >= 0 && ValorSelector <= 3 ? TextoSelector(ValorSelector, OrdenSelector) : SIN_TEXTO);
}

// Moves a switch to its next value and animates the key. ValSelXXX refers to the field of G
// itself, so the setting changes before the new text appears. With two texts, 1 goes to 2, and 2
// goes to 3, finds blanks and returns to 1.
void AbrirFic::HaPulsado(int16_t& ValSelXXX, int16_t OrdenSelector, PictureBox& Objeto) {
    ValSelXXX = static_cast<int16_t>(ValSelXXX + 1);
    Suena(3);  // after the change: the sound switch itself is silent
    // Suena above runs before this wrap, so for the sound switch it meets 2 or 3, not the final 1.
    // The range tests come first to keep the index inside the table.
    if (ValSelXXX < 0 || ValSelXXX > 3 || TextoSelector(ValSelXXX, OrdenSelector) == SIN_TEXTO) ValSelXXX = 1;
    BitBlt(Objeto, X_TECLA_SELECTOR, Y_TECLA_SELECTOR, ANCHO_TECLA, ALTO_TECLA, Pic_BmpVario, X_TECLA_PULSADA, Y_VARIO,
           SRCCOPY);
    // Clears the old value inside the sunken edges, leaving the field empty while the key is down.
    Objeto.Line(37, 20, 170, 35, GRIS, LineBox::BF);
    // Puts the pressed key on the screen before the wait; otherwise it might not be seen.
    Objeto.Refresh();
    Espera(250);
    BitBlt(Objeto, X_TECLA_SELECTOR, Y_TECLA_SELECTOR, ANCHO_TECLA, ALTO_TECLA, Pic_BmpVario, X_TECLA, Y_VARIO, SRCCOPY);
    Objeto.CurrentX = 40;
    Objeto.CurrentY = 21;
    Objeto.Print(TextoSelector(ValSelXXX, OrdenSelector));
}

// Presses on the title or the value do nothing. The order number paired with each field of G must
// match its row of texts in PreparaSelectores.
void AbrirFic::Selector_MouseDown(PictureBox& superficie, double X, double Y) {
    if (!EnTecla(X, Y)) return;
    if (&superficie == &Pic_Cronometro) HaPulsado(G.ModoCronometro, 1, superficie);
    if (&superficie == &Pic_Sonido) HaPulsado(G.Sonido, 2, superficie);
    if (&superficie == &Pic_Pistas) HaPulsado(G.Pistas, 3, superficie);
}

// Reloads every panel from G at each opening, and shows the page only when it is complete.
void AbrirFic::Bot_Botones_Click() {
    const Surface& tira = Teselora().Pic_BmpBoton;
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        Lab_Botones(i).SetCaption(Trim(G.TextoBoton(i)));
        BitBlt(Pic_BotLugBot(i), 3, 3, LADO_IMAGEN_BOTON, LADO_IMAGEN_BOTON, tira, XImagenBoton(i), 1, SRCCOPY);
        // Both unselected first: a command in neither bar shows neither option.
        Opt_Siempre(i).SetValue(false);
        Opt_Derecho(i).SetValue(false);
        if (G.MostrarSiempre(i) != FALSO) Opt_Siempre(i).SetValue(true);
        if (G.MostrarDerecho(i) != FALSO) Opt_Derecho(i).SetValue(true);  // of both, this one wins
    }
    // The closing button borrows the picture of command 11.
    BitBlt(Pic_SalirPicBotones, 4, 4, LADO_IMAGEN_BOTON, LADO_IMAGEN_BOTON, tira, XImagenBoton(11), 1, SRCCOPY);
    Pic_LugarBotones.Move(0, 0);
    const int W = Pic_LugarBotones.ScaleWidth(), H = Pic_LugarBotones.ScaleHeight();
    Pic_LugarBotones.Line(0, 0, W - 1, H - 1, GRIS_OSCURO, LineBox::B);
    // White over the top and left of the dark rectangle gives the page a raised edge.
    Pic_LugarBotones.Line(0, 0, W, 0, BLANCO);
    Pic_LugarBotones.Line(0, 0, 0, H, BLANCO);
    Pic_LugarBotones.SetVisible(true);
}

void AbrirFic::Pic_SalirPicBotones_Click() {
    Screen.SetMousePointer(POINTER_HOURGLASS);
    Suena(4);
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        // Both options are written for every command, so one with neither selected ends as FALSO
        // in both bars.
        G.MostrarSiempre(i) = Opt_Siempre(i).Value() ? VERDADERO : FALSO;
        G.MostrarDerecho(i) = Opt_Derecho(i).Value() ? VERDADERO : FALSO;
    }
    // Must follow the loop, which overwrites both settings of every command and would undo any
    // adjustment made earlier.
    AseguraComandosImprescindibles();
    Pic_LugarBotones.SetVisible(false);
    Screen.SetMousePointer(POINTER_DEFAULT);
}
