// The sliders of the settings dialog: steps of 5 while an arrow is held, their bounds, the zoom
// that stops at the limits of the working image, and the attraction test's glide.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "imaging/carga.h"
#include "platform/toolkit/pictures.h"
#include "tests/settings/dialogo_prueba.h"

namespace {

constexpr double X_FLECHA = 126, Y_ARRIBA = 32, Y_ABAJO = 47;  // the middle of each arrow

class Deslizadores : public DialogoPrueba {
protected:
    // Presses (x, y) of a slider and holds the button until `hasta` holds, checked on every pass
    // of the event loop that the held arrow runs; then releases it there. A press that ends by
    // itself (a message stopped it) is released after it.
    void Mantiene(PictureBox& s, double x, double y, std::function<bool()> hasta) {
        struct Estado {
            bool soltado = false;
            int vueltas = 0;
        };
        auto estado = std::make_shared<Estado>();
        auto mira = std::make_shared<std::function<void()>>();
        *mira = [estado, mira, &s, x, y, hasta] {
            if (estado->soltado) return;
            if (hasta() || ++estado->vueltas > 100000) {  // a generous limit, so that a fault fails
                estado->soltado = true;
                tktest::Release(s, x, y);
            } else {
                tktest::After(0, *mira);
            }
        };
        tktest::After(0, *mira);
        tktest::Press(s, x, y);
        EXPECT_LE(estado->vueltas, 100000) << "the arrow never got there";
        if (!estado->soltado) {
            estado->soltado = true;
            tktest::Release(s, x, y);
        }
        *mira = nullptr;
    }
    // One step: the release waits in the queue and reaches the slider at the first pass of its
    // loop, so that the step under way is the only one.
    void UnPaso(PictureBox& s, double y) {
        tktest::After(0, [&s, y] { tktest::Release(s, X_FLECHA, y); });
        tktest::Press(s, X_FLECHA, y);
    }
};

struct Paso {
    const char* deslizador;
    int16_t desde;
    bool arriba;
    int16_t hasta;
};

void PrintTo(const Paso& p, std::ostream* os) { *os << p.deslizador << " " << p.desde << (p.arriba ? " up" : " down"); }

class PasoDeDeslizador : public Deslizadores, public ::testing::WithParamInterface<Paso> {};

TEST_P(PasoDeDeslizador, UnPasoDeCincoEnCinco) {
    const Paso p = GetParam();
    const bool factor = std::string(p.deslizador) == "factor";
    int16_t& valor = factor ? G.FactorPegado : G.Velocidad;
    AbrirFic& d = Abre();
    valor = p.desde;
    PictureBox& s = factor ? d.Pic_FactorPegado : d.Pic_Velocidad;
    const int16_t velocidad = G.Velocidad;
    UnPaso(s, p.arriba ? Y_ARRIBA : Y_ABAJO);
    EXPECT_EQ(valor, p.hasta);
    EXPECT_EQ(Cuenta(2), 1);
    EXPECT_EQ(d.FlechasFactor.PulsadaArriba, FALSO);
    EXPECT_EQ(d.FlechasFactor.PulsadaAbajo, FALSO);
    if (factor) {
        EXPECT_EQ(G.Velocidad, velocidad);
    }
}

INSTANTIATE_TEST_SUITE_P(Pasos, PasoDeDeslizador,
                         ::testing::Values(Paso{"factor", 37, true, 40}, Paso{"factor", 37, false, 30},
                                           Paso{"factor", 98, true, 100}, Paso{"factor", 3, false, 0},
                                           Paso{"velocidad", 100, false, 95}, Paso{"velocidad", 97, false, 90}));

// Held at its bound the arrow idles until it is released: one step from 95, then nothing.
TEST_F(Deslizadores, VelocidadSostenidaEnElTope) {
    AbrirFic& d = Abre();
    G.Velocidad = 95;
    int tras = 0;
    Mantiene(d.Pic_Velocidad, X_FLECHA, Y_ARRIBA, [&] { return G.Velocidad == 100 && ++tras > 50; });
    EXPECT_EQ(G.Velocidad, 100);
    EXPECT_EQ(Cuenta(2), 1);
    // The value in its box, the arrow back to its normal image.
    EXPECT_EQ(d.FlechasVelocidad.PulsadaArriba, FALSO);
    EXPECT_EQ(d.Pic_Velocidad.Point(X_FLECHA, Y_ARRIBA), d.Pic_BmpVario.Point(158 + 12, 1 + 7));
}

// The press counts on the arrow itself: not on the surface's grey beside it, nor elsewhere.
TEST_F(Deslizadores, SoloLaFlechaPulsa) {
    AbrirFic& d = Abre();
    G.FactorPegado = 50;
    for (auto [x, y] : {std::pair{138.0, 30.0}, {126.0, 39.0}, {60.0, 40.0}, {10.0, 150.0}}) {
        tktest::Press(d.Pic_FactorPegado, x, y);
        tktest::Release(d.Pic_FactorPegado, x, y);
        EXPECT_EQ(G.FactorPegado, 50) << x << ", " << y;
    }
    EXPECT_EQ(Cuenta(2), 0);
    // The hand over the arrow column only.
    tktest::MoveTo(d.Pic_FactorPegado, 126, 45);
    EXPECT_EQ(d.Pic_FactorPegado.MousePointer(), POINTER_CUSTOM);
    tktest::MoveTo(d.Pic_FactorPegado, 60, 45);
    EXPECT_EQ(d.Pic_FactorPegado.MousePointer(), POINTER_DEFAULT);
}

// Zoom on a 640 x 480 picture: up to 160 (165 would be 1056 wide), down to 50 (45 is 288 wide).
// A held arrow at a limit shows the message once and lets go.
TEST_F(Deslizadores, ZoomSeDetieneEnLosLimites) {
    Imagen("foto.bmp", 640, 480);
    AbrirFic& d = Abre();
    ASSERT_EQ(G.Zoom, 100);
    Mantiene(d.Pic_Zoom, X_FLECHA, Y_ARRIBA, [] { return false; });
    EXPECT_EQ(G.Zoom, 160);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Imagen fuera de límites");
    EXPECT_EQ(mensajes[0].lineas, 6);
    EXPECT_EQ(mensajes[0].texto,
              "Si se aplica este zoom a la imagen que ha seleccionado\r\nse superan los límites permitidos:\r\n\r\n"
              "               Entre 320 y 1.024 pixels de anchura\r\n"
              "               Entre 240 y 768 pixels de altura\r\n");
    EXPECT_EQ(Cuenta(9), 1);
    EXPECT_EQ(Cuenta(2), 13);  // 105 ... 165
    EXPECT_EQ(ventana.Pic_Origin.Width(), 1024);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 768);
    EXPECT_EQ(d.Lis_NroPiezas.List(0), " 8 x  8 ->  64") << "the list follows the new size";

