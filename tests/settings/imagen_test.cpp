// The picture group of the settings dialog: the zoom each size of picture gets, the pictures
// it refuses and what it says, the preview and the shapes the aspect ratio allows, the lists,
// pictures that cannot be read, and the clipboard's picture.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "imaging/carga.h"
#include "imaging/piezas.h"
#include "persistence/sesion.h"
#include "settings/dialogo.h"
#include "platform/toolkit/clipboard.h"
#include "platform/toolkit/pictures.h"
#include "tests/settings/dialogo_prueba.h"
#include "tests/support/entorno.h"
#include "tests/support/fallo_escritura.h"
#include "tests/support/png.h"
#include "tests/support/tempfolder.h"

namespace {

// Only the 54 bytes of a 24-bit BMP's headers: the size of a picture too large to write out.
std::string BmpSoloCabecera(int w, int h) {
    std::string b = "BM";
    auto le = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const uint32_t datos = static_cast<uint32_t>((w * 3 + 3) / 4 * 4) * static_cast<uint32_t>(h);
    le(54 + datos, 4), le(0, 4), le(54, 4), le(40, 4), le(w, 4), le(h, 4), le(1, 2), le(24, 2), le(0, 4), le(datos, 4);
    le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
    return b;
}
void CabeceraBmp(const std::string& ruta, int w, int h) { std::ofstream(ruta, std::ios::binary) << BmpSoloCabecera(w, h); }

struct Tamano {
    int w, h;
    int zoom;            // after the choice; 0 when refused
    int ancho, alto;     // of the working image
    bool irregulares;    // the knobbed shape can be chosen
    bool estrellas;
    int anchoPantalla = 1024, altoPantalla = 768;  // the screen the limits are taken from
};

void PrintTo(const Tamano& t, std::ostream* os) {
    *os << t.w << " x " << t.h << " on " << t.anchoPantalla << " x " << t.altoPantalla;
}

class TamanoDeImagen : public DialogoPrueba, public ::testing::WithParamInterface<Tamano> {};

// A first start with one picture in the folder: the opening chooses it as a click would.
TEST_P(TamanoDeImagen, ZoomImagenDeTrabajoYMensaje) {
    const Tamano t = GetParam();
    FijaLimitesImagen(t.anchoPantalla, t.altoPantalla);
    if (t.w > 10000)
        CabeceraBmp(carpeta / "foto.bmp", t.w, t.h);
    else
        Imagen("foto.bmp", t.w, t.h);
    AbrirFic& d = Abre();
    ASSERT_EQ(d.File1.ListIndex(), 0);
    EXPECT_EQ(G.RutaImagen, carpeta / "foto.bmp");
    EXPECT_EQ(G.NombreImagen, "foto.bmp");
    EXPECT_EQ(G.CarpetaImagen, carpeta.path());
    EXPECT_EQ(d.Pic_TipPuz(1).Enabled(), t.irregulares);
    EXPECT_EQ(d.Pic_TipPuz(5).Enabled(), t.estrellas);
    EXPECT_EQ(G.TipoPieza, t.irregulares ? 1 : 0) << "knobbed pieces give way to rectangles";
    ASSERT_EQ(Cuenta(12), 1) << "the file was chosen as by a click";

    if (t.zoom == 0) {
        EXPECT_EQ(G.ImagenCorrecta, FALSO);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].titulo, "Imagen no válida");
        EXPECT_EQ(mensajes[0].lineas, 9);
        EXPECT_NE(mensajes[0].texto.find("( " + std::to_string(t.w) + " x " + std::to_string(t.h) + " pixels)"),
                  std::string::npos);
        EXPECT_EQ(Cuenta(9), 1);
        // The working image, the geometry and the list keep their state; the zoom shows 100 %.
        EXPECT_EQ(ventana.Pic_Origin.Width(), 320);
        EXPECT_EQ(ventana.Pic_Origin.Height(), 240);
        EXPECT_EQ(d.Lis_NroPiezas.ListIndex(), -1);
        return;
    }
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    EXPECT_EQ(G.Zoom, t.zoom);
    EXPECT_EQ(ventana.Pic_Origin.Width(), t.ancho);
    EXPECT_EQ(ventana.Pic_Origin.Height(), t.alto);
    EXPECT_EQ(Cuenta(9), 0);
    if (t.zoom == 100) {
        EXPECT_TRUE(mensajes.empty());
    } else {
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].titulo, "Imagen fuera de límites");
        EXPECT_EQ(mensajes[0].lineas, 8);
        EXPECT_NE(mensajes[0].texto.find("( " + std::to_string(t.w) + " x " + std::to_string(t.h) + " pixels )"),
                  std::string::npos);
    }
    // The working image is the file stretched to its zoom, nearest pixel.
    const Picture p = ImagenDePrueba(t.w, t.h);
    for (auto [x, y] : {std::pair{0, 0}, {t.ancho - 1, t.alto - 1}, {t.ancho / 2, t.alto / 3}}) {
        const int sx = static_cast<int>((x + 0.5) * t.w / t.ancho), sy = static_cast<int>((y + 0.5) * t.h / t.alto);
        EXPECT_EQ(ventana.Pic_Origin.Point(x, y), ColorFromPixel(p.pixels[static_cast<size_t>(sy) * t.w + sx]))
            << x << ", " << y;
    }
    EXPECT_GE(d.Lis_NroPiezas.ListIndex(), 0) << "a usable picture selects a piece count";
}

