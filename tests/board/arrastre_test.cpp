// Picking and dragging: the stacking order, the hit test on a piece's own pixels, the lift out
// of the back buffer, the drag step that touches only two cells, scrolling at the edges and the
// hover hands.
#include <gtest/gtest.h>

#include "board/celdas.h"
#include "board/reglas.h"
#include "board/tablero.h"
#include "platform/system/numeric.h"
#include "tablero_prueba.h"

namespace prueba {
namespace {

// ---- Stacking order

struct CasoPrioridad {
    int16_t posicion;
    std::vector<int16_t> orden;
};

class PiezaPrioritariaTest : public ::testing::TestWithParam<CasoPrioridad> {
protected:
    void SetUp() override { ReiniciaEstado(); }
    void TearDown() override { ReiniciaEstado(); }
};

TEST_P(PiezaPrioritariaTest, SubeLaPosicionYBajaUnaLasDeEncima) {
    G.NroPiezas = 5;
    G.Piezas.Redimensiona(5);
    G.Orden.Redimensiona(5);
    for (int k = 1; k <= 5; ++k) G.Orden(k) = static_cast<int16_t>(10 * k);
    PiezaPrioritaria(GetParam().posicion);
    std::vector<int16_t> orden;
    for (int k = 1; k <= 5; ++k) orden.push_back(G.Orden(k));
    EXPECT_EQ(orden, GetParam().orden);
}

INSTANTIATE_TEST_SUITE_P(Casos, PiezaPrioritariaTest,
                         ::testing::Values(CasoPrioridad{1, {10, 20, 30, 40, 50}},
                                           CasoPrioridad{3, {30, 10, 20, 40, 50}},
                                           CasoPrioridad{5, {50, 10, 20, 30, 40}},
                                           CasoPrioridad{0, {10, 20, 30, 40, 50}},  // outside: nothing moves
                                           CasoPrioridad{6, {10, 20, 30, 40, 50}}));

// ---- Hit test

using PiezaBajoPunteroTest = TableroTest;

TEST_F(PiezaBajoPunteroTest, RectangulosPorSuCajaYElDeMasArribaGana) {
    Monta({});  // 3 x 3 rectangles of 106 x 80
    Coloca(7, 400, 300);
    Coloca(3, 430, 320);
    Redibuja();
    EXPECT_EQ(PiezaBajoPuntero(440, 330), PosicionDe(3));  // 3 lies above 7
    EXPECT_EQ(PiezaBajoPuntero(410, 310), PosicionDe(7));
    EXPECT_EQ(PiezaBajoPuntero(535, 399), PosicionDe(3));  // the box's last column and row
    EXPECT_EQ(PiezaBajoPuntero(536, 330), 0);
    EXPECT_EQ(PiezaBajoPuntero(440, 400), 0);
    EXPECT_EQ(PiezaBajoPuntero(0, 0), PosicionDe(NumeroDeCelda(0, 0)));
    EXPECT_EQ(PiezaBajoPuntero(317, 239), PosicionDe(NumeroDeCelda(2, 2)));
    EXPECT_EQ(PiezaBajoPuntero(318, 100), 0);  // the frame line is no piece's

    // A press picks the upper one; the rest keep their relative order below it.
    tktest::Press(v.Pic_Trabajo, 440, 330);
    tktest::ProcessEvents();
    EXPECT_EQ(G.Orden(1), 3);
    std::vector<int16_t> resto;
    for (int k = 2; k <= 9; ++k) resto.push_back(G.Orden(k));
    EXPECT_EQ(resto, (std::vector<int16_t>{1, 2, 4, 5, 6, 7, 8, 9}));
    tktest::Release(v.Pic_Trabajo, 440, 330);
}

TEST_F(PiezaBajoPunteroTest, IrregularesPorSusPixeles) {
    Monta({.tipo = 1});  // 106 x 80, margins 16 across and 22 down
    ASSERT_EQ(G.MargenX, 16);
    ASSERT_EQ(G.MargenY, 22);
    const int16_t centro = NumeroDeCelda(1, 1), arriba = NumeroDeCelda(1, 0), izquierda = NumeroDeCelda(0, 1);
    // The middle piece has tabs above and below and sockets left and right; its upper
    // neighbour's socket takes its tab, its left neighbour's tab fills its socket.
    PiezaPrioritaria(PosicionDe(arriba));  // above the middle piece: its socket still lets the tab through
    EXPECT_EQ(G.Orden(PiezaBajoPuntero(159, 120)), centro);
    EXPECT_EQ(G.Orden(PiezaBajoPuntero(159, 70)), centro) << "the top tab, over the upper piece's socket";
    PiezaPrioritaria(PosicionDe(centro));
    EXPECT_EQ(G.Orden(PiezaBajoPuntero(112, 120)), izquierda) << "the left socket shows the neighbour's tab";

    // Alone, the piece owns neither its sockets nor its cell's margins.
    Coloca(centro, 450, 300);
    Redibuja();
    EXPECT_EQ(G.Orden(PiezaBajoPuntero(503, 340)), centro);
    EXPECT_EQ(G.Orden(PiezaBajoPuntero(503, 290)), centro) << "top tab";
    EXPECT_EQ(G.Orden(PiezaBajoPuntero(503, 389)), centro) << "bottom tab";
    EXPECT_EQ(PiezaBajoPuntero(456, 340), 0) << "left socket";
    EXPECT_EQ(PiezaBajoPuntero(550, 340), 0) << "right socket";
    EXPECT_EQ(PiezaBajoPuntero(450 - 16 + 1, 300 - 22 + 1), 0) << "the cell's corner";
    EXPECT_EQ(PiezaBajoPuntero(450 - 10, 340), 0) << "the margin left of the socket";
}

TEST_F(PiezaBajoPunteroTest, DoblesLaFiguraOElMarcoSegunElPixel) {
    Monta({.tipo = 2});  // circles inside rectangles: both pieces of a cell in one place
    const int16_t marco = NumeroDeCelda(1, 1), figura = static_cast<int16_t>(NumeroDeCelda(1, 1) + G.PiezasLado * G.PiezasLado);
    for (const int16_t arriba : {marco, figura}) {
        PiezaPrioritaria(PosicionDe(arriba));
        EXPECT_EQ(G.Orden(PiezaBajoPuntero(159, 120)), figura) << "the middle of the cell";
        EXPECT_EQ(G.Orden(PiezaBajoPuntero(109, 83)), marco) << "a corner of the cell";
    }
}

// ---- Lifting

struct CasoForma {
    const char* nombre;
    int16_t tipo;
};

class LevantaPiezaTest : public TableroTest, public ::testing::WithParamInterface<CasoForma> {};

TEST_P(LevantaPiezaTest, ElFondoQuedaComoSiLaPiezaNoHubieraEstado) {
    Monta({.tipo = GetParam().tipo});
    // A heap over the frame line, the bottom piece lifted from under all the others.
    for (int16_t n = 1; n <= G.NroPiezas; ++n) Coloca(n, 280 + 5 * (n % 9), 150 + 4 * n);
    Redibuja();
    const int16_t fondo = G.Orden(G.NroPiezas);
    PiezaPrioritaria(G.NroPiezas);
    LevantaPieza(300, 200);

    EXPECT_EQ(G.Orden(1), fondo);
    EXPECT_EQ(G.Arrastrando, VERDADERO);
    EXPECT_EQ(G.UltimoX, 300);
    EXPECT_EQ(G.UltimoY, 200);
    EXPECT_EQ(G.PiezaActual.XOrigen, G.Piezas(fondo).XOrigen);
    const Pieza& p = G.Piezas(fondo);
    const RectI iman = RectanguloAtraccion(p.XOrigen, p.YOrigen, G.FactorPegado, G.AnchoPieza, G.AltoPieza);
    ASSERT_EQ(G.Region4->rects().size(), 1u);
    EXPECT_EQ(G.Region4->rects()[0], iman);
    EXPECT_EQ(v.Pic_Imagen.ClipRegion(), nullptr);

    const Picture trabajo = v.Pic_Trabajo.Image();  // before the reference reuses the piece buffers
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == Composicion(1).pixels) << "the back buffer without the lifted piece";
    EXPECT_TRUE(trabajo.pixels == Composicion(0).pixels) << "the screen with the piece on top";
}

TEST_P(LevantaPiezaTest, UnaPiezaEnSuSitioDelBordeDejaElMarcoEntero) {
    Monta({.tipo = GetParam().tipo});
    PiezaPrioritaria(PosicionDe(NumeroDeCelda(2, 2)));  // the bottom-right piece, in place
    LevantaPieza(300, 200);
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == Composicion(1).pixels);
    for (int y = 0; y <= G.AltoImagen; ++y) ASSERT_EQ(v.Pic_Imagen.Point(G.AnchoImagen, y), G.ColorLinea) << y;
    for (int x = 0; x <= G.AnchoImagen; ++x) ASSERT_EQ(v.Pic_Imagen.Point(x, G.AltoImagen), G.ColorLinea) << x;
}

