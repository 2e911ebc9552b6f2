// The board's rules as numbers: snap rectangle, deal positions, pull-back on a drop.
#include "board/reglas.h"

#include <cmath>

#include "platform/system/numeric.h"
#include "platform/system/random.h"
#include "shell/ventana.h"

VistaTablero VistaActual() {
    VentanaTeselora& t = Teselora();
    VistaTablero v;
    v.AnchoTablero = t.Pic_Trabajo.Width();
    v.AltoTablero = t.Pic_Trabajo.Height();
    v.ValorHor = t.BarraHor.Value();
    v.ValorVer = t.BarraVer.Value();
    v.BarraIzquierda = t.Pic_BotonesSiempre.Left();
    v.BarraAncho = t.Pic_BotonesSiempre.Width();
    v.BarraAlto = t.Pic_BotonesSiempre.Height();
    v.HorArriba = t.BarraHor.Top();
    v.VerIzquierda = t.BarraVer.Left();
    return v;
}

int MargenAtraccion(int16_t factor, int16_t lado) {
    // Each term is a single on its own: 0.41f * 50 is 20.4999..., not 20.5.
    const float mitad = static_cast<float>(100 - factor) / 2.0f;
    const float centesimo = static_cast<float>(lado) / 100.0f;
    const float producto = mitad * centesimo;
    return static_cast<int>(std::floor(producto));
}

RectI RectanguloAtraccion(int x, int y, int16_t factor, int16_t ancho, int16_t alto) {
    const int dx = MargenAtraccion(factor, ancho), dy = MargenAtraccion(factor, alto);
    return {x + dx, y + dy, x + ancho - dx, y + alto - dy};
}

bool LibreDelMarco(int X, int Y) {
    const bool horizontal = G.AnchoImagen < X - G.MargenX || X + G.AnchoPieza + G.MargenX < G.AnchoImagen;
    const bool vertical = G.AltoImagen < Y - G.MargenY || Y + G.AltoPieza + G.MargenY < G.AltoImagen;
    return horizontal && vertical;
}

int ApartaDeLaBarra(int X, int Y, const VistaTablero& v) {
    const double medioAncho = G.AnchoPieza / 2.0, medioAlto = G.AltoPieza / 2.0;
    // The horizontal test looks at the right end of the whole board, the vertical one at the
    // bar's height on the board as it is scrolled now.
    if (X > v.AnchoTablero - v.BarraAncho - medioAncho && Y < v.BarraAlto + v.ValorVer - medioAlto) {
        return RoundEven(v.BarraIzquierda + v.ValorHor - medioAncho);
    }
    return X;
}

void EligePosicion(Pieza& p, const VistaTablero& v) {
    // Every puzzle the game can build leaves room inside the target area; the bound only keeps
    // a board too small for its pieces from hanging the deal (the last candidate then stands).
    constexpr int kIntentos = 100000;
    int X = 0, Y = 0;
    for (int intento = 0; intento < kIntentos; ++intento) {
        X = Int(static_cast<double>(Rnd()) * (v.AnchoTablero - G.AnchoPieza) + 1);
        Y = Int(static_cast<double>(Rnd()) * (v.AltoTablero - G.AltoPieza) + 1);
        X = ApartaDeLaBarra(X, Y, v);
        if (LibreDelMarco(X, Y)) break;
    }
    Int16(X, p.X);
    Int16(Y, p.Y);
}

void AcercaPieza(Pieza& p, const VistaTablero& v) {
    // Halves and sums are singles, as the corrections have always been computed.
    const float W = G.AnchoPieza, H = G.AltoPieza;
    const float HV = static_cast<float>(v.ValorHor), VV = static_cast<float>(v.ValorVer);

    // Under the always-visible bar: the piece's middle comes to the bar's left edge.
    const float bordeBarra = static_cast<float>(v.BarraIzquierda) + HV - W / 2;
    if (p.X > bordeBarra && static_cast<float>(v.BarraAlto) + VV - H > p.Y) Int16(bordeBarra, p.X);

    const float arriba = VV - H / 2;
    if (arriba > p.Y) Int16(arriba, p.Y);
    const float abajo = static_cast<float>(v.HorArriba) + VV - H / 2;
    if (p.Y > abajo) Int16(abajo, p.Y);
    const float izquierda = HV - W / 2;
    if (izquierda > p.X) Int16(izquierda, p.X);
    const float derecha = static_cast<float>(v.VerIzquierda) + HV - W / 2;
    if (p.X > derecha) Int16(derecha, p.X);
}
