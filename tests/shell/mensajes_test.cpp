// The message box on a 640 x 480 screen: its layout for the announced lines, its buttons and
// their pictures, and how clicks and keys answer it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/comun.h"
#include "platform/toolkit/testing.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

namespace {

// The strip of button pictures, painted so that every column tells its x: the box's buttons
// show which 48 x 48 block of the strip they were copied from.
Color ColorDeTira(int x, int y) { return RGB(x & 0xFF, (x >> 8) * 64 + y, 0x55); }

class CajaDeMensajes : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        for (int y = 0; y < ventana.Pic_BmpBoton.Height(); ++y)
            for (int x = 0; x < ventana.Pic_BmpBoton.Width(); ++x) ventana.Pic_BmpBoton.PSet(x, y, ColorDeTira(x, y));
    }

    // Shows the box and runs `mientras` inside its modal loop once it is on screen. A watchdog
    // closes a box that the test left open, so that a fault fails the test instead of hanging it.
    void Muestra(const std::string& titulo, const std::string& texto, int16_t lineas, int16_t botones,
                 std::function<void(mensajes&)> mientras) {
        static int vez = 0;
        const int esta = ++vez;
        bool visto = false;
        tktest::When([] { return tktest::IsModal(Mensajes()); }, [&] {
            tktest::WaitExposed(Mensajes());
            visto = true;
            mientras(Mensajes());
        });
        tktest::After(tktest::kWaitLimitMs, [esta] {
            if (esta == vez && Mensajes().Loaded()) {
                ADD_FAILURE() << "the message box was left open";
                Mensajes().Unload();
            }
        });
        MuestraMensaje(titulo, texto, lineas, botones);
        EXPECT_TRUE(visto);
        EXPECT_FALSE(Mensajes().Loaded());
        ++vez;  // this box is closed: its watchdog has nothing left to do
    }

    VentanaTeselora ventana;
};

struct Disposicion {
    int16_t lineas;
    int16_t botones;
    int alto;         // of the window
    int altoMensaje;  // of the message field
    int yBotones;     // of the yes and no buttons, or of the close button
};

class DisposicionMensaje : public CajaDeMensajes, public ::testing::WithParamInterface<Disposicion> {};

TEST_P(DisposicionMensaje, TamanosYBotonesSegunLasLineas) {
    const Disposicion d = GetParam();
    Muestra("Título", "Texto", d.lineas, d.botones, [&](mensajes& m) {
        const RectI r = tktest::ScreenRect(m);
        EXPECT_EQ(r.width(), 400);
        EXPECT_EQ(r.height(), d.alto);
        EXPECT_EQ(r.left, (640 - 400) / 2);  // centred
        EXPECT_EQ(r.top, (480 - d.alto) / 2);

        EXPECT_EQ(m.Tex_Titulo.Left(), 20);
        EXPECT_EQ(m.Tex_Titulo.Top(), 15);
        EXPECT_EQ(m.Tex_Titulo.Width(), 365);
        EXPECT_EQ(m.Tex_Titulo.Height(), 22);
        EXPECT_EQ(m.Tex_Mensaje.Left(), 20);
        EXPECT_EQ(m.Tex_Mensaje.Top(), 50);
        EXPECT_EQ(m.Tex_Mensaje.Width(), 365);
        EXPECT_EQ(m.Tex_Mensaje.Height(), d.altoMensaje);
        EXPECT_EQ(m.Tex_Titulo.Text(), "Título");
        EXPECT_EQ(m.Tex_Mensaje.Text(), "Texto");

        if (d.botones == 1) {
            EXPECT_TRUE(tktest::IsOnScreen(m.Pic_Salir));
            EXPECT_FALSE(tktest::IsOnScreen(m.Pic_Si));
            EXPECT_FALSE(tktest::IsOnScreen(m.Pic_No));
            EXPECT_EQ(m.Pic_Salir.Left(), 329);
            EXPECT_EQ(m.Pic_Salir.Top(), d.yBotones);
        } else {
            EXPECT_FALSE(tktest::IsOnScreen(m.Pic_Salir));
            EXPECT_TRUE(tktest::IsOnScreen(m.Pic_Si));
            EXPECT_TRUE(tktest::IsOnScreen(m.Pic_No));
            EXPECT_EQ(m.Pic_Si.Left(), 100);
            EXPECT_EQ(m.Pic_No.Left(), 250);
            EXPECT_EQ(m.Pic_Si.Top(), d.yBotones);
            EXPECT_EQ(m.Pic_No.Top(), d.yBotones);
        }
        for (PictureBox* b : {&m.Pic_Si, &m.Pic_No, &m.Pic_Salir}) {
            EXPECT_EQ(b->Width(), 56);
            EXPECT_EQ(b->Height(), 56);
        }
        EXPECT_TRUE(tktest::HasFocus(m.Pic_Focus));
        EXPECT_TRUE(tktest::IsModal(m));
        EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
        m.Unload();
    });
}