    mensajes.clear();
    Mantiene(d.Pic_Zoom, X_FLECHA, Y_ABAJO, [] { return false; });
    EXPECT_EQ(G.Zoom, 50);
    EXPECT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 320);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 240);
    EXPECT_EQ(d.Lis_NroPiezas.List(d.Lis_NroPiezas.ListCount() - 1), "10 x 10 -> 100");
}

// On a 1920 x 1080 screen the zoom stops at that screen's limits, and says so.
TEST_F(Deslizadores, ZoomSeDetieneEnLosLimitesDeUnaPantallaGrande) {
    FijaLimitesImagen(1920, 1080);
    Imagen("foto.bmp", 1600, 1000);
    AbrirFic& d = Abre();
    ASSERT_EQ(G.Zoom, 100);
    Mantiene(d.Pic_Zoom, X_FLECHA, Y_ARRIBA, [] { return false; });
    EXPECT_EQ(G.Zoom, 105);  // 110 would be 1100 high
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto,
              "Si se aplica este zoom a la imagen que ha seleccionado\r\nse superan los límites permitidos:\r\n\r\n"
              "               Entre 320 y 1.842 pixels de anchura\r\n"
              "               Entre 240 y 1.064 pixels de altura\r\n");
    EXPECT_EQ(ventana.Pic_Origin.Width(), 1680);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 1050);
}

// A press anywhere in the zoom slider builds the working image again and refills the list.
TEST_F(Deslizadores, PulsarEnElZoomReconstruyeLaImagen) {
    Imagen("foto.bmp", 640, 480);
    AbrirFic& d = Abre();
    ventana.Pic_Origin.Resize(320, 240);
    d.Lis_NroPiezas.Clear();
    tktest::Click(d.Pic_Zoom, 20, 50);
    EXPECT_EQ(G.Zoom, 100);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 640);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 480);
    EXPECT_EQ(d.Lis_NroPiezas.ListCount(), 16);
    EXPECT_EQ(G.AnchoPieza, 640 / G.PiezasLado);
}