INSTANTIATE_TEST_SUITE_P(Formas, LevantaPiezaTest,
                         ::testing::Values(CasoForma{"rectangulos", 0}, CasoForma{"irregulares", 1},
                                           CasoForma{"estrellas", 5}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- The drag step

class MuevePiezaTest : public TableroTest, public ::testing::WithParamInterface<CasoForma> {};

// What the screen must show after a drag: the back buffer, with the piece composed over it at
// its place.
Picture EnPantallaTrasArrastre(const Picture& fondo, int16_t n) {
    VentanaTeselora& v = Teselora();
    const RectI nueva = CeldaDe(1);
    Surface esperado(fondo.width, fondo.height);
    esperado.SetPicture(fondo, false);
    if (G.TipoPieza == 0) {
        BitBlt(esperado, nueva.left, nueva.top, G.AnchoPieza, G.AltoPieza, v.Pic_Bitmap, G.Piezas(n).XOrigen,
               G.Piezas(n).YOrigen, SRCCOPY);
    } else {
        BitBlt(esperado, nueva.left, nueva.top, G.AnchoCelda, G.AltoCelda, v.Pic_PiezaMascara, 0, 0, SRCAND);
        BitBlt(esperado, nueva.left, nueva.top, G.AnchoCelda, G.AltoCelda, v.Pic_PiezaImagen, 0, 0, SRCINVERT);
    }
    return esperado.Image();
}

// A step says at once what it will change, the box around both cells, and draws when the
// board is next looked at: the new place first, then only within the old cell.
TEST_P(MuevePiezaTest, SoloTocaLaCeldaViejaYLaNuevaYPrimeroLaNueva) {
    Monta({.tipo = GetParam().tipo});
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 420, 250);
    Redibuja();
    PiezaPrioritaria(PosicionDe(n));
    LevantaPieza(450, 280);

    std::vector<RectI> cambios;
    auto previo = v.Pic_Trabajo.onChanged;
    v.Pic_Trabajo.onChanged = [&](const RectI& r) {
        cambios.push_back(r);
        if (previo) previo(r);
    };
    const Picture fondo = v.Pic_Imagen.Image();
    struct Paso {
        float x, y;
    };
    for (const Paso paso : {Paso{453, 282}, Paso{453, 282}, Paso{300, 150}, Paso{299.6f, 150.4f}, Paso{460, 300}}) {
        const RectI vieja = CeldaDe(1);
        cambios.clear();
        MuevePieza(paso.x, paso.y);
        const RectI nueva = CeldaDe(1);
        EXPECT_EQ(G.Piezas(n).X - 420, RoundEven(paso.x) - 450);
        EXPECT_EQ(G.Piezas(n).Y - 250, RoundEven(paso.y) - 280);
        ASSERT_EQ(cambios.size(), 1u);
        EXPECT_EQ(cambios[0], Union(vieja, nueva)) << "what the step will change, said at once";

        cambios.clear();
        EXPECT_TRUE(v.Pic_Trabajo.Image().pixels == EnPantallaTrasArrastre(fondo, n).pixels) << paso.x << ", " << paso.y;
        ASSERT_FALSE(cambios.empty());
        EXPECT_EQ(Intersection(cambios[0], nueva), cambios[0]) << "the new place is drawn first";
        for (const RectI& r : cambios) {
            EXPECT_TRUE(Intersection(r, nueva) == r || Intersection(r, vieja) == r)
                << "a change outside both cells: " << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;
        }
        EXPECT_EQ(v.Pic_Trabajo.ClipRegion(), nullptr);
    }
    v.Pic_Trabajo.onChanged = previo;
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == fondo.pixels) << "dragging leaves the back buffer alone";
}

