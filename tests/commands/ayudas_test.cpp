// Commands 5, 6 and 8: the hidden pieces brought up, the placed and loose pieces shown in green
// and red, and the tutor's blinking; and every aid ending with its button up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ayudas_prueba.h"

namespace prueba {
namespace {

std::vector<int16_t> OrdenActual() { return partida::TableroActual().orden; }

// How many pixels of the rectangle r differ between two surfaces.
int Distintos(const Surface& a, const Surface& b, const RectI& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) n += a.Point(x, y) != b.Point(x, y);
    }
    return n;
}

// ---- Command 5

TEST_F(AyudasTest, OcultasConTodasSueltasSubeCadaUnaYDejaElOrden) {
    Arranca(Puzzle{320, 240, 4, 1});
    Dispersa();
    const partida::Tablero antes = partida::TableroActual();
    // The board cleared: whatever shows afterwards the command has drawn.
    v.Pic_Trabajo.Cls();
    PulsaBoton(5);
    EXPECT_EQ(partida::TableroActual(), antes);
    for (int k = 1; k <= G.NroPiezas; ++k) {
        const RectI c = Intersection(CeldaDe(k), v.Pic_Trabajo.Bounds());
        EXPECT_EQ(Distintos(v.Pic_Trabajo, v.Pic_Imagen, c), 0) << "piece " << G.Orden(k) << " redrawn";
    }
    EXPECT_EQ(Diferencia(v.Pic_Imagen.Image(), Composicion()), "");
}

TEST_F(AyudasTest, OcultasConTodasColocadasNoCambiaNada) {
    Arranca(Puzzle{320, 240, 3, 5});
    const partida::Tablero antes = partida::TableroActual();
    PulsaBoton(5);
    EXPECT_EQ(partida::TableroActual(), antes);
    TableroEntero("after command 5");
}

// Only the placed pieces go below: the loose ones keep their order among themselves above
// them, so a loose piece lying under another stays hidden.
TEST_F(AyudasTest, OcultasPoneLasSueltasEncimaDeLasColocadasSinMasCambios) {
    Arranca(Puzzle{320, 240, 4, 0});
    Dispersa(6);
    std::vector<int16_t> sueltas, colocadas;
    for (int16_t n : OrdenActual()) (EnSuSitio(G.Piezas(n)) ? colocadas : sueltas).push_back(n);
    ASSERT_EQ(colocadas.size(), 6u);
    // The lowest two loose pieces on one spot, the upper one hiding the lower one, both on the
    // place of the highest placed piece.
    const int16_t oculta = sueltas.back(), tapa = sueltas[sueltas.size() - 2];
    const Pieza& sitio = G.Piezas(colocadas.front());
    const int x = sitio.XOrigen, y = sitio.YOrigen;
    Coloca(oculta, x, y);
    Coloca(tapa, x, y);
    Redibuja();

    PulsaBoton(5);
    std::vector<int16_t> esperado = sueltas;
    esperado.insert(esperado.end(), colocadas.begin(), colocadas.end());
    EXPECT_EQ(OrdenActual(), esperado);
    const int16_t k = PiezaBajoPuntero(x + 10, y + 10);
    ASSERT_NE(k, 0);
    EXPECT_EQ(G.Orden(k), tapa) << "the loose piece underneath stays hidden";
    TableroEntero("after command 5");
}

// ---- Command 6

class Colocadas : public AyudasTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(Colocadas, PintaVerdesLasColocadasYRojasLasSueltasYVuelveALaImagen) {
    Arranca(Puzzle{320, 240, 4, GetParam()});
    Dispersa(5);
    const partida::Tablero antes = partida::TableroActual();
    const Picture imagen = v.Pic_Imagen.Image();

    Pulsa(6);
    EXPECT_EQ(G.MostrandoColocadas, VERDADERO);
    EXPECT_EQ(G.BotonPulsado(6), FALSO);
    EXPECT_EQ(partida::TableroActual(), antes);
    int verdes = 0, rojas = 0;
    PiezasEnVerdeYRojo(verdes, rojas);
    EXPECT_GE(verdes, 1);
    EXPECT_GE(rojas, 5);
    // The background and the frame keep their colours.
    EXPECT_EQ(v.Pic_Imagen.Point(v.Pic_Imagen.Width() - 1, v.Pic_Imagen.Height() - 1), G.ColoresFondo(G.ColorFondo));

    Pulsa(6);
    EXPECT_EQ(G.MostrandoColocadas, FALSO);
    EXPECT_EQ(partida::TableroActual(), antes);
    EXPECT_EQ(v.Pic_Imagen.Image().pixels, imagen.pixels) << "the pieces with their images again";
    TableroEntero("after command 6 twice");
}