// A zoom changed after the chosen file has gone stretches the picture read when it was chosen:
// the same pixels as the file gave.
TEST_F(Deslizadores, ZoomConElFicheroBorradoEstiraLaImagenLeida) {
    Imagen("foto.bmp", 640, 480);
    StretchedCopy esperada{608, 456, {}};
    int w = 0, h = 0;
    ASSERT_EQ(LoadPictureStretched(carpeta / "foto.bmp", false, {&esperada}, w, h), 0);
    AbrirFic& d = Abre();
    ASSERT_EQ(G.Zoom, 100);
    std::filesystem::remove(carpeta / "foto.bmp");
    UnPaso(d.Pic_Zoom, Y_ABAJO);
    ASSERT_EQ(G.Zoom, 95);
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, esperada.picture->pixels);
}

// While the chosen picture is refused the zoom has nothing to work on.
TEST_F(Deslizadores, ZoomQuietoConLaImagenRechazada) {
    Imagen("diminuta.bmp", 10, 10);
    AbrirFic& d = Abre();
    ASSERT_EQ(G.ImagenCorrecta, FALSO);
    const int16_t zoom = G.Zoom;
    mensajes.clear();
    tktest::Press(d.Pic_Zoom, X_FLECHA, Y_ARRIBA);
    tktest::Release(d.Pic_Zoom, X_FLECHA, Y_ARRIBA);
    EXPECT_EQ(G.Zoom, zoom);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(ventana.Pic_Origin.Width(), 320);
}

struct Prueba {
    int16_t factor;
    int deslizamiento;  // pixels the piece glides before it blinks
};

void PrintTo(const Prueba& p, std::ostream* os) { *os << "factor " << p.factor; }

class PruebaDeAtraccion : public DialogoPrueba, public ::testing::WithParamInterface<Prueba> {};

// The piece glides 15 + n pixels towards the empty place, blinks five times there and jumps in.
TEST_P(PruebaDeAtraccion, DeslizaParpadeaYEncaja) {
    const Prueba p = GetParam();
    AbrirFic& d = Abre();
    G.FactorPegado = p.factor;
    std::vector<std::pair<int, int>> recorrido;
    std::vector<std::pair<int, int>> parpadeos;
    d.SiguePrueba = [&](int x, int y, bool visible) {
        if (visible && parpadeos.empty())
            recorrido.push_back({x, y});
        else if (!visible)
            parpadeos.push_back({x, y});
    };
    tktest::Click(d.Bot_Prueba, 10, 10);
    d.SiguePrueba = nullptr;
    ASSERT_EQ(recorrido.size(), 1u + 15 + p.deslizamiento);
    EXPECT_EQ(recorrido.front(), std::make_pair(56, 45));
    for (size_t i = 1; i < recorrido.size(); ++i)
        EXPECT_EQ(recorrido[i], std::make_pair(56 + int(i), 45 - int(i))) << "a diagonal step a move";
    ASSERT_EQ(parpadeos.size(), 5u);
    for (const auto& b : parpadeos) EXPECT_EQ(b, std::make_pair(71 + p.deslizamiento, 30 - p.deslizamiento));
    EXPECT_EQ(d.Pic_PruebaPeq.Left(), 97);
    EXPECT_EQ(d.Pic_PruebaPeq.Top(), 4);
    EXPECT_TRUE(d.Pic_PruebaPeq.Visible());
}

INSTANTIATE_TEST_SUITE_P(Factores, PruebaDeAtraccion,
                         ::testing::Values(Prueba{0, 26}, Prueba{50, 13}, Prueba{100, 0}, Prueba{35, 16}));

// The test board: 4 x 3 orange cells framed in black, the empty place grey.
TEST_F(DialogoPrueba, TableroDePrueba) {
    AbrirFic& d = Abre();
    EXPECT_EQ(d.Pic_Prueba.Point(20, 20), RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(d.Pic_Prueba.Point(110, 20), RGB(0xC0, 0xC0, 0xC0));
    for (int x : {4, 35, 66, 97, 128}) EXPECT_EQ(d.Pic_Prueba.Point(x, 70), RGB(0, 0, 0)) << x;
    for (int y : {4, 30, 56, 82}) EXPECT_EQ(d.Pic_Prueba.Point(20, y), RGB(0, 0, 0)) << y;
    EXPECT_EQ(d.Pic_PruebaPeq.Left(), 97);
    EXPECT_EQ(d.Pic_PruebaPeq.Top(), 4);
}

}  // namespace