// Many steps before the board is looked at (a mouse faster than the screen's frames) give the
// pixels of each step drawn in turn, also when something else is drawn meanwhile, and the
// clip region a caller selects after them is its own.
TEST_P(MuevePiezaTest, PasosSinMirarDanLosPixelesDeCadaPaso) {
    Monta({.tipo = GetParam().tipo});
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 420, 250);
    Redibuja();
    PiezaPrioritaria(PosicionDe(n));
    LevantaPieza(450, 280);
    const Picture fondo = v.Pic_Imagen.Image();

    for (int i = 1; i <= 40; ++i) MuevePieza(450.0f + 7 * (i % 5), 280.0f - 3 * i);  // back and forth, and away
    EXPECT_TRUE(v.Pic_Trabajo.Image().pixels == EnPantallaTrasArrastre(fondo, n).pixels);

    for (int i = 1; i <= 3; ++i) MuevePieza(330.0f + 20 * i, 200.0f);
    v.Pic_BSInfo.Cls();  // another surface drawn on: the steps are drawn first
    Region clip;
    clip.setRect(0, 0, 10, 10);
    MuevePieza(300.0f, 180.0f);
    SelectClipRgn(v.Pic_Trabajo, &clip);
    ASSERT_NE(v.Pic_Trabajo.ClipRegion(), nullptr);
    EXPECT_TRUE(*v.Pic_Trabajo.ClipRegion() == clip);
    SelectClipRgn(v.Pic_Trabajo, nullptr);
    EXPECT_TRUE(v.Pic_Trabajo.Image().pixels == EnPantallaTrasArrastre(fondo, n).pixels);
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == fondo.pixels);
}