INSTANTIATE_TEST_SUITE_P(Formas, Colocadas, ::testing::Values(int16_t{0}, int16_t{1}, int16_t{5}),
                         [](const ::testing::TestParamInfo<int16_t>& i) { return "Forma" + std::to_string(i.param); });

TEST_F(AyudasTest, ConLasColocadasALaVistaPulsarElTableroDevuelveLasImagenesYCogeLaPieza) {
    Arranca(Puzzle{320, 240, 3, 1});
    Dispersa(2);
    Pulsa(6);
    const int16_t n = G.Orden(1);
    const Pieza antes = G.Piezas(n);
    Arrastra(n, 30, 20);
    EXPECT_EQ(G.MostrandoColocadas, FALSO);
    EXPECT_EQ(G.Piezas(n).X, antes.X + 30);
    EXPECT_EQ(G.Piezas(n).Y, antes.Y + 20);
    TableroEntero("after the drag");
}

// ---- Command 8

struct Parpadeo {
    int cambios = 0;
    std::vector<Color> pieza, sitio, ambos, fuera;  // after each pass, at one point of each
};

class Tutor : public AyudasTest {
protected:
    // Records the four points after every pass of the tutor (a pass draws two rectangles).
    Parpadeo Vigila(std::pair<int, int> pieza, std::pair<int, int> sitio, std::pair<int, int> ambos) {
        Parpadeo p;
        AlDibujarEnElTablero([this, &p, pieza, sitio, ambos](const RectI&) {
            if (++p.cambios % 2 != 0) return;
            p.pieza.push_back(v.Pic_Trabajo.Point(pieza.first, pieza.second));
            p.sitio.push_back(v.Pic_Trabajo.Point(sitio.first, sitio.second));
            p.ambos.push_back(v.Pic_Trabajo.Point(ambos.first, ambos.second));
            p.fuera.push_back(v.Pic_Trabajo.Point(600, 20));
        });
        Pulsa(8);
        v.Pic_Trabajo.onChanged = cambiosAntes;
        return p;
    }
};

TEST_F(Tutor, LaPiezaYSuSitioParpadeanCuatroVecesYLoQueSeSolapaNo) {
    Arranca();
    // The top piece lies half a piece right and a third down from its place, over it.
    const int16_t n = G.Orden(1);
    Pieza& p = G.Piezas(n);
    const int w = G.AnchoPieza, h = G.AltoPieza;
    Coloca(n, p.XOrigen + w / 2, p.YOrigen + h / 3);
    Redibuja();
    const Picture tablero = v.Pic_Trabajo.Image(), fondo = v.Pic_Imagen.Image();
    // Corners included: the far corner of the piece's rectangle blinks too.
    const std::pair<int, int> enLaPieza{p.X + w, p.Y + h}, enSuSitio{p.XOrigen + 2, p.YOrigen + 2},
        enAmbos{p.X + 2, p.Y + 2};
    const Color colores[] = {v.Pic_Trabajo.Point(enLaPieza.first, enLaPieza.second),
                             v.Pic_Trabajo.Point(enSuSitio.first, enSuSitio.second),
                             v.Pic_Trabajo.Point(enAmbos.first, enAmbos.second), v.Pic_Trabajo.Point(600, 20)};

    const Parpadeo r = Vigila(enLaPieza, enSuSitio, enAmbos);
    EXPECT_EQ(r.cambios, 16);
    ASSERT_EQ(r.pieza.size(), 8u);
    for (size_t pasada = 0; pasada < 8; ++pasada) {
        const bool invertido = pasada % 2 == 0;
        auto inverso = [](Color c) { return ~c & 0xFFFFFF; };
        EXPECT_EQ(r.pieza[pasada], invertido ? inverso(colores[0]) : colores[0]) << "pass " << pasada + 1;
        EXPECT_EQ(r.sitio[pasada], invertido ? inverso(colores[1]) : colores[1]) << "pass " << pasada + 1;
        EXPECT_EQ(r.ambos[pasada], colores[2]) << "the overlap, pass " << pasada + 1;
        EXPECT_EQ(r.fuera[pasada], colores[3]) << "outside both, pass " << pasada + 1;
    }
    EXPECT_EQ(v.Pic_Trabajo.Image().pixels, tablero.pixels) << "every pixel back as it was";
    EXPECT_EQ(v.Pic_Imagen.Image().pixels, fondo.pixels) << "the back buffer untouched";
    EXPECT_EQ(v.Pic_Trabajo.DrawMode, DRAWMODE_COPY);
    EXPECT_EQ(G.BotonPulsado(8), FALSO);
    EXPECT_EQ(Aspecto(8).pixels, Esperado(8, false).pixels);
}