INSTANTIATE_TEST_SUITE_P(
    Limites, TamanoDeImagen,
    ::testing::Values(Tamano{640, 480, 100, 640, 480, true, true}, Tamano{200, 150, 165, 330, 247, true, true},
                      Tamano{200, 230, 165, 330, 379, true, true}, Tamano{2048, 1536, 45, 921, 691, true, true},
                      Tamano{1025, 768, 95, 973, 729, true, true}, Tamano{4000, 3000, 25, 1000, 750, true, true},
                      Tamano{360, 800, 95, 342, 760, false, true}, Tamano{880, 400, 100, 880, 400, false, true},
                      Tamano{1000, 400, 100, 1000, 400, false, false}, Tamano{100, 768, 0, 0, 0, false, false},
                      Tamano{10, 10, 0, 0, 0, true, true}, Tamano{20000, 15000, 0, 0, 0, true, true}));

// On a larger screen the same rules run against its larger limits: 1842 x 1064 on 1920 x 1080,
// 3762 x 2144 on 3840 x 2160.
INSTANTIATE_TEST_SUITE_P(
    LimitesDePantallaGrande, TamanoDeImagen,
    ::testing::Values(Tamano{1600, 1000, 100, 1600, 1000, true, true, 1920, 1080},
                      Tamano{1842, 1064, 100, 1842, 1064, true, true, 1920, 1080},
                      Tamano{1843, 1064, 95, 1750, 1010, true, true, 1920, 1080},
                      Tamano{4000, 3000, 30, 1200, 900, true, true, 1920, 1080},
                      Tamano{200, 150, 165, 330, 247, true, true, 1920, 1080},
                      Tamano{100, 2000, 0, 0, 0, false, false, 1920, 1080},
                      Tamano{4000, 3000, 70, 2800, 2100, true, true, 3840, 2160}));

// The largest working image: beside a one-column command bar and the scroll bars, never less
// than 1024 x 768, never more than a saved game may hold.
TEST(LimitesImagen, SiguenALaPantalla) {
    struct Caso {
        int anchoPantalla, altoPantalla, ancho, alto;
    };
    for (const Caso c : {Caso{640, 480, 1024, 768}, Caso{1024, 768, 1024, 768}, Caso{1366, 768, 1288, 768},
                         Caso{1920, 1080, 1842, 1064}, Caso{3840, 2160, 3762, 2144}, Caso{5120, 2880, 4096, 2160}}) {
        FijaLimitesImagen(c.anchoPantalla, c.altoPantalla);
        EXPECT_EQ(G.AnchoMaximoImagen, c.ancho) << c.anchoPantalla << " x " << c.altoPantalla;
        EXPECT_EQ(G.AltoMaximoImagen, c.alto) << c.anchoPantalla << " x " << c.altoPantalla;
    }
    FijaLimitesImagen(1024, 768);
}

TEST_F(DialogoPrueba, TextosDeRechazoYDeAjuste) {
    Imagen("a.bmp", 10, 10);
    Imagen("b.bmp", 200, 150);
    AbrirFic& d = Abre();  // chooses a.bmp, the first
    d.File1.SetFileName("b.bmp");
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[0].texto,
              "La  imagen  que  acaba  de  seleccionar  ( 10 x 10 pixels)\r\n"
              "no puede ser utilizada en Teselora.  Aunque se le aplique el máximo   valor   del   Zoom   no  entra  "
              "dentro  de  los  límites permitidos:\r\n\r\n"
              "               Entre 320 y 1.024 pixels de anchura.\r\n"
              "               Entre 240 y 768 pixels de altura.\r\n\r\n"
              "Seleccione otra imagen que sirva de fondo para el puzzle.");
    EXPECT_EQ(mensajes[1].texto,
              "El   tamaño   de   la   imagen   que   acaba  de   seleccionar\r\n"
              "( 200 x 150 pixels ) no está dentro de los límites permitidos:\r\n\r\n"
              "               Entre 320 y 1.024 pixels de anchura.\r\n"
              "               Entre 240 y 768 pixels de altura.\r\n\r\n"
              "Se ha modificado el Zoom para adaptar la imagen a dichos límites.");
}