INSTANTIATE_TEST_SUITE_P(Lineas, DisposicionMensaje,
                         ::testing::Values(Disposicion{1, 2, 151, 19, 82}, Disposicion{1, 1, 151, 19, 84},
                                           Disposicion{6, 2, 231, 99, 162}, Disposicion{6, 1, 231, 99, 164},
                                           Disposicion{3, 1, 183, 51, 116}));

// The game's longest messages as the box lays them out. The lines of each are made to fit the
// field one by one: each shows on a line of its own, 16 pixels below the one before, none is
// lost below the field and nothing of a further line peeks out of it; the title takes one
// line. What each field shows is exactly its lines drawn one under the other in its font,
// from one pixel inside its corner.
struct TextoLargo {
    const char* titulo;
    std::vector<std::string> lineas;
    int16_t nroLineas;
    bool ajustado;  // a long line the field wraps: only the number of its lines is known
};
void PrintTo(const TextoLargo& t, std::ostream* os) { *os << t.titulo; }

class TextoQueCabe : public CajaDeMensajes, public ::testing::WithParamInterface<TextoLargo> {};

// The field shows `lineas` printed in `letra` and `color` on the box's grey, one every
// `paso` pixels, and nothing else.
void MuestraExactamente(Control& campo, const std::vector<std::string>& lineas, const Font& letra, Color color,
                        int paso) {
    const Picture visto = tktest::GrabControl(campo);
    ASSERT_FALSE(visto.empty());
    Surface esperado(visto.width, visto.height);
    esperado.SetBackColor(RGB(192, 192, 192));
    esperado.font = letra;
    esperado.ForeColor = color;
    for (size_t k = 0; k < lineas.size(); ++k) {
        esperado.CurrentX = 1;
        esperado.CurrentY = 1 + paso * static_cast<int>(k);
        esperado.Print(lineas[k]);
    }
    int distintos = 0;
    for (int y = 0; y < visto.height; ++y)
        for (int x = 0; x < visto.width; ++x)
            if (tktest::PixelOf(visto, x, y) != esperado.Point(x, y) && distintos++ == 0)
                ADD_FAILURE() << "first differing pixel at " << x << ", " << y;
    EXPECT_EQ(distintos, 0);
}

TEST_P(TextoQueCabe, CadaLineaEnSuRenglon) {
    const TextoLargo t = GetParam();
    std::string texto;
    for (const std::string& l : t.lineas) texto += (texto.empty() ? "" : "\r\n") + l;
    Muestra(t.titulo, texto, t.nroLineas, 1, [&](mensajes& m) {
        tktest::ProcessEvents();
        EXPECT_EQ(tktest::ShownLines(m.Tex_Titulo), std::vector<std::string>{t.titulo});
        MuestraExactamente(m.Tex_Titulo, {t.titulo}, Font{"MS Sans Serif", 12, true}, RGB(0, 0, 0x80), 20);

        const std::vector<std::string> renglones = tktest::ShownLines(m.Tex_Mensaje);
        if (t.ajustado)
            EXPECT_LE(renglones.size(), static_cast<size_t>(t.nroLineas)) << "a line is lost below the field";
        else
            EXPECT_EQ(renglones, t.lineas) << "a line wraps";
        MuestraExactamente(m.Tex_Mensaje, renglones, Font{"MS Sans Serif", 9.75, false}, 0, 16);
        m.Unload();
    });
}

