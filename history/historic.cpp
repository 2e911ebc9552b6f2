#include "history/historic.h"

#include <algorithm>

#include "core/comun.h"
#include "imaging/carga.h"
#include "persistence/historico.h"
#include "platform/raster/raster.h"
#include "platform/system/format.h"
#include "platform/system/text.h"
#include "platform/toolkit/resources.h"
#include "shell/sonidos.h"

namespace {

constexpr Color ROJO_OSCURO = RGB(0x80, 0x00, 0x00);
constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);
constexpr int ANCHO = 541, ALTO = 344;
constexpr int X_PAGINA_DERECHA = 251;

// The tabs, the same down both edges: view n is tab n, from y0 to y1.
struct Pestana {
    int y0, y1;
};
constexpr Pestana PESTANAS[4] = {{30, 96}, {102, 168}, {174, 240}, {246, 312}};

// The covers of each view (left, top, width, height): in view v the left column shows tabs
// 1 to v, the right column tabs v + 1 to 4.
struct Tapa {
    int x, y, ancho, alto;
};
constexpr Tapa TAPAS[5][2] = {
    {{3, 28, 26, 287}, {512, 27, 26, 1}},
    {{3, 100, 26, 215}, {512, 28, 26, 72}},
    {{3, 172, 26, 143}, {512, 28, 26, 144}},
    {{3, 244, 26, 71}, {512, 28, 26, 216}},
    {{3, 315, 26, 1}, {512, 28, 26, 288}},
};

// The value columns of the two pages, cleared before a page is printed: a value never runs
// over the binding or the tabs beyond them.
constexpr RectI COLUMNA_IZQUIERDA{160, 16, 251, 311};
constexpr RectI COLUMNA_DERECHA{415, 16, 511, 311};

const char* const NOMBRES_TIPO[6] = {"Rectángulos",    "Irregulares",   "Círculos/Rect.",
                                     "Rectáng./Rect.", "Elipses/Rect.", "Estrellas/Rect."};

// A value the game cannot have written (a hand-edited file) shows as a dash; the record stays.
const char* const FUERA_DE_RANGO = "—";
bool Entre(double v, double menor, double mayor) { return v >= menor && v <= mayor; }  // false for NaN
std::string SiEntre(double v, double menor, double mayor, const std::string& texto) {
    return Entre(v, menor, mayor) ? texto : FUERA_DE_RANGO;
}

std::string NombreTipo(int tipo) { return SiEntre(tipo, 0, 5, NOMBRES_TIPO[std::clamp(tipo, 0, 5)]); }
std::string ClaseTipo(int tipo) { return SiEntre(tipo, 0, 5, tipo > 1 ? "Dobles" : "Simples"); }
// The part of the picture in play: a working image within what a saved game may hold, less
// the up to 19 columns and rows its cut leaves over.
std::string Tamano(int ancho, int alto) {
    const bool valido = Entre(ancho, ANCHO_MINIMO - 19, ANCHO_RESTAURABLE) && Entre(alto, ALTO_MINIMO - 19, ALTO_RESTAURABLE);
    return valido ? Format(ancho, "###0") + " x " + Format(alto, "###0") : FUERA_DE_RANGO;
}
// Pieces of 3 to 20 a side of such a picture.
std::string Pixeles(int lado, int imagenMinima, int imagenMaxima) {
    return SiEntre(lado, imagenMinima / 20, imagenMaxima / 3, Format(lado, "##0") + " pixeles");
}
std::string SiNo(int16_t bandera) { return bandera != FALSO ? "Si" : "No"; }

// Within a tab column, the tab at y: 1 to 4, or 0.
int PestanaEn(double y) {
    for (int n = 1; n <= 4; ++n)
        if (y >= PESTANAS[n - 1].y0 && y <= PESTANAS[n - 1].y1) return n;
    return 0;
}

// The places that answer a click, bounds included: the exit symbol, the page corners and
// the tabs.
bool SitioActivo(double x, double y) {
    if (x >= 4 && x <= 26 && y >= 5 && y <= 27) return true;
    if (y >= 318 && y <= 334 && ((x >= 30 && x <= 54) || (x >= 486 && x <= 510))) return true;
    return ((x >= 3 && x <= 28) || (x >= 512 && x <= 537)) && PestanaEn(y) != 0;
}