TEST_F(Tutor, ConLaPiezaDeArribaEnSuSitioNadaParpadea) {
    Arranca();
    Dispersa(9);  // every piece in place
    const Parpadeo r = Vigila({10, 10}, {10, 10}, {10, 10});
    EXPECT_EQ(r.cambios, 0);
    EXPECT_EQ(G.BotonPulsado(8), FALSO);
    EXPECT_EQ(Aspecto(8).pixels, Esperado(8, false).pixels);
}

// ---- Every aid, however it ends

class FinDeAyuda : public AyudasTest, public ::testing::WithParamInterface<int> {};

TEST_P(FinDeAyuda, TerminaConSuBotonArribaYElPunteroDeSiempre) {
    const int i = GetParam();
    Arranca(Puzzle{320, 240, 3, 2});
    Dispersa(4);
    Pulsa(i);
    if (i == 6) Pulsa(6);  // the view ends with a second press
    EXPECT_EQ(G.BotonPulsado(i), FALSO);
    EXPECT_EQ(Aspecto(i).pixels, Esperado(i, false).pixels);
    EXPECT_EQ(Screen.MousePointer(), POINTER_DEFAULT);
    EXPECT_NE(v.Pic_Trabajo.MousePointer(), POINTER_HOURGLASS);
    EXPECT_EQ(G.Arrastrando, FALSO);
    EXPECT_EQ(G.MostrandoColocadas, FALSO);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(G.Resolviendo, FALSO);
    if (i != 9) TableroEntero("after the aid");
}

INSTANTIATE_TEST_SUITE_P(Ayudas, FinDeAyuda, ::testing::Values(3, 5, 6, 7, 8, 9),
                         [](const ::testing::TestParamInfo<int>& i) { return "Comando" + std::to_string(i.param); });

// ---- A new board colour from the settings dialog

// The game goes on: every piece keeps its place and the time runs on; the board takes the
// colour, and across index 2 and 3 the outlines change from black to white or back, as a cut in
// that colour draws them. The solved picture shows as it did.
TEST_F(AyudasTest, UnColorNuevoConservaLaPartida) {
    struct Caso {
        int16_t tipo, antes, despues;
        bool colores, resuelto;
    };
    for (const Caso c : {Caso{0, 3, 1, false, false}, Caso{1, 1, 4, false, false}, Caso{3, 3, 5, false, false},
                         Caso{1, 0, 2, false, false}, Caso{0, 4, 0, true, false},
                         Caso{2, 3, 1, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.tipo << ", colour " << c.antes << " to " << c.despues);
        Arranca(Puzzle{320, 240, 4, c.tipo, 50, c.despues});
        const Picture contornos = v.Pic_Bitmap.Image(), figuras = v.Pic_Mascara.Image();

        Arranca(Puzzle{320, 240, 4, c.tipo, 50, c.antes});
        Dispersa(3);
        if (c.colores) Pulsa(6);
        if (c.resuelto) RestauraBitmap();
        G.Segundos = 55;
        G.PartidaValida = VERDADERO;
        const partida::Tablero antes = partida::TableroActual();
        InterceptaAbrirFic = [&] { G.ColorFondo = c.despues; };  // what accept leaves: CambioPuzzle false
        G.CambioPuzzle = FALSO;
        Pulsa(2);
        InterceptaAbrirFic = [] {};
        tktest::ProcessEvents();

        EXPECT_EQ(partida::TableroActual(), antes);
        EXPECT_EQ(G.Segundos, 55);
        EXPECT_EQ(G.PartidaValida, VERDADERO);
        EXPECT_EQ(G.ColorLinea, c.despues <= 2 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        EXPECT_EQ(Diferencia(v.Pic_Bitmap.Image(), contornos), "") << "the outlines";
        EXPECT_EQ(Diferencia(v.Pic_Mascara.Image(), figuras), "") << "the figures";
        EXPECT_EQ(v.Pic_Imagen.Point(v.Pic_Imagen.Width() - 1, v.Pic_Imagen.Height() - 1), G.ColoresFondo(c.despues));
        if (c.resuelto) {
            EXPECT_EQ(Distintos(v.Pic_Imagen, v.Pic_Origin, {0, 0, G.AnchoImagen, G.AltoImagen}), 0) << "the clean picture";
            EXPECT_EQ(Diferencia(v.Pic_Trabajo.Image(), v.Pic_Imagen.Image()), "");
        } else {
            EXPECT_EQ(G.MostrandoColocadas, FALSO) << "command 2 ends command 6's view";
            TableroEntero("in the new colour");
        }
    }
}

}  // namespace
}  // namespace prueba
