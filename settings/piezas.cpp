// Piece count, piece shape and board colour in the settings dialog.
#include <cstdlib>
#include <string>

#include "core/comun.h"
#include "core/geometria.h"
#include "platform/raster/raster.h"
#include "platform/system/text.h"
#include "settings/abrirfic.h"
#include "settings/dialogo.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

using namespace dialogo;

namespace {

// Six boxes in two rows of three, 45 apart: box 4 lands at x = 13 + 45 = 58, y = 30 + 45 = 75.
int XCaja(int j) { return 13 + 45 * (j % 3); }
int YCaja(int j) { return 30 + 45 * (j / 3); }

// The frame is larger than the 32 by 32 boxes, so the click handlers place it 2 to the left of and
// above the chosen one.
void Marca(Shape& marca) {
    marca.SetKind(SHAPE_SQUARE);
    marca.SetBorderColor(ROJO);
    marca.SetBorderWidth(3);
    marca.Move(0, 0, 37, 36);
}

}  // namespace

void AbrirFic::DisponePiezas() {
    Caja(Pic_NroPiezas, 449, 37, 177, 155);
    Lis_NroPiezas.Move(9, 25, 156, 121);
    Lis_NroPiezas.SetFont(FUENTE_DIALOGO);
    Lis_NroPiezas.SetBackColor(BLANCO);
    Lis_NroPiezas.SetForeColor(NEGRO);
    Lis_NroPiezas.Click = [this] { Lis_NroPiezas_Click(); };
    Lis_NroPiezas.MouseMove = [this](int, int, double, double) { Mano(Lis_NroPiezas); };

    Caja(Pic_TiposPuz, 282, 6, 152, 124);
    Caja(Pic_Colorfon, 282, 145, 152, 124);
    Marca(Rec_MarcaTip);
    Marca(Rec_MarcaCol);
    for (int j = 0; j <= 5; ++j) {
        Caja(Pic_TipPuz(j), XCaja(j), YCaja(j), 32, 32);
        Pic_TipPuz(j).SetBackColor(AMARILLO);
        Caja(Pic_ColFon(j), XCaja(j), YCaja(j), 32, 32);
    }
    Pic_TipPuz.Click = [this](int j) { Pic_TipPuz_Click(static_cast<int16_t>(j)); };
    Pic_ColFon.Click = [this](int j) { Pic_ColFon_Click(static_cast<int16_t>(j)); };
    // The condition is evaluated on each move, so it follows the current shape and the box's
    // enabled state without setting the handler again.
    Pic_TipPuz.MouseMove = [this](int j, int, int, double, double) {
        Mano(Pic_TipPuz(j), Pic_TipPuz(j).Enabled() && j != G.TipoPieza);
    };
    Pic_ColFon.MouseMove = [this](int j, int, int, double, double) { Mano(Pic_ColFon(j), j != G.ColorFondo); };
}

// A shape's box shows its icon on yellow; one the picture does not allow shows it greyed, in
// light greys on grey, so that it does not look like a choice.
void AbrirFic::DibujaForma(int j) {
    PictureBox& caja = Pic_TipPuz(j);
    const bool admitida = caja.Enabled();
    caja.SetBackColor(admitida ? AMARILLO : GRIS);
    // The icons lie side by side in Pic_BmpVario, so j selects the column. The greying below reads
    // these pixels back from the box and must come after the copy.
    BitBlt(caja, 2, 4, ANCHO_ICONO, ALTO_ICONO, Pic_BmpVario, 1 + ANCHO_ICONO * j, Y_VARIO, SRCCOPY);
    if (admitida) return;
    for (int y = 4; y < 4 + ALTO_ICONO; ++y) {
        for (int x = 2; x < 2 + ANCHO_ICONO; ++x) {
            const Color c = caja.Point(x, y);
            // The weights add up to 100, which keeps luz within 0 to 255. The next line maps that
            // to 144 to 232: a luz of 128 gives 144 + 128 * 88 / 255 = 188.
            const int luz = ((c & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + ((c >> 16) & 0xFF) * 11) / 100;
            const int gris = 0x90 + luz * (0xE8 - 0x90) / 255;  // dark lines stay visible, nothing white
            caja.PSet(x, y, RGB(gris, gris, gris));
        }
    }
}

// Refills the list for the current image and shape, then moves PiezasLado to the nearest admitted
// side if its own is not offered. PiezasDobles must be up to date beforehand, because it selects
// the texts: side 5 uses text 5, or 25 when it is 1.
void AbrirFic::CargaLisNroPiezas() {
    const Surface& origen = Teselora().Pic_Origin;
    Lis_NroPiezas.Clear();
    int mejor = 99, elemento = 0;  // 99: no size yet
    for (int i = 3; i <= 20; ++i) {
        if (!LadoAdmitido(i, origen.Width(), origen.Height())) continue;  // pieces of a workable size
        Lis_NroPiezas.AddItem(Utf8Left(G.TextoPiezas(i + 20 * G.PiezasDobles), 14 + 4 * G.PiezasDobles));
        // With 8 wanted and only 6 and 10 admitted, 6 replaces the 99, then 10 ties at distance 2
        // and wins.
        if (std::abs(mejor - G.PiezasLado) >= std::abs(i - G.PiezasLado)) {  // of two as close, the larger
            mejor = i;
            // Skipped sides leave no gap in the list, so the row is taken from the count and not
            // from i.
            elemento = Lis_NroPiezas.ListCount() - 1;
        }
    }
    // A working image always admits some size; without one the count is left alone.
    if (mejor != 99 && mejor != G.PiezasLado) {
        G.PiezasLado = static_cast<int16_t>(mejor);
        CalculaGeometria();
    }
    if (G.ImagenCorrecta != FALSO) Lis_NroPiezas.SetListIndex(elemento);
}

void AbrirFic::Lis_NroPiezas_Click() {
    if (Cargando == FALSO && LlenandoLista == FALSO) Suena(12);
    // The side is read back from the first two characters of the row's text. Text without a number
    // gives 0, which the range check rejects, leaving PiezasLado as it was.
    const int lado = std::atoi(Trim(Utf8Left(Lis_NroPiezas.Text(), 2)).c_str());
    if (lado >= 3 && lado <= 20) G.PiezasLado = static_cast<int16_t>(lado);
    CalculaGeometria();
}

void AbrirFic::Pic_TipPuz_Click(int16_t Index) {
    if (Index < 0 || Index > 5) return;
    // Compared before TipoPieza is overwritten, so choosing the current shape again is silent.
    if (Index != G.TipoPieza && Pic_TipPuz(Index).Enabled()) Suena(11);
    G.TipoPieza = Index;
    // Shapes 2 to 5 use double pieces, 0 and 1 do not. This has to be set before
    // CargaLisNroPiezas, which reads it.
    G.PiezasDobles = Index > 1 ? 1 : 0;
    Rec_MarcaTip.Move(Pic_TipPuz(Index).Left() - 2, Pic_TipPuz(Index).Top() - 2);
    Pic_TipPuz(Index).SetMousePointer(POINTER_DEFAULT);
    CargaLisNroPiezas();
}

// Works like the shape choice, but the colour does not affect the piece sizes, so the list is not
// refilled.
void AbrirFic::Pic_ColFon_Click(int16_t Index) {
    if (Index < 0 || Index > 5) return;
    if (Index != G.ColorFondo) Suena(11);
    G.ColorFondo = Index;
    Rec_MarcaCol.Move(Pic_ColFon(Index).Left() - 2, Pic_ColFon(Index).Top() - 2);
    Pic_ColFon(Index).SetMousePointer(POINTER_DEFAULT);
}
