// The command bars: how the always-visible bar and the right-button bar lay their buttons out,
// the pressed and raised looks, the pointers over the buttons and the hint label's rules.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "comandos_prueba.h"

namespace prueba {
namespace {

constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);
constexpr Color GRIS = RGB(0x80, 0x80, 0x80);
constexpr Color AMARILLO_PALIDO = RGB(0xFF, 0xFF, 0xC0);

RectI Rect(const Control& c) { return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

// ---- The always-visible bar, on a 640 x 480 screen with 16-pixel scroll bars.

struct CasoBarra {
    std::vector<int> comandos;  // the commands the bar carries
    int columnas;
    int alto;
    friend void PrintTo(const CasoBarra& c, std::ostream* os) { *os << c.comandos.size() << " commands"; }
};

class BarraSiempre : public ComandosTest, public ::testing::WithParamInterface<CasoBarra> {};

TEST_P(BarraSiempre, SeColocaContraLaBarraVerticalConSusBotonesEnColumnas) {
    const CasoBarra c = GetParam();
    for (int i = 1; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = FALSO;
    for (int i : c.comandos) G.MostrarSiempre(i) = VERDADERO;
    Arranca();

    const int ancho = c.columnas * 58 + 4;
    EXPECT_EQ(Rect(v.Pic_BotonesSiempre), (RectI{624 - ancho, 0, 624, c.alto}));
    EXPECT_EQ(v.Pic_BotonesSiempre.Left() + v.Pic_BotonesSiempre.Width(), v.BarraVer.Left());
    EXPECT_EQ(Rect(v.Pic_BSInfo), (RectI{3, c.alto - 26, 3 + (c.columnas == 1 ? 56 : 114), c.alto - 3}));

    // The first half (rounded up) fills the first column, top down; the rest the second.
    const int primera = c.columnas == 1 ? static_cast<int>(c.comandos.size()) : (static_cast<int>(c.comandos.size()) + 1) / 2;
    int k = 0;
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        const PictureBox& b = v.Pic_BotonSiempre(i);
        if (G.MostrarSiempre(i) == FALSO) {
            EXPECT_FALSE(b.Visible()) << i;
            continue;
        }
        EXPECT_TRUE(b.Visible()) << i;
        const int fila = k < primera ? k : k - primera;
        EXPECT_EQ(Rect(b), (RectI{k < primera ? 3 : 61, 3 + 58 * fila, (k < primera ? 3 : 61) + 56, 3 + 58 * fila + 56})) << i;
        ++k;
    }

    // The raised frame, and the count of placed pieces in the info box.
    const Picture barra = tktest::GrabControl(v.Pic_BotonesSiempre);
    EXPECT_EQ(tktest::PixelOf(barra, 0, 0), BLANCO);
    EXPECT_EQ(tktest::PixelOf(barra, 0, c.alto - 1), BLANCO);
    EXPECT_EQ(tktest::PixelOf(barra, ancho - 1, 0), BLANCO);
    EXPECT_EQ(tktest::PixelOf(barra, ancho - 1, 1), GRIS);
    EXPECT_EQ(tktest::PixelOf(barra, 1, c.alto - 1), GRIS);
    EXPECT_EQ(tktest::PixelOf(barra, 1, 1), PLATA);
    EXPECT_EQ(G.PiezasColocadas, 9);

    // The chronometer stays left of it.
    EXPECT_EQ(v.Pic_Cronome.Left() + v.Pic_Cronome.Width(), v.Pic_BotonesSiempre.Left());
}

INSTANTIATE_TEST_SUITE_P(
    Disposiciones, BarraSiempre,
    ::testing::Values(CasoBarra{{}, 1, 29},                               // only the info box
                      CasoBarra{{1, 3, 5, 7, 9}, 1, 5 * 58 + 29},
                      CasoBarra{{1, 2, 3, 4, 5, 6, 7}, 1, 7 * 58 + 29},      // 435: fits above the bar at 464
                      CasoBarra{{1, 2, 3, 4, 5, 6, 7, 8}, 2, 4 * 58 + 29},   // 493 would not
                      CasoBarra{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 6 * 58 + 29}),
    [](const ::testing::TestParamInfo<CasoBarra>& i) { return std::to_string(i.param.comandos.size()) + "Comandos"; });

// A chronometer against the bar follows its edge both ways; one dragged away stays.
TEST_F(ComandosTest, LaBarraEmpujaAlCronometroASuIzquierda) {
    for (int i = 8; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = FALSO;  // one column
    Arranca();
    ASSERT_EQ(v.Pic_Cronome.Left(), 624 - 62 - 62);
    for (int i = 8; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = VERDADERO;  // two columns: wider
    DibujaBotonesSiempre();
    EXPECT_EQ(v.Pic_Cronome.Left(), 624 - 120 - 62);
    for (int i = 8; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = FALSO;  // narrower again: it keeps to the edge
    DibujaBotonesSiempre();
    EXPECT_EQ(v.Pic_Cronome.Left(), 624 - 62 - 62);
    v.Pic_Cronome.Move(100, 0);  // a panel left of the bar stays where it is
    for (int i = 8; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = VERDADERO;
    DibujaBotonesSiempre();
    EXPECT_EQ(v.Pic_Cronome.Left(), 100);
    for (int i = 8; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = FALSO;
    DibujaBotonesSiempre();
    EXPECT_EQ(v.Pic_Cronome.Left(), 100);
}

// ---- The right-button bar

struct CasoDerecho {
    const char* nombre;
    int comandos;         // commands 1..n on the bar
    int hor, ver;         // scroll values
    int x, y;             // board point of the right press
    RectI barra;          // where it opens, in window pixels
    friend void PrintTo(const CasoDerecho& c, std::ostream* os) { *os << c.nombre; }
};

class BarraDerecha : public ComandosTest, public ::testing::WithParamInterface<CasoDerecho> {};

TEST_P(BarraDerecha, SeAbreDondeSePulsaSinSalirDeLaPantalla) {
    const CasoDerecho c = GetParam();
    for (int i = 1; i <= NRO_COMANDOS; ++i) G.MostrarDerecho(i) = i <= c.comandos ? VERDADERO : FALSO;
    Arranca(Puzzle{640, 480});  // a board of 840 x 680: it scrolls
    v.BarraHor.SetValue(c.hor);
    v.BarraVer.SetValue(c.ver);
    tktest::ProcessEvents();
    tktest::Press(v.Pic_Trabajo, c.x, c.y, BUTTON_RIGHT);
    tktest::Release(v.Pic_Trabajo, c.x, c.y, BUTTON_RIGHT);
    EXPECT_TRUE(v.Pic_BotonesDerecho.Visible());
    EXPECT_EQ(Rect(v.Pic_BotonesDerecho), c.barra);
    EXPECT_TRUE(tktest::IsOnScreen(v.Pic_BotonesDerecho));
    const Picture barra = tktest::GrabControl(v.Pic_BotonesDerecho);
    EXPECT_EQ(tktest::PixelOf(barra, 0, 0), BLANCO);
    EXPECT_EQ(tktest::PixelOf(barra, c.barra.width() - 1, c.barra.height() - 1), GRIS);
    EXPECT_TRUE(v.Pic_BotonDerecho(1).Visible());
    EXPECT_EQ(v.Pic_BotonDerecho(1).Left(), 3);
    EXPECT_EQ(v.Pic_BotonDerecho(1).Top(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Lugares, BarraDerecha,
    ::testing::Values(CasoDerecho{"EnElRaton", 2, 0, 0, 100, 120, {100, 120, 161, 239}},
                      // on a scrolled board the bar opens at the mouse, not at the board point
                      CasoDerecho{"TableroDesplazado", 2, 150, 100, 300, 250, {150, 150, 211, 269}},
                      // near the lower right corner it ends at the scroll bars
                      CasoDerecho{"EsquinaInferiorDerecha", 2, 0, 0, 620, 460, {624 - 61, 464 - 119, 624, 464}},
                      // more than a column holds: two columns, the first half in the first
                      CasoDerecho{"DosColumnas", 11, 0, 0, 10, 10, {10, 10, 129, 10 + 6 * 58 + 3}}),
    [](const ::testing::TestParamInfo<CasoDerecho>& i) { return std::string(i.param.nombre); });

TEST_F(ComandosTest, LaBarraDerechaSinComandosNuncaSeMuestra) {
    Arranca();
    tktest::Click(v.Pic_Trabajo, 200, 200, BUTTON_RIGHT);
    EXPECT_FALSE(v.Pic_BotonesDerecho.Visible());
}

TEST_F(ComandosTest, UnBotonDeLaBarraDerechaLaCierraYDaSuComando) {
    G.MostrarDerecho(4) = VERDADERO;
    Arranca();
    tktest::Click(v.Pic_Trabajo, 200, 200, BUTTON_RIGHT);
    ASSERT_TRUE(v.Pic_BotonesDerecho.Visible());
    G.Segundos = 50;
    sonidos.clear();
    tktest::Click(v.Pic_BotonDerecho(4), 28, 28);
    EXPECT_FALSE(v.Pic_BotonesDerecho.Visible());
    EXPECT_EQ(sonidos.front(), 1);
    EXPECT_EQ(G.Segundos, 0) << "command 4 dealt again";
    // The look was drawn on the always-visible bar's button, and is raised again.
    EXPECT_EQ(G.BotonPulsado(4), FALSO);
    EXPECT_EQ(Aspecto(4).pixels, Esperado(4, false).pixels);
}

// A command given from the right-button bar before its button's hint came: the bar is gone,
// and no hint comes later where it was.
TEST_F(ComandosTest, NingunaPistaSobreviveASuBarra) {
    G.MostrarDerecho(3) = VERDADERO;
    Arranca();
    tktest::Click(v.Pic_Trabajo, 200, 200, BUTTON_RIGHT);
    ASSERT_TRUE(v.Pic_BotonesDerecho.Visible());
    tktest::MoveTo(v.Pic_BotonDerecho(3), 20, 20);
    ASSERT_EQ(G.BotonPista, 3);
    tktest::Click(v.Pic_BotonDerecho(3), 20, 20);  // the model shows
    ASSERT_FALSE(v.Pic_BotonesDerecho.Visible());
    for (int i = 0; i < 3; ++i) v.Timer1.Tick();
    EXPECT_FALSE(v.Pic_RotuloPistas.Visible());

    // A button taken off the always-visible bar while the mouse rested on it.
    BorraPista();
    tktest::MoveTo(v.Pic_BotonSiempre(5), 20, 20);
    G.MostrarSiempre(5) = FALSO;
    DibujaBotonesSiempre();
    v.Timer1.Tick();
    EXPECT_FALSE(v.Pic_RotuloPistas.Visible());
}

// ---- The buttons' looks

class AspectoBoton : public ComandosTest, public ::testing::WithParamInterface<int> {};

TEST_P(AspectoBoton, PulsadoBajaYPierdeSuSombra) {
    const int i = GetParam();
    Arranca();
    EXPECT_EQ(Aspecto(i).pixels, Esperado(i, false).pixels) << "raised: the picture at (3, 3) with its shadow";

    // Every fill point lies on the shadow of the picture drawn two pixels lower.
    Surface sinRellenar(56, 56);
    sinRellenar.SetBackColor(PLATA);
    BitBlt(sinRellenar, 5, 5, 48, 48, v.Pic_BmpBoton, 49 * i - 48, 1, SRCCOPY);
    for (auto [x, y] : PuntosDeSombra(static_cast<int16_t>(i))) EXPECT_EQ(sinRellenar.Point(x, y), MARINO) << x << ", " << y;

    G.BotonPulsado(i) = VERDADERO;
    DibuBot(static_cast<int16_t>(i), v.Pic_BotonSiempre(i));
    const Picture pulsado = Aspecto(i);
    EXPECT_EQ(pulsado.pixels, Esperado(i, true).pixels);
    int marino = 0;
    for (uint32_t p : pulsado.pixels) marino += ColorFromPixel(p) == MARINO;
    EXPECT_EQ(marino, 0) << "shadow left on the pressed button";
    G.BotonPulsado(i) = FALSO;
}

INSTANTIATE_TEST_SUITE_P(Comandos, AspectoBoton, ::testing::Range(1, NRO_COMANDOS + 1));

// ---- Pointers over the buttons

TEST_F(ComandosTest, LaManoSobreLosBotonesYElProhibidoSobreLasAyudasDeUnPuzzleResuelto) {
    Arranca();
    for (int i : {1, 5}) {
        EXPECT_EQ(tktest::ShownPointer(v.Pic_BotonSiempre(i)), POINTER_NODROP) << "before the first move";
        tktest::MoveTo(v.Pic_BotonSiempre(i), 20, 20);
        EXPECT_EQ(tktest::ShownPointer(v.Pic_BotonSiempre(i)), POINTER_CUSTOM) << i;
        EXPECT_EQ(v.Pic_BotonSiempre(i).CursorResource(), "ManoIndice");
    }
    RestauraBitmap();  // the puzzle solved: commands 5 to 9 have nothing to do
    for (int i : {4, 5, 9, 10}) {
        tktest::MoveTo(v.Pic_BotonSiempre(i), 20, 20);
        EXPECT_EQ(tktest::ShownPointer(v.Pic_BotonSiempre(i)), i >= 5 && i <= 9 ? POINTER_NODROP : POINTER_CUSTOM) << i;
    }
    Pulsa(4);  // a new deal: the next move gives them the hand again
    tktest::MoveTo(v.Pic_BotonSiempre(5), 20, 21);
    EXPECT_EQ(tktest::ShownPointer(v.Pic_BotonSiempre(5)), POINTER_CUSTOM);
}

// ---- The hint label

TEST_F(ComandosTest, LaPistaSaleAlTicSiguienteBajoElPunteroYSeBorraAlMoverse) {
    Arranca();
    PictureBox& rotulo = v.Pic_RotuloPistas;
    PictureBox& boton = v.Pic_BotonSiempre(3);
    tktest::MoveTo(boton, 20, 10);
    EXPECT_EQ(G.BotonPista, 3);
    EXPECT_FALSE(rotulo.Visible()) << "not before the tick";
    v.Timer1.Tick();
    tktest::ProcessEvents();
    ASSERT_TRUE(rotulo.Visible());
    EXPECT_EQ(G.BotonPistaMostrada, 3);
    EXPECT_EQ(rotulo.Left(), v.Pic_BotonesSiempre.Left() + boton.Left() + 20);
    EXPECT_EQ(rotulo.Top(), boton.Top() + 10 + 38);
    EXPECT_EQ(rotulo.Height(), 17);
    EXPECT_NEAR(rotulo.Width(), rotulo.TextWidth("Mostrar modelo   "), 0.5);
    // The caption is printed in it: dark pixels on the pale yellow.
    const Picture visto = tktest::GrabControl(rotulo);
    int tinta = 0;
    for (uint32_t p : visto.pixels) tinta += ColorFromPixel(p) == RGB(0, 0, 0);
    EXPECT_GT(tinta, 20);
    EXPECT_EQ(tktest::PixelOf(visto, rotulo.Width() - 4, 8), AMARILLO_PALIDO);

    // It stays while the mouse moves on the same button, and goes at once on another.
    tktest::MoveTo(boton, 30, 30);
    v.Timer1.Tick();
    EXPECT_TRUE(rotulo.Visible());
    EXPECT_EQ(rotulo.Top(), boton.Top() + 10 + 38);
    tktest::MoveTo(v.Pic_BotonSiempre(4), 5, 5);
    EXPECT_FALSE(rotulo.Visible());
    EXPECT_EQ(G.BotonPista, 4);
    v.Timer1.Tick();
    EXPECT_TRUE(rotulo.Visible());
    EXPECT_EQ(G.BotonPistaMostrada, 4);

    // Leaving the buttons for the bar, the board or the info box forgets the button.
    for (Control* c : {static_cast<Control*>(&v.Pic_BotonesSiempre), static_cast<Control*>(&v.Pic_BSInfo),
                       static_cast<Control*>(&v.Pic_Trabajo), static_cast<Control*>(&v.Pic_Cronome),
                       static_cast<Control*>(&v.Pic_Muestra)}) {
        G.BotonPista = 4;
        G.BotonPistaMostrada = 4;
        rotulo.SetVisible(true);
        tktest::MoveTo(*c, 1, 1);
        EXPECT_FALSE(rotulo.Visible());
        EXPECT_EQ(G.BotonPista, 0);
        EXPECT_EQ(G.BotonPistaMostrada, 0);
    }
}

TEST_F(ComandosTest, LaPistaNoSaleDeLaPantalla) {
    G.MostrarDerecho(11) = VERDADERO;
    Arranca();
    // Near the right edge it ends at the screen's edge, over the scroll bar.
    tktest::MoveTo(v.Pic_BotonSiempre(7), 55, 20);
    v.Timer1.Tick();
    tktest::ProcessEvents();
    PictureBox& rotulo = v.Pic_RotuloPistas;
    ASSERT_TRUE(rotulo.Visible());
    EXPECT_EQ(rotulo.Left() + rotulo.Width(), 640);
    EXPECT_EQ(tktest::PixelOf(tktest::Grab(v), 636, rotulo.Top() + 8), AMARILLO_PALIDO) << "in front of the scroll bar";

    // Near the bottom it stands 30 pixels above the screen's bottom.
    tktest::Click(v.Pic_Trabajo, 100, 460, BUTTON_RIGHT);
    ASSERT_TRUE(v.Pic_BotonesDerecho.Visible());
    tktest::MoveTo(v.Pic_BotonDerecho(11), 10, 50);
    v.Timer1.Tick();
    EXPECT_EQ(rotulo.Top(), 480 - 30);
    EXPECT_EQ(rotulo.Left(), v.Pic_BotonesDerecho.Left() + 3 + 10);
}

TEST_F(ComandosTest, SinPistasSeSigueElBotonPeroNoSaleNada) {
    Arranca();
    G.Pistas = 2;
    tktest::MoveTo(v.Pic_BotonSiempre(6), 20, 20);
    EXPECT_EQ(G.BotonPista, 6);
    v.Timer1.Tick();
    v.Timer1.Tick();
    EXPECT_FALSE(v.Pic_RotuloPistas.Visible());
    EXPECT_EQ(G.BotonPistaMostrada, 0);
}

TEST_F(ComandosTest, LaPistaNoSaleConLosAjustesOLaPreguntaDeSalirAbiertos) {
    Arranca();
    for (int abierto : {2, 11}) {
        BorraPista();
        tktest::MoveTo(v.Pic_BotonSiempre(5), 20, abierto);  // a move to where the mouse is would not come
        G.BotonPulsado(abierto) = VERDADERO;
        v.Timer1.Tick();
        EXPECT_FALSE(v.Pic_RotuloPistas.Visible()) << abierto;
        EXPECT_EQ(G.BotonPistaMostrada, 5) << "prepared all the same";
        G.BotonPulsado(abierto) = FALSO;
    }
    // The exit question, its box open when the tick comes.
    BorraPista();
    tktest::MoveTo(v.Pic_BotonSiempre(11), 20, 20);
    alMensaje = [this] {
        v.Timer1.Tick();
        EXPECT_FALSE(v.Pic_RotuloPistas.Visible());
        G.RespuestaSi = FALSO;
    };
    Pulsa(11);
    EXPECT_EQ(mensajes.size(), 1u);
}

}  // namespace
}  // namespace prueba
