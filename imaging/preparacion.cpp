// Building a puzzle: geometry, scroll bars, model, hidden surfaces, cell geometry, outlines
// and the piece table, then the deal.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "board/siluetas.h"
#include "board/tablero.h"
#include "core/comun.h"
#include "core/geometria.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "imaging/sellos.h"
#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"

namespace {

// A bar's range on a board that exceeds the visible side by `exceso`: that excess, at least 10
// when there is any, in steps of a tenth; the value stays where it still fits.
void SigueAlTablero(ScrollBar& barra, int exceso) {
    if (exceso <= 0) {
        barra.SetMax(0);
        return;
    }
    const int maximo = exceso < 10 ? 10 : exceso;
    barra.SetMax(maximo);
    barra.SetLargeChange(maximo / 10);
}

// One scroll bar's range for a new puzzle's image side `lado` against a visible side `visible`:
// none when the image with its 200-pixel rim fits, else the excess, from the value 0.
void FijaRango(ScrollBar& barra, int lado, int visible) {
    barra.SetMin(0);
    barra.SetSmallChange(1);
    barra.SetMax(0);  // also brings the value back to 0
    if (lado + 200 > visible) barra.SetValue(0);
    SigueAlTablero(barra, lado + 200 - visible);
}

// Along the bottom and right edges of the room the window gives, with the corner between them.
void BarrasEnLosBordes(VentanaTeselora& v) {
    const int sv = GROSOR_BARRA, sh = GROSOR_BARRA;
    v.BarraHor.Move(0, G.AltoPantalla - sh, G.AnchoPantalla - sv, sh);
    v.BarraVer.Move(G.AnchoPantalla - sv, 0, sv, G.AltoPantalla - sh);
    v.Pic_Cuadrito.Move(v.BarraVer.Left(), v.BarraHor.Top());
}

void ColocaBarras(VentanaTeselora& v, int iw, int ih) {
    BarrasEnLosBordes(v);
    FijaRango(v.BarraHor, iw, G.AnchoPantalla - GROSOR_BARRA);
    FijaRango(v.BarraVer, ih, G.AltoPantalla - GROSOR_BARRA);
}

// The model's pixels are made when it is first shown: most games never show it.
bool modeloPorDibujar = false;

// The model: the clean image at half size, bottom-centred on the visible board.
void HaceMuestra(VentanaTeselora& v, const std::shared_ptr<const Picture>& imagen, int iw, int ih) {
    PictureBox& m = v.Pic_Muestra;
    m.SetVisible(false);
    m.SetPicture(imagen, false);
    m.Move(m.Left(), m.Top(), iw / 2.0, ih / 2.0);
    SetStretchBltMode(m, COLORONCOLOR);
    modeloPorDibujar = true;
    m.Move((G.AnchoPantalla - m.Width()) / 2.0, v.BarraHor.Top() - m.Height() + v.BarraVer.Value());
    if (G.ModeloVisible != FALSO) DibujaModelo();
    m.SetVisible(G.ModeloVisible != FALSO);
}

void PreparaTablero(VentanaTeselora& v, int iw, int ih) {
    const int vw = G.AnchoPantalla - GROSOR_BARRA, vh = G.AltoPantalla - GROSOR_BARRA;
    const int bw = iw + 200 > vw ? iw + 200 : vw;
    const int bh = ih + 200 > vh ? ih + 200 : vh;
    const Color fondo = G.ColoresFondo(G.ColorFondo);
    v.Pic_Trabajo.Move(0, 0);
    v.Pic_Trabajo.Resize(bw, bh);
    v.Pic_Trabajo.SetBackColor(fondo);
    v.Pic_Imagen.Resize(bw, bh);
    v.Pic_Imagen.SetBackColor(fondo);
}

// The margins take their size from the edge the knob sits on: left and right from H.
void GeometriaCelda() {
    G.MargenX = 0;
    G.MargenY = 0;
    if (G.TipoPieza == 1) {
        G.MargenX = static_cast<int16_t>(RoundEven(G.AltoPieza * 0.205));
        G.MargenY = static_cast<int16_t>(RoundEven(G.AnchoPieza * 0.205));
    }
    G.AnchoCelda = static_cast<int16_t>(G.AnchoPieza + 2 * G.MargenX);
    G.AltoCelda = static_cast<int16_t>(G.AltoPieza + 2 * G.MargenY);
}

void TamanoBuffers(VentanaTeselora& v) {
    for (Surface* s : {&v.Pic_PiezaImagen, &v.Pic_PiezaMascara, &v.Pic_PiezaFinal}) {
        s->Resize(G.AnchoCelda, G.AltoCelda);
    }
    // The mask is cleared to white before every piece (EnmascaraPieza).
    v.Pic_PiezaMascara.SetBackColor(BLANCO);
}

}  // namespace