// The messages print the limits in force; a 1600 x 1000 picture on a 1920 x 1080 screen is cut
// as the piece-size rule allows it, from 12 to 20 per side.
TEST_F(DialogoPrueba, EnPantallaGrandeLosTextosDanSusLimites) {
    FijaLimitesImagen(1920, 1080);
    Imagen("a.bmp", 10, 10);
    Imagen("b.bmp", 1600, 1000);
    Imagen("c.bmp", 2000, 1000);
    AbrirFic& d = Abre();  // chooses a.bmp, the first
    d.File1.SetFileName("b.bmp");
    EXPECT_EQ(G.Zoom, 100);
    EXPECT_EQ(d.Lis_NroPiezas.ListCount(), 9);
    EXPECT_EQ(d.Lis_NroPiezas.List(0), "12 x 12 -> 144");
    d.File1.SetFileName("c.bmp");
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_NE(mensajes[0].texto.find("límites permitidos:\r\n\r\n"
                                     "               Entre 320 y 1.842 pixels de anchura.\r\n"
                                     "               Entre 240 y 1.064 pixels de altura.\r\n\r\n"
                                     "Seleccione otra imagen"),
              std::string::npos)
        << mensajes[0].texto;
    EXPECT_EQ(mensajes[1].texto,
              "El   tamaño   de   la   imagen   que   acaba  de   seleccionar\r\n"
              "( 2000 x 1000 pixels ) no está dentro de los límites permitidos:\r\n\r\n"
              "               Entre 320 y 1.842 pixels de anchura.\r\n"
              "               Entre 240 y 1.064 pixels de altura.\r\n\r\n"
              "Se ha modificado el Zoom para adaptar la imagen a dichos límites.");
    EXPECT_EQ(G.Zoom, 90);
}

// A shape the picture does not allow is drawn greyed: no yellow ground, its icon in greys
// alone, still to be made out; allowed again, it shows its icon on yellow as the strip has it.
TEST_F(DialogoPrueba, UnaFormaNoAdmitidaSeVeGris) {
    Imagen("ancha.bmp", 1000, 400);  // 2.5: neither knobs nor stars
    Imagen("normal.bmp", 640, 480);
    AbrirFic& d = Abre();
    const auto grises = [](const Picture& p) {
        std::set<uint32_t> tonos;
        for (uint32_t c : p.pixels) {
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (r != g || g != b) return 0;
            tonos.insert(c);
        }
        return static_cast<int>(tonos.size());
    };
    for (int forma : {1, 5}) {
        ASSERT_FALSE(d.Pic_TipPuz(forma).Enabled());
        EXPECT_GE(grises(tktest::GrabControl(d.Pic_TipPuz(forma))), 3) << forma;
    }
    const Picture normal = tktest::GrabControl(d.Pic_TipPuz(2));
    EXPECT_EQ(grises(normal), 0);
    EXPECT_EQ(d.Pic_TipPuz(2).Point(1, 1), RGB(0xFF, 0xFF, 0));

    d.File1.SetFileName("normal.bmp");
    for (int forma : {1, 5}) {
        ASSERT_TRUE(d.Pic_TipPuz(forma).Enabled());
        EXPECT_EQ(d.Pic_TipPuz(forma).Point(1, 1), RGB(0xFF, 0xFF, 0)) << forma;
        for (int y = 0; y < dialogo::ALTO_ICONO; ++y)
            for (int x = 0; x < dialogo::ANCHO_ICONO; ++x)
                ASSERT_EQ(d.Pic_TipPuz(forma).Point(2 + x, 4 + y), d.Pic_BmpVario.Point(1 + dialogo::ANCHO_ICONO * forma + x, 1 + y))
                    << forma << ": " << x << ", " << y;
    }
}

// The preview keeps the picture's shape in 240 x 180; the size of the working image is printed.
TEST_F(DialogoPrueba, MuestraYTamanoDeLaImagenDeTrabajo) {
    Imagen("ancha.bmp", 1000, 400);
    Imagen("normal.bmp", 640, 480);
    AbrirFic& d = Abre();
    // 1000 x 400: 240 x 96 of the preview show the picture, below it the white ground.
    EXPECT_NE(d.Pic_Modelo.Point(120, 90), RGB(255, 255, 255));
    EXPECT_EQ(d.Pic_Modelo.Point(120, 100), RGB(255, 255, 255));
    d.File1.SetFileName("normal.bmp");
    for (int y : {0, 175}) EXPECT_NE(d.Pic_Modelo.Point(235, y), RGB(255, 255, 255)) << "the preview fills the box";
    // "Ancho: 640" at (3, 13) and "Alto: 480" at (3, 35), blue on light yellow.
    bool azulArriba = false, azulAbajo = false;
    for (int y = 13; y < 28; ++y)
        for (int x = 3; x < 80; ++x) azulArriba = azulArriba || d.Pic_DatosBmp.Point(x, y) == RGB(0, 0, 255);
    for (int y = 35; y < 50; ++y)
        for (int x = 3; x < 80; ++x) azulAbajo = azulAbajo || d.Pic_DatosBmp.Point(x, y) == RGB(0, 0, 255);
    EXPECT_TRUE(azulArriba && azulAbajo);
    EXPECT_EQ(d.Pic_DatosBmp.Point(1, 1), RGB(0xFF, 0xFF, 0x80));
}