INSTANTIATE_TEST_SUITE_P(Formas, MuevePiezaTest,
                         ::testing::Values(CasoForma{"rectangulos", 0}, CasoForma{"irregulares", 1},
                                           CasoForma{"estrellas", 5}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- The mouse over the board

using RatonTest = TableroTest;

TEST_F(RatonTest, LaPiezaSigueAlPunteroYSeMuestraEnElTablero) {
    Monta({});
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 420, 250);
    Redibuja();
    tktest::Press(v.Pic_Trabajo, 450, 280);
    EXPECT_EQ(G.Arrastrando, VERDADERO);
    EXPECT_EQ(G.Orden(1), n);
    EXPECT_EQ(v.Pic_Trabajo.MousePointer(), POINTER_SIZEALL);
    EXPECT_EQ(G.CursorTrabajo, 0);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
    tktest::MoveTo(v.Pic_Trabajo, 470, 300);
    tktest::MoveTo(v.Pic_Trabajo, 500, 330);
    EXPECT_EQ(G.Piezas(n).X, 470);
    EXPECT_EQ(G.Piezas(n).Y, 300);
    tktest::ProcessEvents();
    const Picture pantalla = tktest::GrabControl(v.Pic_Trabajo);
    for (const auto& [x, y] : {std::pair{470, 300}, std::pair{575, 379}, std::pair{520, 340}}) {
        EXPECT_EQ(tktest::PixelOf(pantalla, x, y), v.Pic_Bitmap.Point(G.Piezas(n).XOrigen + x - 470, G.Piezas(n).YOrigen + y - 300));
    }
    EXPECT_EQ(tktest::PixelOf(pantalla, 440, 270), G.ColoresFondo(G.ColorFondo)) << "the old place is uncovered";
    tktest::Release(v.Pic_Trabajo, 500, 330);
}

TEST_F(RatonTest, LasManosDicenSiLaPiezaEstaEnSuSitio) {
    Monta({});
    const int16_t suelta = NumeroDeCelda(1, 1);
    Coloca(suelta, 420, 250);
    Redibuja();
    tktest::MoveTo(v.Pic_Trabajo, 450, 280);
    EXPECT_EQ(G.CursorTrabajo, 2);
    EXPECT_EQ(v.Pic_Trabajo.MousePointer(), POINTER_CUSTOM);
    EXPECT_EQ(v.Pic_Trabajo.CursorResource(), "ManoRoja");
    EXPECT_EQ(G.CursorCronome, 9);

    // Within the same piece nothing is set again.
    v.Pic_Trabajo.SetCursorResource("ManoBlanca");
    tktest::MoveTo(v.Pic_Trabajo, 460, 290);
    EXPECT_EQ(v.Pic_Trabajo.CursorResource(), "ManoBlanca");

    tktest::MoveTo(v.Pic_Trabajo, 20, 20);
    EXPECT_EQ(G.CursorTrabajo, 1);
    EXPECT_EQ(v.Pic_Trabajo.CursorResource(), "ManoVerde");
    tktest::MoveTo(v.Pic_Trabajo, 600, 440);
    EXPECT_EQ(G.CursorTrabajo, 0);
    EXPECT_EQ(v.Pic_Trabajo.MousePointer(), POINTER_DEFAULT);

    G.MostrandoColocadas = VERDADERO;  // the flat patches have no hands
    tktest::MoveTo(v.Pic_Trabajo, 450, 280);
    EXPECT_EQ(G.CursorTrabajo, 0);
    G.MostrandoColocadas = FALSO;
}

TEST_F(RatonTest, MientrasResuelveNoSeCogeNiSeSueltaNada) {
    Monta({});
    Coloca(NumeroDeCelda(1, 1), 420, 250);
    Redibuja();
    G.Resolviendo = VERDADERO;
    tktest::Press(v.Pic_Trabajo, 450, 280);
    EXPECT_EQ(G.Arrastrando, FALSO);
    EXPECT_EQ(G.Orden(1), 1);
    G.Arrastrando = VERDADERO;  // the solve's own piece is in the air
    const int puntero = v.Pic_Trabajo.MousePointer();
    tktest::Release(v.Pic_Trabajo, 450, 280);
    EXPECT_EQ(G.Arrastrando, FALSO);
    EXPECT_EQ(G.Piezas(NumeroDeCelda(1, 1)).X, 420);
    EXPECT_EQ(v.Pic_Trabajo.MousePointer(), puntero);
    G.Resolviendo = FALSO;
}

TEST_F(RatonTest, UnClicCierraLaBarraDelBotonDerecho) {
    Monta({});
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 420, 250);
    Redibuja();
    v.Pic_BotonesDerecho.Move(380, 200, 120, 70);
    v.Pic_BotonesDerecho.SetVisible(true);
    tktest::Click(v.Pic_Trabajo, 600, 440);  // empty board
    EXPECT_FALSE(v.Pic_BotonesDerecho.Visible());
    EXPECT_EQ(G.Arrastrando, FALSO);

    v.Pic_BotonesDerecho.SetVisible(true);
    tktest::Press(v.Pic_Trabajo, 510, 320);  // on the piece, beside the bar
    EXPECT_FALSE(v.Pic_BotonesDerecho.Visible());
    EXPECT_EQ(G.Arrastrando, VERDADERO);
    tktest::MoveTo(v.Pic_Trabajo, 511, 320);  // the next move shows the piece again
    tktest::ProcessEvents();
    const Picture pantalla = tktest::GrabControl(v.Pic_Trabajo);
    EXPECT_EQ(tktest::PixelOf(pantalla, 390, 210), G.ColoresFondo(G.ColorFondo));
    EXPECT_EQ(tktest::PixelOf(pantalla, 431, 260), v.Pic_Bitmap.Point(G.Piezas(n).XOrigen + 10, G.Piezas(n).YOrigen + 10));
    tktest::Release(v.Pic_Trabajo, 511, 320);
}

