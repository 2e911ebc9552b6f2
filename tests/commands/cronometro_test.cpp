// The chronometer: its switch, the tick that counts and shows the time, the zones of the panel
// with their pointers and sound, and the drag of the panel over the board.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "comandos_prueba.h"
#include "platform/system/format.h"

namespace prueba {
namespace {

constexpr Color NEGRO = RGB(0, 0, 0);
constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);

// The pressed half of the switch has black top and left edges and white right and bottom ones.
TEST_F(ComandosTest, ElInterruptorHundeLaMitadVerdeOLaRoja) {
    Arranca();
    const PictureBox& c = v.Pic_Cronome;
    struct Borde {
        int x, y;
        Color enMarcha;
    };
    const Borde bordes[] = {{4, 9, NEGRO},   {15, 4, NEGRO},  {31, 9, BLANCO}, {15, 14, BLANCO},
                            {45, 4, BLANCO}, {58, 9, NEGRO},  {45, 14, NEGRO}};
    for (bool enMarcha : {true, false}) {
        enMarcha ? CronometroEnMarcha() : CronometroParado();
        EXPECT_EQ(G.CronometroActivo, enMarcha ? VERDADERO : FALSO);
        for (const Borde& b : bordes) {
            const Color esperado = enMarcha ? b.enMarcha : (b.enMarcha == NEGRO ? BLANCO : NEGRO);
            EXPECT_EQ(c.Point(b.x, b.y), esperado) << b.x << ", " << b.y << (enMarcha ? " running" : " stopped");
        }
        EXPECT_EQ(c.Point(15, 9), RGB(0, 0x80, 0));  // the halves themselves stay green and red
        EXPECT_EQ(c.Point(45, 9), RGB(0xFF, 0, 0));
    }
}

TEST_F(ComandosTest, CadaTicCuentaUnSegundoYLoMuestra) {
    Arranca();
    G.Segundos = 3599;
    v.Timer1.Tick();
    EXPECT_EQ(G.Segundos, 3600);
    tktest::ProcessEvents();
    // The display shows "1:00:00" in blue on silver, the rest of the face as it was.
    Surface esperado(62, 39);
    esperado.SetPicture(v.Pic_Cronome.Image(), false);
    esperado.Line(4, 19, 57, 34, PLATA, LineBox::BF);
    esperado.font = v.Pic_Cronome.font;
    esperado.ForeColor = RGB(0, 0, 0xFF);
    esperado.CurrentX = 8;
    esperado.CurrentY = 21;
    esperado.Print("1:00:00");
    EXPECT_EQ(tktest::GrabControl(v.Pic_Cronome).pixels, esperado.Image().pixels);
    int azul = 0;
    for (uint32_t p : esperado.Image().pixels) azul += ColorFromPixel(p) == RGB(0, 0, 0xFF);
    EXPECT_GT(azul, 30) << "the time is printed";

    const Picture antes = v.Pic_Cronome.Image();
    v.Timer1.Tick();
    EXPECT_NE(v.Pic_Cronome.Image().pixels, antes.pixels) << "the next second shows";

    // Stopped, the time neither counts nor changes.
    CronometroParado();
    const Picture parado = v.Pic_Cronome.Image();
    v.Timer1.Tick();
    EXPECT_EQ(G.Segundos, 3601);
    EXPECT_EQ(v.Pic_Cronome.Image().pixels, parado.pixels);
}

TEST_F(ComandosTest, OcultoSigueContando) {
    G.ModoCronometro = 2;
    Arranca();
    EXPECT_FALSE(v.Pic_Cronome.Visible());
    G.Segundos = 10;
    for (int i = 0; i < 3; ++i) v.Timer1.Tick();
    EXPECT_EQ(G.Segundos, 13);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
}

// ---- Zones: what a move shows and what a press does, with the chronometer running.

enum class Efecto { Sigue, Para, Arrastra };

struct CasoZona {
    int x, y;
    int puntero;          // after a move there
    const char* mano;     // the hand's cursor, for POINTER_CUSTOM
    Efecto alPulsar;
    bool suena;
    friend void PrintTo(const CasoZona& c, std::ostream* os) { *os << c.x << ", " << c.y; }
};

class Zona : public ComandosTest, public ::testing::WithParamInterface<CasoZona> {};

TEST_P(Zona, ElPunteroYLaPulsacionSegunDondeCaen) {
    const CasoZona c = GetParam();
    Arranca();
    PictureBox& panel = v.Pic_Cronome;
    const int izquierda = panel.Left(), arriba = panel.Top();
    tktest::MoveTo(panel, c.x, c.y);
    EXPECT_EQ(tktest::ShownPointer(panel), c.puntero);
    if (c.mano) {
        EXPECT_EQ(panel.CursorResource(), c.mano);
    }

    sonidos.clear();
    tktest::Press(panel, c.x, c.y);
    EXPECT_EQ(G.CronometroActivo, c.alPulsar == Efecto::Para ? FALSO : VERDADERO);
    EXPECT_EQ(sonidos, c.suena ? std::vector<int>{11} : std::vector<int>{});
    if (c.alPulsar == Efecto::Arrastra) {
        EXPECT_EQ(tktest::ShownPointer(panel), POINTER_SIZEALL);
    }
    tktest::Release(panel, c.x, c.y);
    // A press and release without a move leaves the panel where it was.
    EXPECT_EQ(panel.Left(), izquierda);
    EXPECT_EQ(panel.Top(), arriba);
    EXPECT_EQ(v.Pic_Trabajo.DrawMode, DRAWMODE_COPY);

    // A second click on the same spot, without a move, finds its half already pressed.
    sonidos.clear();
    tktest::Press(panel, c.x, c.y);
    tktest::Release(panel, c.x, c.y);
    EXPECT_EQ(G.CronometroActivo, c.alPulsar == Efecto::Para ? FALSO : VERDADERO);
    EXPECT_EQ(sonidos, std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Zona,
    ::testing::Values(CasoZona{10, 9, POINTER_DEFAULT, nullptr, Efecto::Sigue, false},  // the half already pressed
                      CasoZona{45, 9, POINTER_CUSTOM, "ManoIndice", Efecto::Para, true},  // the other half
                      CasoZona{30, 9, POINTER_CUSTOM, "ManoBlanca", Efecto::Arrastra, false},  // the lines between
                      CasoZona{31, 9, POINTER_CUSTOM, "ManoBlanca", Efecto::Arrastra, false},
                      CasoZona{10, 4, POINTER_CUSTOM, "ManoBlanca", Efecto::Arrastra, false},  // above the band
                      CasoZona{45, 14, POINTER_CUSTOM, "ManoBlanca", Efecto::Arrastra, false},  // below it
                      CasoZona{20, 27, POINTER_CUSTOM, "ManoBlanca", Efecto::Arrastra, false}),  // the display
    [](const ::testing::TestParamInfo<CasoZona>& i) {
        return "X" + std::to_string(i.param.x) + "Y" + std::to_string(i.param.y);
    });

TEST_F(ComandosTest, ElVerdeLoPoneEnMarchaConSuSonidoSiEstabaParado) {
    Arranca();
    CronometroParado();
    tktest::MoveTo(v.Pic_Cronome, 12, 8);
    EXPECT_EQ(v.Pic_Cronome.CursorResource(), "ManoIndice");
    sonidos.clear();
    tktest::Click(v.Pic_Cronome, 12, 8);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
    EXPECT_EQ(sonidos, std::vector<int>{11});
}

// ---- The drag of the panel

class ArrastreCronometro : public ComandosTest {
protected:
    // Whether the board shows the inverted outline's left side at board x, from y to y + 38.
    bool ContornoEn(int x, int y) {
        for (int dy = 0; dy < 39; ++dy) {
            if (v.Pic_Trabajo.Point(x, y + dy) != (~v.Pic_Imagen.Point(x, y + dy) & 0xFFFFFF)) return false;
        }
        return true;
    }
};

TEST_F(ArrastreCronometro, ElContornoSigueAlRatonSinSalirDelTableroVisible) {
    Arranca();
    PictureBox& panel = v.Pic_Cronome;
    const int x0 = panel.Left();
    tktest::MoveTo(panel, 20, 27);
    tktest::Press(panel, 20, 27);
    EXPECT_EQ(v.Pic_Trabajo.DrawMode, DRAWMODE_INVERT);
    tktest::MoveTo(panel, 20 - 300, 27 + 200);
    EXPECT_TRUE(ContornoEn(x0 - 300, 200));
    // Off the visible board to the left and above: the outline keeps its coordinate on that axis.
    tktest::MoveTo(panel, 20 - x0 - 50, 27 + 250);
    EXPECT_FALSE(ContornoEn(x0 - 300, 200));
    EXPECT_TRUE(ContornoEn(x0 - 300, 250));
    tktest::MoveTo(panel, 20 - 200, -20);
    EXPECT_TRUE(ContornoEn(x0 - 200, 250));
    // Past the bottom of the visible board: the last valid y.
    tktest::MoveTo(panel, 20 - 250, 27 + 464);
    EXPECT_TRUE(ContornoEn(x0 - 250, 250));
    tktest::Release(panel, 20 - 250, 27 + 464);

    EXPECT_EQ(panel.Left(), x0 - 250);
    EXPECT_EQ(panel.Top(), 250);
    EXPECT_EQ(v.Pic_Trabajo.DrawMode, DRAWMODE_COPY);
    tktest::ProcessEvents();
    EXPECT_EQ(v.Pic_Trabajo.Image().pixels, v.Pic_Imagen.Image().pixels) << "no outline is left on the board";
    EXPECT_EQ(G.CursorCronome, 9);
}

TEST_F(ArrastreCronometro, SoltadoBajoLaBarraSeVaASuIzquierda) {
    Arranca();
    PictureBox& panel = v.Pic_Cronome;
    const int limite = v.BarraVer.Left() - panel.Width();  // the right edge on the visible board's
    // Dropped with its top above the bar's bottom and its right part under the bar.
    tktest::Press(panel, 20, 27);
    tktest::MoveTo(panel, 20 + 60, 27 + 30);
    tktest::Release(panel, 20 + 60, 27 + 30);
    EXPECT_EQ(panel.Left(), limite - v.Pic_BotonesSiempre.Width());
    EXPECT_EQ(panel.Top(), 30);
    // Below the bar it may go as far as the scroll bar.
    const int bajo = v.Pic_BotonesSiempre.Height() + 10;
    tktest::Press(panel, 20, 27);
    tktest::MoveTo(panel, 20 + v.Pic_BotonesSiempre.Width(), 27 + bajo - 30);
    tktest::Release(panel, 20 + v.Pic_BotonesSiempre.Width(), 27 + bajo - 30);
    EXPECT_EQ(panel.Left(), limite);
    EXPECT_EQ(panel.Top(), bajo);
}

TEST_F(ArrastreCronometro, EnUnTableroDesplazadoElContornoVaEnSuSitio) {
    Arranca(Puzzle{640, 480});
    v.BarraHor.SetValue(120);
    v.BarraVer.SetValue(80);
    tktest::ProcessEvents();
    PictureBox& panel = v.Pic_Cronome;
    const int x0 = panel.Left();
    tktest::Press(panel, 20, 27);
    tktest::MoveTo(panel, 20 - 100, 27 + 100);
    EXPECT_TRUE(ContornoEn(x0 - 100 + 120, 100 + 80));
    tktest::Release(panel, 20 - 100, 27 + 100);
    EXPECT_EQ(panel.Left(), x0 - 100);
    EXPECT_EQ(panel.Top(), 100);
}

}  // namespace
}  // namespace prueba