// The current picture in its folder: read again at the current zoom, and nothing else.
TEST_F(DialogoPrueba, AbrirConLaImagenActualNoCambiaNada) {
    Imagen("a.bmp", 640, 480);
    Imagen("b.bmp", 320, 240);
    Aceptada("b.bmp", 150);  // 480 x 360 at 150 %
    G.PiezasLado = 7;
    G.TipoPieza = 4;
    G.PiezasDobles = 1;
    ventana.Pic_Origin.Resize(320, 240);  // what the opening rebuilds
    const std::string ruta = G.RutaImagen;
    AbrirFic& d = Abre();
    EXPECT_TRUE(sonidos.empty());
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(d.File1.FileName(), "b.bmp");
    EXPECT_EQ(G.RutaImagen, ruta);
    EXPECT_EQ(G.Zoom, 150);
    EXPECT_EQ(G.PiezasLado, 7);
    EXPECT_EQ(G.TipoPieza, 4);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 480);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 360);
    EXPECT_EQ(d.Lis_NroPiezas.Text(), " 7 x  7 x 2 ->  98");
}

// At 100 % the working image is the file's own picture: an opening shares it while the file is
// unchanged, and reads the file again once it has changed, showing what it now holds.
TEST_F(DialogoPrueba, AbrirConLaImagenActualLaLeeSoloSiHaCambiado) {
    const std::string ruta = Imagen("a.bmp", 640, 480);
    Aceptada("a.bmp", 100);
    const std::shared_ptr<const Picture> trabajo = ventana.Pic_Origin.SharedPicture();
    AbrirFic& d = Abre();
    EXPECT_EQ(ventana.Pic_Origin.SharedPicture(), trabajo);
    EXPECT_EQ(d.Pic_Comprobar.trabajo, trabajo);
    Acepta();

    const Picture otra = ImagenAlAzar(640, 480, 7);
    ASSERT_TRUE(EscribeBmp(otra, ruta));
    std::filesystem::last_write_time(ruta, std::filesystem::last_write_time(ruta) + std::chrono::seconds(5));
    Abre();
    EXPECT_TRUE(mensajes.empty());
    Picture leida;
    ASSERT_EQ(LoadPicture(ruta, leida), 0);
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, leida.pixels);
    EXPECT_EQ(d.Pic_Modelo.Point(120, 90), ColorFromPixel(leida.pixels[241 * 640 + 321]));  // the preview
}

// The current picture gone from its folder: the first file is chosen as by a click.
TEST_F(DialogoPrueba, SinLaImagenActualSeEligeLaPrimera) {
    Imagen("b.bmp", 640, 480);
    Imagen("c.bmp", 640, 480);
    Aceptada("c.bmp", 100);
    Kill(carpeta / "c.bmp");
    AbrirFic& d = Abre();
    EXPECT_EQ(d.File1.FileName(), "b.bmp");
    EXPECT_EQ(G.NombreImagen, "b.bmp");
    EXPECT_EQ(sonidos, std::vector<int>{12});
}

// A folder that no longer exists shows the game's folder; an old drive letter gives way to the
// drive of the picture's folder.
TEST_F(DialogoPrueba, CarpetaQueFaltaYUnidadQueNoEsNuestra) {
    TempFolder otra;
    EscribeBmp(ImagenDePrueba(640, 480), otra / "x.bmp");
    G.UnidadImagen = "C:";
    G.CarpetaImagen = otra / "ya-no-existe";
    AbrirFic& d = Abre();
    EXPECT_EQ(d.Dir1.Path(), carpeta.path());
    EXPECT_EQ(d.Drive1.Drive(), DriveOf(carpeta.path()));
    d.Unload();
    G.CarpetaImagen = otra.path();
    Abre();
    EXPECT_EQ(d.Dir1.Path(), otra.path());
    EXPECT_EQ(d.File1.FileName(), "x.bmp");
    EXPECT_EQ(CurDir(), otra.path()) << "the current folder is the one shown";
}