// 100 - Dificultad as the keys order it: higher difficulties first.
std::string Facilidad(float dificultad) { return Format(static_cast<double>(100.0f - dificultad), "000.000"); }

}  // namespace

// Under a day the time of day the seconds make ("1:01:01"); from a day on, the hours run on
// ("27:46:39"), where a date part would say nothing of a game's length.
std::string TiempoDeJuego(int32_t segundos) {
    if (segundos < 0) return FUERA_DE_RANGO;
    if (segundos < 86400) return Format(segundos / 86400.0, "c");
    return std::to_string(segundos / 3600) + ":" + Format(segundos / 60 % 60, "00") + ":" + Format(segundos % 60, "00");
}

Historic::Historic() {
    SetBorderStyle(BORDER_FIXED_SINGLE);
    SetBackColor(ROJO_OSCURO);
    AutoRedraw = true;
    Move(0, 0, ANCHO, ALTO);
    if (Picture cuaderno; LoadResPicture("cuaderno", cuaderno)) SetPicture(cuaderno, false);
    font = Font{"MS Sans Serif", 8.25, true};
    ForeColor = 0;

    Tex_Nombre.Move(419, 293, 89, 19);
    Tex_Nombre.SetFont(Font{"MS Sans Serif", 8.25, true});
    for (int i = 1; i <= 2; ++i) {
        PictureBox& tapa = Pic_Tapa(i);
        tapa.SetBorderStyle(CONTROL_BORDER_NONE);
        tapa.SetBackColor(ROJO_OSCURO);
    }
    for (PictureBox* parche : {&Pic_Parche1, &Pic_Parche2}) {
        parche->SetBorderStyle(CONTROL_BORDER_NONE);
        parche->SetVisible(false);
    }
    if (Picture etiquetas; LoadResPicture("etiquetas", etiquetas)) Pic_Parche1.SetPicture(etiquetas, false);

    MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };
    MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
    Pic_Tapa.MouseMove = [this](int, int, int, double, double) { Pic_Tapa_MouseMove(); };
    Tex_Nombre.Change = [this] { Tex_Nombre_Change(); };
}

void Historic::Form_Load() {
    Coloca();
    // The notebook opened out from its 275 columns: the right edge with its tabs to the far
    // right, the value column of the labelled page, the ring binding and the labels, and the
    // blank left page.
    BitBlt(*this, 487, 0, 54, ALTO, *this, 221, 0, SRCCOPY);
    for (int x = 414; x <= 486; ++x) BitBlt(*this, x, 0, 1, ALTO, *this, 220, 0, SRCCOPY);
    BitBlt(*this, 252, 0, 163, ALTO, *this, 57, 0, SRCCOPY);
    for (int x = 56; x <= 251; ++x) BitBlt(*this, x, 0, 1, ALTO, *this, 56, 0, SRCCOPY);
    Refresh();

    Vista = 0;
    Posicion = 0;
    XPagina = 0;
    NroFicha = 0;
    MuestraPuzzleActual();
    Orden2Lleno = Orden3Lleno = Orden4Lleno = false;
    Lis_Orden2.clear();
    Lis_Orden3.clear();
    Lis_Orden4.clear();
    Pic_Parche1.Move(291, 14, 124, 298);
    Pic_Parche2.Resize(124, 298);
    Pic_Parche2.SetPicture(Pic_Parche1.Image(), false);
    Pic_Parche2.Move(40, 14, 124, 298);
    Screen.SetMousePointer(POINTER_DEFAULT);
}

std::string Historic::ClaveOrden(int vista, int i) {
    const FichaHistorico& h = G.Historico(i);
    const std::string numero = Format(i, "@@@@");
    switch (vista) {
        case 2:
            return PadRight(h.Nombre, LARGO_NOMBRE) + Facilidad(h.Dificultad) + numero;
        case 3:
            return PadRight(h.ArchivoImagen, LARGO_ARCHIVO_IMAGEN) + Facilidad(h.Dificultad) + numero;
        default:
            // Ten digits hold any time, so a million seconds or more sorts after less.
            return Facilidad(h.Dificultad) + Format(h.Segundos, "0000000000") + numero;
    }
}