// ---- Scrolling during a drag

TEST_F(RatonTest, ArrastrarAlBordeDesplazaElTablero) {
    Monta({.ancho = 800, .alto = 600, .lado = 8});  // 100 x 75 pieces on a 1000 x 800 board
    ASSERT_EQ(v.BarraVer.Max(), 336);
    ASSERT_EQ(v.BarraVer.LargeChange(), 33);
    ASSERT_EQ(v.BarraHor.Max(), 376);
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 450, 250);  // over the pieces in place: the visible board is all target area
    PiezaPrioritaria(PosicionDe(n));
    Redibuja();
    v.BarraVer.SetValue(100);
    EXPECT_EQ(v.Pic_Trabajo.Top(), -100);

    // Window coordinates: the board lies at (0, -100).
    tktest::PressAt(v, 480, 280 - 100);
    ASSERT_EQ(G.Arrastrando, VERDADERO);
    std::vector<int> valores;
    for (int i = 0; i < 5; ++i) {
        tktest::MoveAt(v, 480 + i % 2, 0);  // the top row of the visible board (a move needs a new point)
        valores.push_back(v.BarraVer.Value());
    }
    EXPECT_EQ(valores, (std::vector<int>{67, 34, 1, 0, 0}));
    valores.clear();
    for (int i = 0; i < 12; ++i) {
        tktest::MoveAt(v, 480 + i % 2, 466);  // over the horizontal scroll bar
        valores.push_back(v.BarraVer.Value());
    }
    EXPECT_EQ(valores, (std::vector<int>{33, 66, 99, 132, 165, 198, 231, 264, 297, 330, 336, 336}));
    EXPECT_EQ(v.BarraHor.Value(), 0);
    tktest::MoveAt(v, 630, 200);  // over the vertical scroll bar
    EXPECT_EQ(v.BarraHor.Value(), 37);
    tktest::MoveAt(v, 0, 200);  // the left column: 37 back, then nothing at 0
    EXPECT_EQ(v.BarraHor.Value(), 0);
    tktest::ReleaseAt(v, 300, 200);
    tktest::ProcessEvents();
    // The piece followed the pointer through the scrolls: it lies under the release point.
    EXPECT_EQ(G.Orden(PiezaBajoPuntero(300, 200 + 336)), n) << G.Piezas(n).X << ", " << G.Piezas(n).Y;
}