// The drive list begins with the game's own folder and the player's pictures. A picture chosen
// on the pictures' drive writes that drive into UnidadImagen, which the session file keeps and
// the next opening shows again.
TEST_F(DialogoPrueba, LaCarpetaDeImagenesDelJugadorEsUnaUnidad) {
    TempFolder casa, programas;
    const std::string fotos = casa / "Imágenes";
    std::filesystem::create_directory(fotos);
    ASSERT_TRUE(EscribeBmp(ImagenDePrueba(640, 480), fotos + "/playa.bmp"));
    const Entorno home("HOME", casa.path()), path("PATH", programas.path());  // no xdg-user-dir
    AbrirFic& d = Abre();
    const std::vector<std::string> unidades = Drives();
    ASSERT_GE(unidades.size(), 3u);
    EXPECT_EQ(unidades[0], carpeta.path());
    EXPECT_EQ(unidades[1], fotos);
    EXPECT_EQ(unidades[2], "/");
    EXPECT_EQ(d.Drive1.Drive(), carpeta.path());
    d.Drive1.SetDrive(fotos);  // as the player chooses it in the list
    EXPECT_EQ(d.Dir1.Path(), fotos);
    d.File1.SetFileName("playa.bmp");
    Acepta();
    EXPECT_EQ(G.UnidadImagen, fotos);
    PreparaBitmap();
    ASSERT_EQ(GuardaSesion(), 0);

    // The next start.
    EstadoDeArranque(640, 480);
    G.CarpetaPrograma = carpeta.path();
    ChDir(carpeta.path());
    CargaSesion();
    EXPECT_TRUE(mensajes.empty()) << mensajes[0].titulo;
    EXPECT_EQ(G.UnidadImagen, fotos);
    EXPECT_EQ(G.RutaImagen, fotos + "/playa.bmp");
    AbrirFic& e = Abre();
    EXPECT_EQ(e.Drive1.Drive(), fotos);
    EXPECT_EQ(e.Dir1.Path(), fotos);
    EXPECT_EQ(e.File1.FileName(), "playa.bmp");
}

TEST_F(DialogoPrueba, ListaDeImagenesQueElJuegoLee) {
    for (const char* n : {"a.bmp", "B.PNG", "c.jpg", "FOTO.JPG", "e.jpeg", "f.gif", "G.Bmp"}) Imagen(n, 320, 240);
    std::ofstream(carpeta / "notas.txt") << "no";
    AbrirFic& d = Abre();
    std::vector<std::string> vistos;
    for (int i = 0; i < d.File1.ListCount(); ++i) vistos.push_back(d.File1.List(i));
    EXPECT_EQ(vistos, (std::vector<std::string>{"a.bmp", "B.PNG", "c.jpg", "e.jpeg", "f.gif", "FOTO.JPG", "G.Bmp"}));
    // Every kind is read with the same rules.
    for (const char* n : {"B.PNG", "FOTO.JPG", "f.gif"}) {
        mensajes.clear();
        d.File1.SetFileName(n);
        EXPECT_EQ(G.ImagenCorrecta, VERDADERO) << n;
        EXPECT_EQ(G.Zoom, 100) << n;
        EXPECT_EQ(ventana.Pic_Origin.Width(), 320) << n;
        EXPECT_TRUE(mensajes.empty()) << n;
    }
}