INSTANTIATE_TEST_SUITE_P(
    MensajesDelJuego, TextoQueCabe,
    ::testing::Values(
        TextoLargo{"Imagen no válida",
                   {"El  tamaño  de  la  imagen  que  está  intentando  cargar",
                    "( 1280 x 1024 pixels ) no está dentro de los límites permitidos:", "",
                    "               Entre 320 y 1.024 pixels de anchura",
                    "               Entre 240 y 768 pixels de altura"},
                   6, false},
        TextoLargo{"Cargar Imagen",
                   {"No  se  encuentra  la  imagen  utilizada  en  la  última  sesión:", "",
                    "/home/jugadora/Imágenes/Vacaciones/playa.bmp", "",
                    "Cargue  desde  el  disco  una  imagen  que  sirva  de  fondo", "para  el  puzzle."},
                   6, false},
        TextoLargo{"Error leyendo fichero de datos iniciales",
                   {"No se encuentra el fichero de inicialización con los datos de la última sesión. Cargue desde el "
                    "disco una imagen que sirva de fondo para el puzzle."},
                   3, true},
        TextoLargo{"Seleccione una imagen",
                   {"En  esta  carpeta  no  hay  ninguna  imagen.", "",
                    "Busque  con  las  listas  de  unidades  y  carpetas  una",
                    "imagen  que  sirva  de  fondo  para  el  puzzle  y  selecciónela."},
                   4, false},
        TextoLargo{"SALIR DE TESELORA", {"¿Desea abandonar el programa?"}, 1, false}));

// The window's raised frame (2 pixels wide) and the sunken frames about the two text fields.
TEST_F(CajaDeMensajes, MarcosDeLaVentanaYDeLosCampos) {
    constexpr Color BLANCO = RGB(255, 255, 255), OSCURO = RGB(128, 128, 128), GRIS = RGB(192, 192, 192);
    Muestra("T", "M", 1, 1, [&](mensajes& m) {
        const int W = 400, H = 151;
        EXPECT_EQ(m.Point(200, 0), BLANCO);  // the top edge covers rows 0 and 1
        EXPECT_EQ(m.Point(200, 1), BLANCO);
        EXPECT_EQ(m.Point(0, 75), BLANCO);
        EXPECT_EQ(m.Point(W - 1, 75), OSCURO);  // right and bottom, dark
        EXPECT_EQ(m.Point(W - 2, 75), OSCURO);
        EXPECT_EQ(m.Point(200, H - 1), OSCURO);
        EXPECT_EQ(m.Point(200, H - 2), OSCURO);
        EXPECT_EQ(m.Point(200, 3), GRIS);
        // Title field at (20, 15), 365 x 22: dark from (14, 14) along the top and the left side,
        // light from (385, 37) along the right side and the bottom.
        EXPECT_EQ(m.Point(14, 14), OSCURO);
        EXPECT_EQ(m.Point(385, 14), OSCURO);
        EXPECT_EQ(m.Point(14, 37), OSCURO);
        EXPECT_EQ(m.Point(385, 37), BLANCO);
        EXPECT_EQ(m.Point(385, 15), BLANCO);
        EXPECT_EQ(m.Point(15, 37), BLANCO);
        // Message field at (20, 50), 365 x 19.
        EXPECT_EQ(m.Point(14, 49), OSCURO);
        EXPECT_EQ(m.Point(14, 69), OSCURO);
        EXPECT_EQ(m.Point(385, 69), BLANCO);
        EXPECT_EQ(m.Point(200, 69), BLANCO);
        m.Unload();
    });
}

// The buttons show the 48 x 48 pictures of the strip at y 1: exit x 491, cross x 540, tick x 589.
TEST_F(CajaDeMensajes, LosBotonesMuestranSusDibujosDeLaTira) {
    auto comprueba = [](PictureBox& boton, int xTira, const char* cual) {
        SCOPED_TRACE(cual);
        for (auto [x, y] : {std::pair{0, 0}, {3, 3}, {50, 50}, {27, 40}}) {
            const Color esperado = x >= 3 && x < 51 && y >= 3 && y < 51 ? ColorDeTira(xTira + x - 3, 1 + y - 3)
                                                                       : RGB(192, 192, 192);
            EXPECT_EQ(boton.Point(x, y), esperado) << x << ", " << y;
        }
        EXPECT_EQ(boton.Point(51, 51), RGB(192, 192, 192));
    };
    Muestra("T", "M", 1, 1, [&](mensajes& m) {
        comprueba(m.Pic_Salir, 491, "Pic_Salir");
        m.Unload();
    });
    Muestra("T", "M", 1, 2, [&](mensajes& m) {
        comprueba(m.Pic_No, 540, "Pic_No");
        comprueba(m.Pic_Si, 589, "Pic_Si");
        // What the screen shows of the tick is what was drawn.
        const Picture visto = tktest::GrabControl(m.Pic_Si);
        EXPECT_EQ(tktest::PixelOf(visto, 10, 10), ColorDeTira(589 + 7, 8));
        m.Unload();
    });
}