void Historic::PonTapas(int vista) {
    for (int i = 1; i <= 2; ++i) {
        const Tapa& t = TAPAS[vista][i - 1];
        Pic_Tapa(i).Move(t.x, t.y, t.ancho, t.alto);
    }
}

void Historic::LimpiaValores() {
    for (const RectI& c : {COLUMNA_IZQUIERDA, COLUMNA_DERECHA})
        Line(c.left, c.top, c.right - 1, c.bottom - 1, BLANCO, LineBox::BF);
}

void Historic::Imprime(double x, double y, const std::string& texto) {
    const RectI c = x < COLUMNA_DERECHA.left ? COLUMNA_IZQUIERDA : COLUMNA_DERECHA;
    Region columna;
    columna.setRect(c.left, c.top, c.right, c.bottom);
    SelectClipRgn(&columna);
    CurrentX = x;
    CurrentY = y;
    Print(texto);
    SelectClipRgn(nullptr);
}

void Historic::MuestraPuzzleActual() {
    Vista = 0;
    PonTapas(0);
    LimpiaValores();
    Pic_Parche1.SetVisible(false);
    Pic_Parche2.SetVisible(false);

    constexpr int X = 420;
    Imprime(X, 42, G.NombreImagen);
    ImprimePuzzle(X, {63, 84, 106, 127, 148, 169, 190, 212, 233}, FichaDelPuzzle({}));
    Imprime(X, 254, SiNo(G.PartidaValida));
    Imprime(X, 275, SiNo(G.ImagenRestaurada));

    Tex_Nombre.Move(419, 293);
    Tex_Nombre.SetVisible(true);
    Tex_Nombre.SetText(RTrim(G.NombreJugador));  // without its padding, so that typing goes on after the name
}

void Historic::ImprimePuzzle(double x, const FilasPuzzle& y, const FichaHistorico& h) {
    Imprime(x, y.tamano, Tamano(h.AnchoImagen, h.AltoImagen));
    Imprime(x, y.lado, SiEntre(h.PiezasLado, 3, 20, Format(h.PiezasLado, "#0")));
    Imprime(x, y.clase, ClaseTipo(h.TipoPieza));
    Imprime(x, y.tipo, NombreTipo(h.TipoPieza));
    Imprime(x, y.piezas, SiEntre(h.NroPiezas, 9, 800, Format(h.NroPiezas, "##0")));
    Imprime(x, y.ancho, Pixeles(h.AnchoPieza, ANCHO_MINIMO, ANCHO_RESTAURABLE));
    Imprime(x, y.alto, Pixeles(h.AltoPieza, ALTO_MINIMO, ALTO_RESTAURABLE));
    Imprime(x, y.dificultad, SiEntre(h.Dificultad, 0, 100, Format(h.Dificultad, "##0.000")));
    Imprime(x, y.tiempo, TiempoDeJuego(h.Segundos));
}

int Historic::FichaDePuesto(int p) const {
    if (Vista == 1) return G.NroRegistros - p + 1;
    const std::vector<std::string>& lista = Vista == 2 ? Lis_Orden2 : Vista == 3 ? Lis_Orden3 : Lis_Orden4;
    const std::string& clave = lista[static_cast<size_t>(p - 1)];
    return std::stoi(Trim(clave.substr(clave.size() - 4)));
}

void Historic::MuestraVista(int v) {
    if (Posicion == 0) {
        PonTapas(v);
        Tex_Nombre.SetVisible(false);
        Vista = static_cast<int16_t>(v);
        bool* lleno = v == 2 ? &Orden2Lleno : v == 3 ? &Orden3Lleno : v == 4 ? &Orden4Lleno : nullptr;
        if (lleno && !*lleno) {
            std::vector<std::string>& lista = v == 2 ? Lis_Orden2 : v == 3 ? Lis_Orden3 : Lis_Orden4;
            for (int i = 1; i <= G.NroRegistros; ++i) lista.push_back(ClaveOrden(v, i));
            std::stable_sort(lista.begin(), lista.end(), LessIgnoringCase);  // equal keys in the order added
            *lleno = true;
        }
    }
    LimpiaValores();
    Pic_Parche1.SetVisible(true);
    Pic_Parche2.SetVisible(true);
    for (int16_t pagina : {int16_t{0}, int16_t{X_PAGINA_DERECHA}}) {
        ++Posicion;
        if (Posicion > G.NroRegistros) continue;  // the page keeps its labels and no values
        NroFicha = static_cast<int16_t>(FichaDePuesto(Posicion));
        XPagina = pagina;
        MuestraFicha();
    }
}