// A file that is not a picture, or a damaged one, is refused like a picture out of bounds,
// with a message of its own; the game goes on.
TEST_F(DialogoPrueba, FicheroQueNoEsUnaImagen) {
    Imagen("buena.bmp", 640, 480);
    std::ofstream(carpeta / "falsa.png") << "esto no es una imagen";
    std::string bmp;
    {
        std::ifstream in(carpeta / "buena.bmp", std::ios::binary);
        bmp.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(carpeta / "rota.bmp", std::ios::binary) << bmp.substr(0, 2000);  // cut short
    // Pictures cut in half, which their readers would give with a grey or black lower half.
    for (const char* n : {"cortada.jpg", "cortada.png", "cortada.gif"}) {
        const std::string entera = Imagen(n, 640, 480);
        std::ifstream in(entera, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::ofstream(entera, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    }
    AbrirFic& d = Abre();
    ASSERT_EQ(d.File1.FileName(), "buena.bmp");
    ASSERT_EQ(G.ImagenCorrecta, VERDADERO);
    for (const char* n : {"falsa.png", "rota.bmp", "cortada.jpg", "cortada.png", "cortada.gif"}) {
        mensajes.clear();
        sonidos.clear();
        d.File1.SetFileName(n);
        EXPECT_EQ(G.ImagenCorrecta, FALSO) << n;
        EXPECT_EQ(G.NombreImagen, n);
        EXPECT_EQ(sonidos, (std::vector<int>{12, 9})) << n;
        ASSERT_EQ(mensajes.size(), 1u) << n;
        EXPECT_EQ(mensajes[0].titulo, "Imagen no válida");
        EXPECT_NE(mensajes[0].texto.find("no  es  una  imagen"), std::string::npos) << mensajes[0].texto;
        EXPECT_EQ(ventana.Pic_Origin.Width(), 640) << "the working image stays";
    }
    // Accept validates the selection again and keeps the dialog open.
    mensajes.clear();
    Acepta();
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(mensajes.size(), 1u);
}

// A phone photo tagged to be turned a quarter clockwise is turned before it is measured: its
// zoom, its working image, its preview and the shapes all see it upright.
TEST_F(DialogoPrueba, UnaFotoDeMovilSeGiraAntesDeMedirla) {
    Imagen("a.bmp", 640, 480);
    const std::string ruta = carpeta / "movil.jpg";
    ASSERT_TRUE(EscribeJpeg(ImagenDePrueba(4032, 3024), ruta, {.orientacion = 6}));
    AbrirFic& d = Abre();
    mensajes.clear();
    d.File1.SetFileName("movil.jpg");
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    EXPECT_EQ(G.ImagenOrientada, VERDADERO);
    EXPECT_EQ(G.Zoom, 15);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find("( 3024 x 4032 pixels )"), std::string::npos) << mensajes[0].texto;
    ASSERT_EQ(ventana.Pic_Origin.Width(), 453);
    ASSERT_EQ(ventana.Pic_Origin.Height(), 604);
    StretchedCopy girada{453, 604, {}};
    int w = 0, h = 0;
    ASSERT_EQ(LoadPictureStretched(ruta, true, {&girada}, w, h), 0);
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, girada.picture->pixels);
    // The preview stands upright: 135 x 180 of the box, white beside it.
    EXPECT_NE(d.Pic_Modelo.Point(130, 170), RGB(255, 255, 255));
    EXPECT_EQ(d.Pic_Modelo.Point(140, 90), RGB(255, 255, 255));
    Acepta();

    // The next opening reads it again turned, and changes nothing.
    Abre();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(G.Zoom, 15);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 453);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 604);
    DialogoAbrirFic().Unload();

    // A game restored from a file that does not say its picture is turned keeps it as stored,
    // and so does the opening.
    G.ImagenOrientada = FALSO;
    Abre();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(G.ImagenOrientada, FALSO);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 604);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 453);
    // Cancel puts back what the dialog opened with, after a picture chosen anew.
    DialogoAbrirFic().File1.SetFileName("a.bmp");
    DialogoAbrirFic().File1.SetFileName("movil.jpg");
    EXPECT_EQ(G.ImagenOrientada, VERDADERO);
    tktest::Click(DialogoAbrirFic().Pic_No, 20, 20);
    EXPECT_EQ(G.ImagenOrientada, FALSO);
}

// Panoramas that only the smallest zoom brings within the limits are taken, also wider than a
// whole decode was allowed (16384): read row by row they cost their working image alone.
TEST_F(DialogoPrueba, PanoramicasAlZoomMasPequeno) {
    Imagen("a.bmp", 640, 480);
    struct Caso {
        int w, h, ancho, alto;
    };
    for (const Caso& c : {Caso{16384, 6100, 819, 305}, Caso{18000, 4800, 900, 240}}) {
        const std::string nombre = "panoramica" + std::to_string(c.w) + ".png";
        std::ofstream(carpeta / nombre, std::ios::binary) << testpng::BlackPng(c.w, c.h);
        AbrirFic& d = Abre();
        d.File1.SetFileName(nombre);
        EXPECT_EQ(G.ImagenCorrecta, VERDADERO) << nombre;
        EXPECT_EQ(G.Zoom, 5) << nombre;
        EXPECT_EQ(ventana.Pic_Origin.Width(), c.ancho) << nombre;
        EXPECT_EQ(ventana.Pic_Origin.Height(), c.alto) << nombre;
        EXPECT_EQ(ventana.Pic_Origin.Point(c.ancho / 2, c.alto / 2), RGB(0, 0, 0)) << nombre;
        d.Unload();
    }
}

TEST_F(DialogoPrueba, DobleClicEligeDosVeces) {
    Imagen("a.bmp", 640, 480);
    Imagen("b.bmp", 200, 150);
    AbrirFic& d = Abre();
    mensajes.clear();
    tktest::DoubleClick(d.File1, 20, 26);  // the second entry
    ASSERT_EQ(d.File1.FileName(), "b.bmp");
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[0].titulo, "Imagen fuera de límites");
    EXPECT_EQ(mensajes[1].titulo, "Imagen fuera de límites");
}

