// The sort and the automatic solve: the glide, the sort's slots and their bound on the board,
// the order the pieces are visited in, stopping after the current piece, and what the board does
// while they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ayudas_prueba.h"
#include "commands/casillas.h"
#include "core/geometria.h"
#include "persistence/historico.h"
#include "platform/system/numeric.h"
#include "tests/support/inspeccion.h"

namespace prueba {
namespace {

using Punto = std::pair<int, int>;

std::vector<int16_t> OrdenActual() { return partida::TableroActual().orden; }
Punto Sitio(int16_t n) { return {G.Piezas(n).X, G.Piezas(n).Y}; }

// ---- The glide

struct CasoPaso {
    Punto desde, hasta;
    std::vector<Punto> pasos;  // where the piece is after each step
};

class Deslizamiento : public AyudasTest, public ::testing::WithParamInterface<CasoPaso> {};

// 14 pixels a step on each axis not yet level with the point: diagonally first, then straight,
// the last step stopping on the point.
TEST_P(Deslizamiento, CatorcePixelesPorPasoHastaElPunto) {
    const CasoPaso c = GetParam();
    Arranca();
    const int16_t n = G.Orden(1);
    Coloca(n, c.desde.first, c.desde.second);
    Redibuja();
    const int16_t tx = static_cast<int16_t>(c.hasta.first), ty = static_cast<int16_t>(c.hasta.second);
    int dx = Sgn(c.desde.first - tx) * 14, dy = Sgn(c.desde.second - ty) * 14;
    LevantaPieza(G.Piezas(n).X, G.Piezas(n).Y);
    std::vector<Punto> pasos;
    while (Sitio(n) != c.hasta && pasos.size() < 50) {
        PasoHacia(tx, ty, dx, dy);
        pasos.push_back(Sitio(n));
    }
    G.Arrastrando = FALSO;
    EXPECT_EQ(pasos, c.pasos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Deslizamiento,
    ::testing::Values(CasoPaso{{100, 100}, {150, 128}, {{114, 114}, {128, 128}, {142, 128}, {150, 128}}},
                      CasoPaso{{300, 200}, {272, 160}, {{286, 186}, {272, 172}, {272, 160}}},
                      CasoPaso{{200, 50}, {172, 50}, {{186, 50}, {172, 50}}},  // level on one axis: straight
                      CasoPaso{{60, 90}, {60, 70}, {{60, 76}, {60, 70}}},
                      CasoPaso{{60, 70}, {60, 70}, {}}));

// ---- The slots

struct CasoCasillas {
    int anchoTablero, altoTablero, anchoBarra, anchoCelda, altoCelda, sueltas;
    int sx, sy;
    const char* que;
};

class Paso : public ::testing::TestWithParam<CasoCasillas> {};

TEST_P(Paso, SaleDelTableroYDeLaCeldaSinPasarDeUnaCeldaYMedia) {
    const CasoCasillas c = GetParam();
    const Casillas s(c.anchoTablero, c.altoTablero, c.anchoBarra, c.anchoCelda, c.altoCelda, c.sueltas);
    EXPECT_EQ(s.SX, c.sx) << c.que;
    EXPECT_EQ(s.SY, c.sy) << c.que;
    EXPECT_LE(s.Factor, 1.1f);
    // The first slot: the command bar's width and a cell in from the right, at the top.
    EXPECT_EQ(s.TX, c.anchoTablero - c.anchoBarra - c.anchoCelda);
    EXPECT_EQ(s.TY, 0);
    EXPECT_EQ(s.LimiteY, c.altoTablero - c.altoCelda);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Paso,
    ::testing::Values(
        // 400 loose pieces: 21 columns across the board less the bar, 0.6 cells apart.
        CasoCasillas{624, 464, 120, 40, 30, 400, 24, 18, "from the width"},
        // Cells more than three times as wide as high take the pitch from the board's height.
        CasoCasillas{1008, 752, 62, 130, 40, 400, 116, 35, "very wide cells"},
        CasoCasillas{1008, 752, 62, 120, 40, 400, 45, 15, "three times as wide: still from the width"},
        CasoCasillas{1008, 752, 62, 40, 30, 9, 44, 33, "at most 1.1 cells"}));

// Nested L shapes from the lower right: down the column, left along its last row, the next
// column one pitch left and one pitch above that row; and when the next column would start left
// of the board, the first slot again.
TEST(Casillas, EnEsesAnidadasYDeNuevoDesdeLaPrimeraAlLlegarAlBorde) {
    Casillas s(600, 400, 62, 100, 100, 9);
    ASSERT_EQ(s.SX, 110);
    std::vector<Punto> casillas;
    for (int i = 0; i < 15; ++i, s.Avanza()) casillas.emplace_back(s.TX, s.TY);
    const std::vector<Punto> esperado = {{438, 0},   {438, 110}, {438, 220}, {328, 220}, {218, 220},
                                         {108, 220}, {328, 0},   {328, 110}, {218, 110}, {108, 110},
                                         {218, 0},   {108, 0},   {108, 0},   {438, 0},   {438, 110}};
    EXPECT_EQ(casillas, esperado);
}

// What a cut of a working image of ancho x alto gives the sort, on a screen of that size.
struct Corte {
    int anchoPieza, altoPieza, anchoCelda, altoCelda, piezas, anchoTablero, altoTablero;
};

Corte CorteDe(int ancho, int alto, int lado, int tipo, int anchoPantalla, int altoPantalla) {
    Corte c{};
    c.anchoPieza = ancho / lado;
    c.altoPieza = alto / lado;
    const int mx = tipo == 1 ? RoundEven(c.altoPieza * 0.205) : 0;  // the knobs' room
    const int my = tipo == 1 ? RoundEven(c.anchoPieza * 0.205) : 0;
    c.anchoCelda = c.anchoPieza + 2 * mx;
    c.altoCelda = c.altoPieza + 2 * my;
    c.piezas = lado * lado * (tipo > 1 ? 2 : 1);
    c.anchoTablero = std::max(ancho + 200, anchoPantalla - GROSOR_BARRA);
    c.altoTablero = std::max(alto + 200, altoPantalla - GROSOR_BARRA);
    return c;
}

// The cut that the sweep below computes is the game's.
TEST_F(AyudasTest, ElCorteDelBarridoEsElDelJuego) {
    struct Caso {
        int ancho, alto;
        int16_t lado, tipo;
    };
    for (const Caso c : {Caso{320, 240, 3, 1}, Caso{1024, 768, 20, 1}, Caso{331, 517, 7, 1}, Caso{700, 300, 5, 4},
                         Caso{500, 260, 10, 0}}) {
        Monta(Puzzle{c.ancho, c.alto, c.lado, c.tipo});
        const Corte k = CorteDe(c.ancho, c.alto, c.lado, c.tipo, 640, 480);
        const std::string que = std::to_string(c.ancho) + "x" + std::to_string(c.alto);
        EXPECT_EQ(k.anchoPieza, G.AnchoPieza) << que;
        EXPECT_EQ(k.altoPieza, G.AltoPieza) << que;
        EXPECT_EQ(k.anchoCelda, G.AnchoCelda) << que;
        EXPECT_EQ(k.altoCelda, G.AltoCelda) << que;
        EXPECT_EQ(k.piezas, G.NroPiezas) << que;
        EXPECT_EQ(k.anchoTablero, v.Pic_Trabajo.Width()) << que;
        EXPECT_EQ(k.altoTablero, v.Pic_Trabajo.Height()) << que;
    }
}

// Over the picture sizes of the mask sweep, every count and shape the settings offer, on a small
// and a large screen, with a bar of one or two columns and every piece loose: each piece's
// rectangle lies on the board, where it can be picked up.
TEST(Casillas, CadaPiezaOrdenadaQuedaEnElTablero) {
    struct Pantalla {
        int ancho, alto;
    };
    long disposiciones = 0, vueltas = 0;
    for (const Pantalla p : {Pantalla{640, 480}, Pantalla{1024, 768}}) {
        for (const int barra : {62, 120}) {
            for (const auto& [ancho, alto] : TamanosDelBarrido()) {
                for (int lado = 3; lado <= 20; ++lado) {
                    if (!LadoAdmitido(lado, ancho, alto)) continue;
                    for (int tipo = 0; tipo <= 5; ++tipo) {
                        if (!FormaAdmitida(tipo, ancho, alto)) continue;
                        const Corte c = CorteDe(ancho, alto, lado, tipo, p.ancho, p.alto);
                        Casillas s(c.anchoTablero, c.altoTablero, barra, c.anchoCelda, c.altoCelda, c.piezas);
                        const Punto primera{s.TX, s.TY};
                        ++disposiciones;
                        for (int i = 1; i <= c.piezas; ++i, s.Avanza()) {
                            if (i > 1 && Punto{s.TX, s.TY} == primera) ++vueltas;
                            if (s.TX >= 0 && s.TY >= 0 && s.TX + c.anchoPieza <= c.anchoTablero &&
                                s.TY + c.altoPieza <= c.altoTablero) {
                                continue;
                            }
                            ADD_FAILURE() << "piece " << i << " of " << c.piezas << " at (" << s.TX << ", " << s.TY
                                          << "): picture " << ancho << "x" << alto << ", " << lado
                                          << " a side, shape " << tipo << ", screen " << p.ancho << "x"
                                          << p.alto << ", bar " << barra;
                            return;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(disposiciones, 100000);
    EXPECT_GT(vueltas, 1000) << "layouts that reach the board's left edge start again";
}

// ---- The sort

TEST_F(AyudasTest, OrdenarConTodasColocadasNoMueveNadaYGiraLaPila) {
    Arranca(Puzzle{320, 240, 3, 1});
    const partida::Tablero antes = partida::TableroActual();
    sonidos.clear();
    Pulsa(7);
    const partida::Tablero despues = partida::TableroActual();
    EXPECT_EQ(despues.piezas, antes.piezas);
    std::vector<int16_t> girado{antes.orden.back()};
    girado.insert(girado.end(), antes.orden.begin(), antes.orden.end() - 1);
    EXPECT_EQ(despues.orden, girado) << "the bottom piece on top, every other one place lower";
    EXPECT_EQ(sonidos, std::vector<int>{1}) << "only the button's click";
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(Aspecto(7).pixels, Esperado(7, false).pixels);
    TableroEntero("after the sort");
}

TEST_F(AyudasTest, UnaPiezaYaEnSuCasillaSeLevantaSuenaYSeQuedaAhi) {
    Arranca();
    v.Pic_Cronome.SetVisible(false);  // it would stand over the first slot
    const int16_t n = G.Orden(5);
    const Casillas s(v.Pic_Trabajo.Width(), v.Pic_Trabajo.Height(), v.Pic_BotonesSiempre.Width(), G.AnchoCelda,
                     G.AltoCelda, 1);
    Coloca(n, s.TX, s.TY);
    Redibuja();
    sonidos.clear();
    Pulsa(7);
    EXPECT_EQ(Sitio(n), (Punto{s.TX, s.TY}));
    EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), 10), 1);
    TableroEntero("after the sort");
}

// Every loose piece goes to the slots in the order it is visited, from the bottom of the stack
// up; on this board the layout runs out at piece 17, which goes to the first slot again.
TEST_F(AyudasTest, OrdenarLlevaCadaPiezaASuCasillaDentroDelTablero) {
    Arranca(Puzzle{320, 360, 3, 2});
    Dispersa();
    G.PartidaValida = VERDADERO;
    v.Pic_Cronome.SetVisible(false);  // nothing over the slots
    const std::vector<int16_t> antes = OrdenActual();
    Casillas s(v.Pic_Trabajo.Width(), v.Pic_Trabajo.Height(), v.Pic_BotonesSiempre.Width(), G.AnchoCelda,
               G.AltoCelda, G.NroPiezas);
    std::vector<Punto> casillas;
    for (int i = 0; i < G.NroPiezas; ++i, s.Avanza()) casillas.emplace_back(s.TX, s.TY);
    ASSERT_EQ(casillas[16], casillas[0]);
    sonidos.clear();

    Pulsa(7);
    for (int i = 0; i < G.NroPiezas; ++i) {
        const int16_t n = antes[static_cast<size_t>(G.NroPiezas - 1 - i)];
        EXPECT_EQ(Sitio(n), casillas[static_cast<size_t>(i)]) << "piece " << n << ", visited " << i + 1;
        const Pieza& p = G.Piezas(n);
        EXPECT_TRUE(p.X >= 0 && p.Y >= 0 && p.X + G.AnchoPieza <= v.Pic_Trabajo.Width() &&
                    p.Y + G.AltoPieza <= v.Pic_Trabajo.Height())
            << "piece " << n << " off the board";
    }
    std::vector<int16_t> girado{antes.back()};
    girado.insert(girado.end(), antes.begin(), antes.end() - 1);
    EXPECT_EQ(OrdenActual(), girado);
    EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), 10), G.NroPiezas);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(G.Arrastrando, FALSO);
    TableroEntero("after the sort");
}

// The slots under the chronometer at its default place and under the model are passed over:
// no sorted piece lies even partly under either.
TEST_F(AyudasTest, OrdenarNoDejaPiezasBajoElCronometroNiElModelo) {
    Arranca(Puzzle{400, 300, 6});  // the board is the visible area
    Dispersa();
    Pulsa(3);
    const PictureBox &c = v.Pic_Cronome, &m = v.Pic_Muestra;
    ASSERT_TRUE(c.Visible() && m.Visible());
    const RectI crono{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};  // the board is not scrolled
    const RectI modelo{m.Left(), m.Top(), m.Left() + m.Width(), m.Top() + m.Height()};
    const auto celda = [](int x, int y) { return RectI{x, y, x + G.AnchoCelda, y + G.AltoCelda}; };
    Casillas sinNada(v.Pic_Trabajo.Width(), v.Pic_Trabajo.Height(), v.Pic_BotonesSiempre.Width(), G.AnchoCelda,
                     G.AltoCelda, G.NroPiezas);
    ASSERT_FALSE(Intersection(celda(sinNada.TX, sinNada.TY), crono).empty()) << "the first slot lies under it";

    Pulsa(7);
    int ordenadas = 0, bajoElModelo = 0;
    for (int n = 1; n <= G.NroPiezas; ++n) {
        const Pieza& p = G.Piezas(n);
        if (EnSuSitio(p)) continue;
        ++ordenadas;
        EXPECT_TRUE(Intersection(celda(p.X, p.Y), crono).empty()) << "piece " << n << " under the chronometer";
        EXPECT_TRUE(Intersection(celda(p.X, p.Y), modelo).empty()) << "piece " << n << " under the model";
    }
    for (Casillas s = sinNada; ordenadas-- > 0; s.Avanza()) bajoElModelo += !Intersection(celda(s.TX, s.TY), modelo).empty();
    EXPECT_GT(bajoElModelo, 0) << "the model stood in the way of some slots";
}

// A second press while the sort runs (inside the sound of a piece reaching its slot, where
// input is served): the board has no piece lifted and refuses to lift one, shows the hourglass,
// and the sort stops once that piece is in.
TEST_F(AyudasTest, OrdenarSeParaTrasLaPiezaEnCursoYMientrasTantoElTableroNoCogePiezas) {
    Arranca(Puzzle{320, 240, 3, 1});
    Dispersa();
    const partida::Tablero antes = partida::TableroActual();
    int16_t enCurso = 0;
    AlSonar(10, [&] {
        enCurso = G.Orden(1);
        EXPECT_EQ(G.Arrastrando, FALSO);
        EXPECT_EQ(Diferencia(v.Pic_Imagen.Image(), Composicion()), "") << "the piece is in the composition";
        EXPECT_EQ(tktest::ShownPointer(v.Pic_Trabajo), POINTER_HOURGLASS);
        EXPECT_EQ(G.CursorTrabajo, 9);
        const int16_t otra = G.Orden(2);
        const Punto donde = Sitio(otra);
        int x = 0, y = 0;
        ASSERT_TRUE(PuntoDe(otra, x, y));
        tktest::Press(v.Pic_Trabajo, x, y);
        tktest::MoveTo(v.Pic_Trabajo, x + 30, y + 20);
        tktest::Release(v.Pic_Trabajo, x + 30, y + 20);
        EXPECT_EQ(Sitio(otra), donde) << "the board picks up nothing";
        EXPECT_EQ(tktest::ShownPointer(v.Pic_Trabajo), POINTER_HOURGLASS);
        Pulsa(7);
        EXPECT_EQ(G.BotonPulsado(7), FALSO);
    });
    Pulsa(7);
    ASSERT_NE(enCurso, 0);
    EXPECT_EQ(G.Orden(1), enCurso) << "the piece visited last on top";
    int movidas = 0;
    for (int16_t n = 1; n <= G.NroPiezas; ++n) movidas += Sitio(n) != Punto{antes.piezas[n - 1].X, antes.piezas[n - 1].Y};
    EXPECT_EQ(movidas, 1);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(Aspecto(7).pixels, Esperado(7, false).pixels);
    EXPECT_EQ(v.Pic_Trabajo.MousePointer(), POINTER_DEFAULT);
    EXPECT_EQ(G.CursorTrabajo, 9) << "the next move sets the board's pointer again";
    TableroEntero("after the sort");
}

// Input waiting when the sort starts is served once the first piece is in its slot, never while
// a piece glides; with the sounds off that is the pause between pieces.
TEST_F(AyudasTest, LaEntradaSeAtiendeEntrePiezasNuncaDuranteElDeslizamiento) {
    Arranca(Puzzle{320, 240, 3, 0});
    Dispersa();
    G.Sonido = 2;
    int16_t enCurso = 0;
    tktest::After(0, [&] {
        enCurso = G.Orden(1);
        EXPECT_EQ(G.Arrastrando, FALSO);
        EXPECT_EQ(Diferencia(v.Pic_Imagen.Image(), Composicion()), "");
        PulsaBoton(7);
    });
    PresionaBoton(7);
    G.Ordenando = VERDADERO;
    OrdenarPiezas();
    ASSERT_NE(enCurso, 0);
    EXPECT_EQ(G.Orden(1), enCurso);
    EXPECT_EQ(G.Ordenando, FALSO);
    TableroEntero("after the sort");
}

// Command 9 pressed during the sort stops the sort and solves the puzzle inside it.
TEST_F(AyudasTest, ResolverDuranteLaOrdenacionLaParaYResuelve) {
    Arranca(Puzzle{320, 240, 3, 1});
    Dispersa();
    AlSonar(10, [&] { Pulsa(9); });
    Pulsa(7);
    for (int16_t n = 1; n <= G.NroPiezas; ++n) EXPECT_TRUE(EnSuSitio(G.Piezas(n))) << n;
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(G.Resolviendo, FALSO);
    EXPECT_EQ(Aspecto(7).pixels, Esperado(7, false).pixels);
    EXPECT_EQ(Aspecto(9).pixels, Esperado(9, false).pixels);
    EXPECT_EQ(v.Pic_Trabajo.MousePointer(), POINTER_DEFAULT);
}

// Command 6 given during the sort stops it, and the view it turns on shows every piece in the
// colour of its state once the sort has ended.
TEST_F(AyudasTest, LasColocadasDuranteLaOrdenacionLaParanYSeVenEnSuColor) {
    Arranca(Puzzle{320, 240, 4, 1});
    Dispersa(5);
    AlSonar(10, [&] { Pulsa(6); });
    Pulsa(7);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(G.MostrandoColocadas, VERDADERO);
    int verdes = 0, rojas = 0;
    PiezasEnVerdeYRojo(verdes, rojas);
    EXPECT_GE(verdes, 1);
    EXPECT_GE(rojas, 1);
    Pulsa(6);
    TableroEntero("after the view");
}

// ---- The solve

class ResolverColocado : public AyudasTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(ResolverColocado, NadaSeMueveLaPartidaSigueValiendoLoQueValiaYSeVeLaImagen) {
    Arranca();
    G.PartidaValida = GetParam();
    const partida::Tablero antes = partida::TableroActual();
    sonidos.clear();
    Pulsa(9);
    EXPECT_EQ(partida::TableroActual(), antes);
    EXPECT_EQ(G.PartidaValida, GetParam());
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    for (const Punto& p : {Punto{0, 0}, Punto{G.AnchoPieza, G.AltoPieza / 2}, Punto{G.AnchoImagen - 1, G.AltoImagen - 1}}) {
        EXPECT_EQ(v.Pic_Imagen.Point(p.first, p.second), v.Pic_Origin.Point(p.first, p.second)) << "the clean image";
    }
    EXPECT_EQ(sonidos, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Casos, ResolverColocado, ::testing::Values(VERDADERO, FALSO),
                         [](const ::testing::TestParamInfo<int16_t>& i) { return i.param ? "Valida" : "NoValida"; });

class Resolver : public AyudasTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(Resolver, CadaPiezaSueltaVaASuSitioYSeVeLaImagenLimpia) {
    Arranca(Puzzle{320, 240, 4, GetParam()});
    Dispersa(3);
    const std::vector<int16_t> antes = OrdenActual();
    G.PartidaValida = VERDADERO;
    CronometroEnMarcha();
    sonidos.clear();
    Pulsa(9);
    for (int16_t n = 1; n <= G.NroPiezas; ++n) EXPECT_TRUE(EnSuSitio(G.Piezas(n))) << n;
    EXPECT_EQ(OrdenActual(), antes) << "the stacking order as it was";
    EXPECT_EQ(G.PiezasColocadas, G.NroPiezas);
    EXPECT_EQ(G.PartidaValida, FALSO);
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(G.CronometroActivo, VERDADERO) << "the chronometer keeps running";
    EXPECT_TRUE(mensajes.empty()) << "no message";
    EXPECT_EQ(G.NroRegistros, 0);
    EXPECT_EQ(carpeta.read(FICHERO_HISTORICO), "") << "nothing goes into the history";
    EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), 6), G.NroPiezas - 3);
    EXPECT_EQ(G.Resolviendo, FALSO);
    EXPECT_EQ(Aspecto(9).pixels, Esperado(9, false).pixels);
    EXPECT_EQ(v.Pic_Trabajo.MousePointer(), POINTER_DEFAULT);
    EXPECT_EQ(v.Pic_BotonDerecho(9).MousePointer(), POINTER_NODROP);
    tktest::ProcessEvents();
    for (const Punto& p : {Punto{5, 5}, Punto{G.AnchoPieza, G.AltoPieza}, Punto{G.AnchoImagen - 1, G.AltoImagen - 1}}) {
        EXPECT_EQ(v.Pic_Trabajo.Point(p.first, p.second), v.Pic_Origin.Point(p.first, p.second)) << "the clean image";
    }
}

INSTANTIATE_TEST_SUITE_P(Formas, Resolver, ::testing::Values(int16_t{0}, int16_t{1}, int16_t{3}),
                         [](const ::testing::TestParamInfo<int16_t>& i) { return "Forma" + std::to_string(i.param); });

TEST_F(AyudasTest, ResolverSeParaTrasLaPiezaEnCursoSinLaImagenLimpia) {
    Arranca(Puzzle{320, 240, 3, 1});
    Dispersa();
    const partida::Tablero antes = partida::TableroActual();
    int16_t enCurso = 0;
    AlSonar(6, [&] {
        enCurso = G.Orden(1);
        EXPECT_EQ(G.Arrastrando, FALSO);
        EXPECT_EQ(tktest::ShownPointer(v.Pic_Trabajo), POINTER_HOURGLASS);
        Pulsa(9);
    });
    Pulsa(9);
    ASSERT_NE(enCurso, 0);
    EXPECT_EQ(G.Orden(1), enCurso);
    for (int16_t n = 1; n <= G.NroPiezas; ++n) {
        if (n == enCurso) {
            EXPECT_TRUE(EnSuSitio(G.Piezas(n)));
        } else {
            EXPECT_EQ(Sitio(n), (Punto{antes.piezas[n - 1].X, antes.piezas[n - 1].Y})) << "piece " << n << " stays";
        }
    }
    EXPECT_EQ(G.ImagenRestaurada, FALSO);
    EXPECT_EQ(G.PartidaValida, FALSO);
    EXPECT_EQ(G.Resolviendo, FALSO);
    EXPECT_EQ(Aspecto(9).pixels, Esperado(9, false).pixels);
    TableroEntero("after the stopped solve");
}

}  // namespace
}  // namespace prueba