void Historic::MuestraFicha() {
    const FichaHistorico& h = G.Historico(NroFicha);
    const double x = XPagina + 170;
    Imprime(x, 17, RTrim(h.Fecha));
    Imprime(x, 37, RTrim(h.Hora));
    Imprime(x, 57, RTrim(h.ArchivoImagen));
    ImprimePuzzle(x, {77, 97, 118, 138, 158, 178, 198, 219, 239}, h);
    Imprime(x, 259, SiEntre(h.FactorPegado, 0, 100, Format(h.FactorPegado, "##0") + " %"));
    Imprime(x, 279, RTrim(h.Nombre));
    Imprime(x, 299, Format(Posicion, "###0"));
}

void Historic::PaginaSiguiente() {
    if (Vista == 0) {
        Posicion = 0;
        VistaFecha();
    } else if (Posicion < G.NroRegistros) {
        MuestraVista(Vista);
    } else if (Vista < 4) {
        Posicion = 0;
        MuestraVista(Vista + 1);
    }
}

void Historic::PaginaAnterior() {
    if (Vista == 0) return;
    if (Vista == 1 && Posicion <= 2) {
        MuestraPuzzleActual();
    } else if (Posicion > 2) {
        Posicion = static_cast<int16_t>(Posicion - 4);
        MuestraVista(Vista);
    } else {
        Posicion = 0;
        MuestraVista(Vista - 1);
    }
}

void Historic::Form_MouseDown(int, int, double X, double Y) {
    if (Y >= 5 && Y <= 27 && X > 3 && X < 27) {  // the exit symbol
        Unload();
        Suena(4);
        return;
    }
    auto paso = [](auto&& hacer) {
        Screen.SetMousePointer(POINTER_HOURGLASS);
        Suena(7);
        hacer();
        Screen.SetMousePointer(POINTER_DEFAULT);
    };
    if (Y >= 318 && Y <= 334) {
        if (X > 29 && X < 55) paso([this] { PaginaAnterior(); });
        if (X > 485 && X < 511) paso([this] { PaginaSiguiente(); });
        return;
    }
    const int pestana = (X > 2 && X < 29) || (X > 511 && X < 538) ? PestanaEn(Y) : 0;
    if (pestana != 0) {
        paso([this, pestana] {
            Posicion = 0;
            MuestraVista(pestana);
        });
    }
}

void Historic::Form_MouseMove(int, int, double X, double Y) {
    if (SitioActivo(X, Y)) {
        if (MousePointer() == POINTER_DEFAULT) PonCursor(*this, "ManoIndice");
    } else if (MousePointer() != POINTER_DEFAULT) {
        SetMousePointer(POINTER_DEFAULT);
    }
}

void Historic::Pic_Tapa_MouseMove() {
    if (MousePointer() != POINTER_DEFAULT) SetMousePointer(POINTER_DEFAULT);
}

void Historic::Tex_Nombre_Change() {
    const std::string& texto = Tex_Nombre.Text();
    if (Utf8Length(texto) > LARGO_NOMBRE) {
        Tex_Nombre.SetText(Utf8Left(texto, LARGO_NOMBRE));  // raises Change again, with the cut name
        return;
    }
    G.NombreJugador = FijaTexto(texto, LARGO_NOMBRE);
}

Historic& VentanaHistoric() {
    static Historic ventana;
    return ventana;
}

void MuestraHistoric() {
    Historic& h = VentanaHistoric();
    if (h.Loaded()) h.Unload();
    h.Show(SHOW_MODAL);
}