// A scroll repaints the board from the back buffer; the piece held, which is on the screen
// alone, shows on at once, though the pointer has not moved since.
TEST_F(RatonTest, LaPiezaQueSeArrastraSeSigueViendoAlDesplazarseElTablero) {
    Monta({.ancho = 800, .alto = 600, .lado = 8});  // 100 x 75 pieces on a 1000 x 800 board
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 450, 250);
    PiezaPrioritaria(PosicionDe(n));
    Redibuja();
    v.BarraVer.SetValue(100);
    tktest::PressAt(v, 480, 180);  // the board lies at (0, -100)
    ASSERT_EQ(G.Arrastrando, VERDADERO);
    tktest::MoveAt(v, 480, 0);  // the top row of the visible board
    ASSERT_EQ(v.BarraVer.Value(), 67);
    tktest::ProcessEvents();
    const Pieza& p = G.Piezas(n);
    ASSERT_EQ(p.Y, 70);
    const Picture pantalla = tktest::Grab(v);
    int distintos = 0;
    for (int y = p.Y; y < p.Y + G.AltoPieza; ++y) {
        for (int x = p.X; x < p.X + G.AnchoPieza; ++x)
            distintos += tktest::PixelOf(pantalla, x, y - 67) != v.Pic_Bitmap.Point(p.XOrigen + x - p.X, p.YOrigen + y - p.Y);
    }
    EXPECT_EQ(distintos, 0);
    tktest::ReleaseAt(v, 480, 0);
}

}  // namespace
}  // namespace prueba