// The clipboard's picture is chosen as a file is, and held: nothing is written, not even over
// "tsportap.bmp" (an old game's picture, chosen when the dialog opens), and no file of the list
// stays selected. Its name is the folder's first free one. Another zoom stretches it again from
// memory, as the file accept writes would be read.
TEST_F(DialogoPrueba, ImagenDelPortapapeles) {
    Imagen("tsportap.bmp", 640, 480);
    Imagen("tsp00001.bmp", 320, 240);
    G.NombreImagen = "tsportap.bmp";
    const Picture portapapeles = ImagenAlAzar(400, 300, 5);
    ClipboardSetBitmap(portapapeles);
    AbrirFic& d = Abre();
    ASSERT_EQ(d.File1.FileName(), "tsportap.bmp");
    ASSERT_TRUE(d.Bot_Portapapeles.Enabled());
    const auto antes = std::filesystem::directory_iterator(carpeta.path());
    const size_t ficheros = static_cast<size_t>(std::distance(antes, std::filesystem::directory_iterator{}));
    sonidos.clear();
    tktest::Click(d.Bot_Portapapeles, 10, 10);
    EXPECT_EQ(sonidos.front(), 12) << "the file handling ran";
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(G.NombreImagen, "tsp00002.bmp");
    EXPECT_EQ(G.RutaImagen, carpeta / "tsp00002.bmp");
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    EXPECT_EQ(d.File1.ListIndex(), -1);
    EXPECT_EQ(d.Pic_Comprobar.width, 400);
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, portapapeles.pixels);
    EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(carpeta.path()),
                                                std::filesystem::directory_iterator{})),
              ficheros)
        << "nothing written";
    int w = 0, h = 0;
    ASSERT_EQ(PictureFileSize(carpeta / "tsportap.bmp", w, h), 0);
    EXPECT_EQ(w, 640);

    G.Zoom = 150;
    d.CargaEnPicOrigin();
    const Picture desdeMemoria = ventana.Pic_Origin.Image();
    ASSERT_EQ(desdeMemoria.width, 600);
    ASSERT_TRUE(EscribeBmp(portapapeles, carpeta / "igual.bmp"));
    ASSERT_EQ(CargaImagenZoom(carpeta / "igual.bmp", 150, false), 0);
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, desdeMemoria.pixels) << "as the written file will be read";

    // Without a bitmap on the clipboard when it opens, the button is disabled.
    d.Unload();
    ClipboardClear();
    Abre();
    EXPECT_FALSE(d.Bot_Portapapeles.Enabled());
}

// The drive and folder lists play their click and keep the current folder on the one shown.
TEST_F(DialogoPrueba, CambioDeCarpeta) {
    Imagen("a.bmp", 640, 480);
    ASSERT_EQ(mkdir((carpeta / "sub").c_str(), 0755), 0);
    EscribeBmp(ImagenDePrueba(320, 240), carpeta / "sub/b.bmp");
    AbrirFic& d = Abre();
    sonidos.clear();
    ASSERT_EQ(d.Dir1.SetPath(carpeta / "sub"), 0);
    EXPECT_EQ(sonidos, std::vector<int>{12});
    EXPECT_EQ(CurDir(), carpeta / "sub");
    EXPECT_EQ(d.File1.ListCount(), 1);
    EXPECT_EQ(d.File1.ListIndex(), -1) << "a new folder chooses nothing";
    EXPECT_EQ(G.NombreImagen, "a.bmp") << "nor changes the picture";
}

}  // namespace

namespace {

// The bytes of a real picture file of w x h in `formato` ("png", "bmp"), as another program
// would put them on the clipboard.
std::string Codificada(int w, int h, const std::string& formato) {
    TempFolder fuera;
    const std::string ruta = fuera / ("x." + formato);
    const Picture p = ImagenDePrueba(w, h);
    EXPECT_TRUE(formato == "bmp" ? EscribeBmp(p, ruta) : tktest::WriteImageFile(p, ruta, formato.c_str()));
    return fuera.read("x." + formato);
}

struct Portapapeles {
    const char* caso;
    std::string tipo, datos;  // what the clipboard offers
    const char* titulo;       // of the message shown; "" for none
    int lineas;
    const char* dice;         // a part of the message's text
    int ancho, alto;          // of the picture taken; 0: none
    int zoom;                 // of a picture taken
};

}  // namespace