// Any key at all, one that types a character or one that types none, and how it answers a
// question: Esc no, as on today's desktops; every other key yes, Enter first.
struct Tecla {
    const char* nombre;
    int caracter;  // a character key, as the key press carries it
    int codigo;    // or, when caracter is 0, a key by its key code
    int16_t respuesta = VERDADERO;
};

void PrintTo(const Tecla& t, std::ostream* os) { *os << t.nombre; }

void Pulsa(mensajes& m, const Tecla& t) {
    if (t.caracter != 0)
        tktest::Key(m, t.caracter);
    else
        tktest::PressKey(m, t.codigo);
}

const Tecla Teclas[] = {
    {"Esc", 27, 0, FALSO},
    {"Intro", 13, 0},
    {"Retroceso", 8, 0},
    {"espacio", ' ', 0},
    {"n", 'n', 0},
    {"N", 'N', 0},
    {"0", '0', 0},
    {"Mayusculas", 0, KEY_SHIFT},
    {"Control", 0, KEY_CONTROL},
    {"flecha izquierda", 0, KEY_LEFT},
    {"flecha abajo", 0, KEY_DOWN},
    {"F5", 0, KEY_F1 + 4},
    {"Inicio", 0, KEY_HOME},
};

std::string NombreDeTecla(const ::testing::TestParamInfo<Tecla>& info) {
    std::string s = info.param.nombre;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// In a question Esc answers no and any other key yes, with the sound of a button.
class TeclaEnPregunta : public CajaDeMensajes, public ::testing::WithParamInterface<Tecla> {};

TEST_P(TeclaEnPregunta, ContestaComoSuBoton) {
    G.Sonido = 1;
    std::vector<int> sonidos;
    InterceptaSonidos = [&sonidos](int n) { sonidos.push_back(n); };
    for (int16_t antes : {VERDADERO, FALSO}) {
        G.RespuestaSi = antes;
        Muestra("SALIR DE TESELORA", "¿Desea abandonar el programa?", 1, 2, [&](mensajes& m) {
            EXPECT_EQ(G.RespuestaSi, FALSO);  // a question starts at no
            Pulsa(m, GetParam());
        });
        EXPECT_EQ(G.RespuestaSi, GetParam().respuesta);
    }
    InterceptaSonidos = nullptr;
    EXPECT_EQ(sonidos, (std::vector<int>{4, 4}));
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
}

INSTANTIATE_TEST_SUITE_P(Teclas, TeclaEnPregunta, ::testing::ValuesIn(Teclas), NombreDeTecla);

// Any key closes a message, and leaves the answer of the last question as it was.
class TeclaEnMensaje : public CajaDeMensajes, public ::testing::WithParamInterface<Tecla> {};

TEST_P(TeclaEnMensaje, LoCierra) {
    for (int16_t antes : {VERDADERO, FALSO}) {
        G.RespuestaSi = antes;
        Muestra("TESELORA", "Ha conseguido resolver el puzzle", 1, 1, [&](mensajes& m) { Pulsa(m, GetParam()); });
        EXPECT_EQ(G.RespuestaSi, antes);
    }
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
}

INSTANTIATE_TEST_SUITE_P(Teclas, TeclaEnMensaje, ::testing::ValuesIn(Teclas), NombreDeTecla);

TEST_F(CajaDeMensajes, LosBotonesDeUnaPreguntaContestan) {
    G.RespuestaSi = VERDADERO;
    Muestra("P", "¿Seguro?", 1, 2, [&](mensajes& m) { tktest::Click(m.Pic_No, 20, 20); });
    EXPECT_EQ(G.RespuestaSi, FALSO);
    Muestra("P", "¿Seguro?", 1, 2, [&](mensajes& m) { tktest::Click(m.Pic_Si, 20, 20); });
    EXPECT_EQ(G.RespuestaSi, VERDADERO);
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
}

// A message with one close button, closed by its button or by a key, leaves the answer of
// the last question as it was.
TEST_F(CajaDeMensajes, UnMensajeNoTocaLaRespuesta) {
    for (int16_t antes : {VERDADERO, FALSO}) {
        G.RespuestaSi = antes;
        Muestra("TESELORA", "Ha conseguido resolver el puzzle", 1, 1,
                [](mensajes& m) { tktest::Click(m.Pic_Salir, 20, 20); });
        EXPECT_EQ(G.RespuestaSi, antes);
        Muestra("TESELORA", "Ha conseguido resolver el puzzle", 1, 1, [](mensajes& m) { tktest::Key(m, 27); });
        EXPECT_EQ(G.RespuestaSi, antes);
        Muestra("TESELORA", "Ha conseguido resolver el puzzle", 1, 1, [](mensajes& m) { tktest::Key(m, 's'); });
        EXPECT_EQ(G.RespuestaSi, antes);
    }
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
}

// The field keeps the announced height: lines beyond it are not shown and nothing scrolls.
TEST_F(CajaDeMensajes, MasLineasQueLasAnunciadasMuestraSoloLasPrimeras) {
    Picture una, tres, tresEnUna;
    auto captura = [](Picture& destino) {
        return [&destino](mensajes& m) {
            tktest::ProcessEvents();
            destino = tktest::Grab(m);
            m.Unload();
        };
    };
    const std::string lineas = "Primera línea\r\nSegunda línea\r\nTercera línea";
    Muestra("T", "Primera línea", 1, 1, captura(una));
    Muestra("T", lineas, 1, 1, captura(tresEnUna));
    Muestra("T", lineas, 3, 1, captura(tres));
    ASSERT_FALSE(una.empty());
    EXPECT_EQ(tresEnUna.height, una.height);
    EXPECT_EQ(tresEnUna.pixels, una.pixels);
    // With room for them, the other lines do show: the comparison above can see them.
    ASSERT_EQ(tres.height, 151 + 2 * 16);
    bool difiere = false;
    for (int y = 50 + 19; y < 50 + 51 && !difiere; ++y)
        for (int x = 20; x < 385; ++x)
            if (tktest::PixelOf(tres, x, y) != RGB(192, 192, 192)) difiere = true;
    EXPECT_TRUE(difiere) << "the second and third lines show nothing";
}

TEST_F(CajaDeMensajes, LaManoIndiceSobreLosBotones) {
    Muestra("P", "¿Seguro?", 1, 2, [](mensajes& m) {
        EXPECT_EQ(m.Pic_Si.MousePointer(), POINTER_DEFAULT);
        tktest::MoveTo(m.Pic_Si, 20, 20);
        EXPECT_EQ(m.Pic_Si.MousePointer(), POINTER_CUSTOM);
        EXPECT_EQ(m.Pic_Si.CursorResource(), "ManoIndice");
        EXPECT_EQ(tktest::ShownPointer(m.Pic_Si), POINTER_CUSTOM);
        EXPECT_EQ(m.Pic_No.MousePointer(), POINTER_DEFAULT);
        m.Unload();
    });
    // The next box starts with the default pointers again.
    Muestra("P", "¿Seguro?", 1, 2, [](mensajes& m) {
        EXPECT_EQ(m.Pic_Si.MousePointer(), POINTER_DEFAULT);
        m.Unload();
    });
}

// A box opened while another is up replaces it, laid out for its own arguments.
TEST_F(CajaDeMensajes, UnMensajeDentroDeOtroSeCargaDeNuevo) {
    int alturaInterior = 0;
    Muestra("Primero", "Uno", 1, 2, [&](mensajes&) {
        Muestra("Segundo", "Dos", 6, 1, [&](mensajes& m) {
            alturaInterior = m.Height();
            EXPECT_EQ(m.Tex_Titulo.Text(), "Segundo");
            EXPECT_TRUE(tktest::IsOnScreen(m.Pic_Salir));
            EXPECT_FALSE(tktest::IsOnScreen(m.Pic_Si));
            m.Unload();
        });
    });
    EXPECT_EQ(alturaInterior, 231);
}

TEST_F(CajaDeMensajes, ElInterceptorRecibeLosMensajesSinVentana) {
    std::string visto;
    InterceptaMensajes = [&](const std::string& t, const std::string& x, int16_t n, int16_t b) {
        visto = t + "|" + x + "|" + std::to_string(n) + "|" + std::to_string(b);
        G.RespuestaSi = VERDADERO;
    };
    MuestraMensaje("SALIR DE TESELORA", "¿Desea abandonar el programa?", 1, 2);
    InterceptaMensajes = nullptr;
    EXPECT_EQ(visto, "SALIR DE TESELORA|¿Desea abandonar el programa?|1|2");
    EXPECT_EQ(G.RespuestaSi, VERDADERO);
    EXPECT_FALSE(Mensajes().Loaded());
}

}  // namespace