void PuestoDe(int m, int16_t& x, int16_t& y) {
    const int n = G.PiezasLado;
    const int celda = n * n - ((m - 1) % (n * n) + 1);  // r N + c, the same for a frame and its figure
    x = static_cast<int16_t>((celda % n) * G.AnchoPieza);
    y = static_cast<int16_t>((celda / n) * G.AltoPieza);
}

void LlenaPiezas() {
    for (int m = 1; m <= G.NroPiezas; ++m) {
        Pieza& p = G.Piezas(m);
        PuestoDe(m, p.XOrigen, p.YOrigen);
        p.X = p.XOrigen;
        p.Y = p.YOrigen;
        G.Orden(m) = static_cast<int16_t>(m);
    }
}

namespace {
// The loaders always make the zoomed image Pic_Origin's picture; drawn contents without one
// stand in for it.
std::shared_ptr<const Picture> ImagenLimpia() {
    const Surface& origen = Teselora().Pic_Origin;
    std::shared_ptr<const Picture> imagen = origen.SharedPicture();
    if (imagen->empty()) imagen = std::make_shared<const Picture>(origen.Image());
    return imagen;
}
}  // namespace

void DibujaContornos() {
    VentanaTeselora& v = Teselora();
    const std::shared_ptr<const Picture> imagen = ImagenLimpia();
    v.Pic_Bitmap.SetPicture(imagen, true);
    if (imagen->empty()) v.Pic_Bitmap.Resize(0, 0);
    G.ColorLinea = ColorDeLinea(G.ColorFondo);
    v.Pic_Bitmap.ForeColor = G.ColorLinea;
    v.Pic_Mascara.Resize(G.AnchoPieza, G.AltoPieza);
    v.Pic_Mascara.SetBackColor(BLANCO);
    switch (G.TipoPieza) {
        case 0: DibujaRectangulos(); break;
        case 1: DibujaIrregulares(); break;
        default: DibujaDobles(); break;
    }
}

void CortaPuzzle() {
    VentanaTeselora& v = Teselora();
    OlvidaSellos();
    OlvidaSiluetas();
    CalculaGeometria();

    const std::shared_ptr<const Picture> imagen = ImagenLimpia();
    const int iw = std::max(imagen->width, 0), ih = std::max(imagen->height, 0);

    ColocaBarras(v, iw, ih);
    HaceMuestra(v, imagen, iw, ih);
    PreparaTablero(v, iw, ih);

    GeometriaCelda();
    if (G.TipoPieza == 1) {
        DibujaPlantillas();
        SondeaPlantillas();
        CasaPlantillas();
    }
    TamanoBuffers(v);
    DibujaContornos();

    G.Piezas.Redimensiona(G.NroPiezas);
    G.Orden.Redimensiona(G.NroPiezas);
    if (G.Restaurando != FALSO) return;  // the session loader fills both tables
    LlenaPiezas();
}

void AjustaTablero() {
    VentanaTeselora& v = Teselora();
    BarrasEnLosBordes(v);
    const int vw = G.AnchoPantalla - GROSOR_BARRA, vh = G.AltoPantalla - GROSOR_BARRA;
    PictureBox& tablero = v.Pic_Trabajo;
    if (tablero.Width() < vw || tablero.Height() < vh) {
        const int bw = std::max(tablero.Width(), vw), bh = std::max(tablero.Height(), vh);
        tablero.Resize(bw, bh);
        v.Pic_Imagen.Resize(bw, bh);
        RepintaTablero();
    }
    SigueAlTablero(v.BarraHor, tablero.Width() - vw);
    SigueAlTablero(v.BarraVer, tablero.Height() - vh);
    // A value pulled down has moved the board already; one that stayed leaves it where it is.
    BarraHor_Change();
    BarraVer_Change();
}

void DibujaModelo() {
    if (!modeloPorDibujar) return;
    modeloPorDibujar = false;
    PictureBox& m = Teselora().Pic_Muestra;
    Surface imagen;  // shares the model's picture, the clean image
    imagen.SetPicture(m.SharedPicture(), true);
    StretchBlt(m, 0, 0, m.ScaleWidth(), m.ScaleHeight(), imagen, 0, 0, imagen.Width(), imagen.Height(), SRCCOPY);
}

void PreparaBitmap() {
    CortaPuzzle();
    if (G.Restaurando == FALSO) Barajar();
}

void DibujaCajaCelda(int c, int r) {
    const int w = G.AnchoPieza, h = G.AltoPieza;
    Teselora().Pic_Bitmap.Line(c * w, r * h, c * w + w - 1, r * h + h - 1, G.ColorLinea, LineBox::B);
}

// Every piece carries a one-pixel frame on its own border pixels.
void DibujaRectangulos() {
    for (int r = 0; r < G.PiezasLado; ++r) {
        for (int c = 0; c < G.PiezasLado; ++c) DibujaCajaCelda(c, r);
    }
}