// The clipboard's picture is measured from its header before anything is decoded: what the size
// limits refuse gets the same message as a file; a clipboard whose picture cannot be read says
// so. Nothing is written either way. Each case starts with the dialog on "otra.bmp".
TEST_F(DialogoPrueba, PortapapelesMedidoAntesDeGuardar) {
    const char* const refusal = "no puede ser utilizada en Teselora.";
    const char* const unreadable = "No  se  ha  podido  leer  la  imagen  del  Portapapeles";
    const Portapapeles casos[] = {
        {"a PNG claiming 15000 x 15000", "image/png", testpng::BlackPng(1, 1, 15000, 15000), "Imagen no válida", 9,
         "( 15000 x 15000 pixels)", 0, 0, 0},
        {"a BMP header claiming 15000 x 15000", "image/bmp", BmpSoloCabecera(15000, 15000), "Imagen no válida", 9,
         "( 15000 x 15000 pixels)", 0, 0, 0},
        {"a PNG claiming 20000 x 20000", "image/png", testpng::BlackPng(1, 1, 20000, 20000), "Imagen no válida", 9,
         "( 20000 x 20000 pixels)", 0, 0, 0},
        {"just too wide for zoom 5", "image/png", testpng::BlackPng(1, 1, 18619, 13963), "Imagen no válida", 9,
         refusal, 0, 0, 0},
        {"within zoom 5, beyond what we decode", "image/png", testpng::BlackPng(1, 1, 18618, 13963),
         "Imagen no válida", 5, "demasiado  grande", 0, 0, 0},
        {"just too small for zoom 995", "image/png", Codificada(32, 24, "png"), "Imagen no válida", 9, refusal, 0, 0,
         0},
        {"just large enough at zoom 975", "image/png", Codificada(33, 25, "png"), "Imagen fuera de límites", 8,
         "( 33 x 25 pixels )", 33, 25, 975},
        {"just too wide for zoom 100", "image/png", Codificada(1025, 768, "png"), "Imagen fuera de límites", 8,
         "( 1025 x 768 pixels )", 1025, 768, 95},
        {"the largest at zoom 100", "image/bmp", Codificada(1024, 768, "bmp"), "", 0, "", 1024, 768, 100},
        {"no bytes handed over", "image/png", "", "Imagen del Portapapeles", 4, unreadable, 0, 0, 0},
        {"bytes that are no picture", "image/png", "esto no es una imagen", "Imagen del Portapapeles", 4, unreadable,
         0, 0, 0},
        {"a BMP cut inside its headers", "image/bmp", BmpSoloCabecera(400, 300).substr(0, 30),
         "Imagen del Portapapeles", 4, unreadable, 0, 0, 0},
        {"no picture at all", "text/plain", "hola", "", 0, "", 0, 0, 0},
    };
    Imagen("otra.bmp", 640, 480);
    G.NombreImagen = "otra.bmp";
    ClipboardSetBitmap(ImagenDePrueba(400, 300));
    AbrirFic& d = Abre();
    ASSERT_TRUE(d.Bot_Portapapeles.Enabled());
    const auto ficheros = [&] {
        return std::distance(std::filesystem::directory_iterator(carpeta.path()), std::filesystem::directory_iterator{});
    };
    const auto antes = ficheros();
    for (const Portapapeles& c : casos) {
        SCOPED_TRACE(c.caso);
        d.File1.SetFileName("otra.bmp");
        ASSERT_EQ(G.ImagenCorrecta, VERDADERO);
        tktest::PutOnClipboard({{c.tipo, c.datos}});
        mensajes.clear();
        sonidos.clear();
        tktest::Click(d.Bot_Portapapeles, 10, 10);

        if (*c.titulo) {
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_EQ(mensajes[0].titulo, c.titulo);
            EXPECT_EQ(mensajes[0].lineas, c.lineas);
            EXPECT_NE(mensajes[0].texto.find(c.dice), std::string::npos) << mensajes[0].texto;
        } else {
            EXPECT_TRUE(mensajes.empty());
        }
        EXPECT_EQ(ficheros(), antes) << "nothing is written";
        if (c.ancho == 0) {
            EXPECT_EQ(G.NombreImagen, "otra.bmp") << "the choice shown stays";
            EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
            EXPECT_EQ(ventana.Pic_Origin.Width(), 640);
            EXPECT_EQ(sonidos, *c.titulo ? std::vector<int>{9} : std::vector<int>{});
        } else {
            EXPECT_EQ(d.Pic_Comprobar.width, c.ancho);
            EXPECT_EQ(d.Pic_Comprobar.height, c.alto);
            EXPECT_EQ(G.NombreImagen, "tsp00001.bmp");
            EXPECT_EQ(G.Zoom, c.zoom);
            EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
        }
    }
    ClipboardClear();
}

// A refused clipboard picture leaves an earlier "tsportap.bmp" byte for byte as it was, and
// the dialog on it.
TEST_F(DialogoPrueba, PortapapelesRechazadoNoTocaElFichero) {
    Imagen("tsportap.bmp", 640, 480);
    G.NombreImagen = "tsportap.bmp";
    const std::string antes = carpeta.read("tsportap.bmp");
    tktest::PutOnClipboard({{"image/png", testpng::BlackPng(1, 1, 15000, 15000)}});
    AbrirFic& d = Abre();
    ASSERT_EQ(d.File1.FileName(), "tsportap.bmp");
    ASSERT_TRUE(d.Bot_Portapapeles.Enabled());
    tktest::Click(d.Bot_Portapapeles, 10, 10);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Imagen no válida");
    EXPECT_EQ(carpeta.read("tsportap.bmp"), antes);
    EXPECT_EQ(d.Pic_Comprobar.width, 640);
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    ClipboardClear();
}
