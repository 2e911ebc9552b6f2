// Saving and restoring through the main window's surfaces: a saved game comes back exactly,
// and every way a session file can fail shows its message and leaves a consistent board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/comun.h"
#include "persistence/formato_sesion.h"
#include "persistence/sesion.h"
#include "platform/system/folders.h"
#include "platform/system/textfile.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/resources.h"
#include "settings/abrirfic.h"
#include "shell/mensajes.h"
#include "shell/ventana.h"
#include "tests/bmp/builder.h"
#include "tests/support/arranque.h"
#include "tests/support/fallo_escritura.h"
#include "tests/support/fifo.h"
#include "tests/support/imagenes.h"
#include "tests/support/partida.h"
#include "tests/support/png.h"
#include "tests/support/tablero.h"
#include "tests/support/tempfolder.h"

namespace {

// The names in a folder, in order.
std::vector<std::string> Nombres(const std::string& carpeta) {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

using partida::Tablero;
using partida::TableroActual;

struct Mensaje {
    std::string titulo, texto;
    int lineas, botones;
    bool operator==(const Mensaje&) const = default;
};
void PrintTo(const Mensaje& m, std::ostream* os) {
    *os << "{\"" << m.titulo << "\", \"" << m.texto << "\", " << m.lineas << ", " << m.botones << "}";
}

const std::string ERROR_53 =
    "No se encuentra el fichero de inicialización con los datos de la última sesión. Cargue desde el disco una "
    "imagen que sirva de fondo para el puzzle.";
const char* const TITULO_ERROR = "Error leyendo fichero de datos iniciales";

Mensaje CargarImagen(const std::string& ruta) {
    return {"Cargar Imagen",
            "No  se  encuentra  la  imagen  utilizada  en  la  última  sesión:\r\n\r\n" + ruta +
                "\r\n\r\nCargue  desde  el  disco  una  imagen  que  sirva  de  fondo\r\npara  el  puzzle.",
            6, 1};
}

Mensaje ImagenNoValida(int ancho, int alto) {
    return {"Imagen no válida",
            "El  tamaño  de  la  imagen  que  está  intentando  cargar\r\n( " + std::to_string(ancho) + " x " +
                std::to_string(alto) +
                " pixels ) no está dentro de los límites permitidos:\r\n\r\n"
                "               Entre 320 y 4.096 pixels de anchura\r\n"
                "               Entre 240 y 2.160 pixels de altura",
            6, 1};
}

class Sesion : public ::testing::Test {
protected:
    void SetUp() override {
        Arranca();
        InterceptaMensajes = [this](const std::string& t, const std::string& x, int16_t n, int16_t b) {
            vistos.push_back({t, x, n, b});
        };
        InterceptaAbrirFic = [] {};  // the settings dialog a new puzzle asks for closes at once
    }
    void TearDown() override {
        InterceptaMensajes = nullptr;
        InterceptaAbrirFic = nullptr;
        ChDir(carpetaAntes);
        BorraEstado();
    }

    // The record as start-up leaves it just before it restores the session.
    void Arranca() {
        EstadoDeArranque(640, 480);
        G.CarpetaPrograma = carpeta.path();
    }

    // A saved game: a 4 x 4 puzzle of `tipo` cut from a 400 x 300 picture in the folder, its
    // pieces scattered, every setting away from its default.
    void GuardaPartida(int tipo = 1, int lado = 4, int ancho = 400, int alto = 300, int zoom = 100) {
        ASSERT_TRUE(partida::Monta(carpeta.path(), {.tipo = tipo, .lado = lado, .ancho = ancho, .alto = alto,
                                                    .zoom = zoom, .colocadas = 2}));
        G.FactorPegado = 35;
        G.ColorFondo = 4;
        G.ModoCronometro = 1;
        G.ModeloVisible = VERDADERO;
        G.NombreJugador = FijaTexto("Sa\"ra", LARGO_NOMBRE);
        G.Sonido = 2;
        G.Pistas = 2;
        for (int i = 1; i <= NRO_COMANDOS; ++i) {
            G.MostrarSiempre(i) = i != 4 ? VERDADERO : FALSO;
            G.MostrarDerecho(i) = i > 6 ? VERDADERO : FALSO;
        }
        G.Segundos = 86400 * 3 + 17;
        GuardaSesion();
        guardado = G;
        tablero = TableroActual();
        Arranca();
    }

    // The saved file with `que` replaced by `por` (the first time it occurs).
    void Cambia(const std::string& que, const std::string& por) {
        std::string texto = carpeta.read(FICHERO_SESION);
        const size_t en = texto.find(que);
        ASSERT_NE(en, std::string::npos) << que;
        carpeta.write(FICHERO_SESION, texto.replace(en, que.size(), por));
    }
    // The saved file cut after its first `lineas` lines.
    void Corta(int lineas) {
        std::string texto = carpeta.read(FICHERO_SESION);
        size_t fin = 0;
        for (int i = 0; i < lineas; ++i) fin = texto.find('\n', fin) + 1;
        carpeta.write(FICHERO_SESION, texto.substr(0, fin));
    }

    // The board after a restore, whatever path it took, is one the game can play on.
    void TableroConsistente() {
        const VentanaTeselora& v = Teselora();
        EXPECT_EQ(ProblemaTablero(v.Pic_Trabajo.ScaleWidth(), v.Pic_Trabajo.ScaleHeight()), "");
        EXPECT_EQ(G.Restaurando, FALSO);
    }

    void OrigenEnBlanco() {
        const Surface& o = ventana.Pic_Origin;
        EXPECT_EQ(o.Width(), 320);
        EXPECT_EQ(o.Height(), 240);
        for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {160, 120}}) EXPECT_EQ(o.Point(x, y), RGB(255, 255, 255));
    }

    std::string carpetaAntes = CurDir();
    TempFolder carpeta;
    VentanaTeselora ventana;
    std::vector<Mensaje> vistos;
    Comun guardado;
    Tablero tablero;
};

// Every shape comes back as it was saved: settings, command bars, puzzle and every piece.
class SesionPorForma : public Sesion, public ::testing::WithParamInterface<int> {};

TEST_P(SesionPorForma, LaPartidaVuelveComoSeGuardo) {
    GuardaPartida(GetParam());
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.NumeroError, 0);
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    TableroConsistente();

    EXPECT_EQ(G.RutaImagen, guardado.RutaImagen);
    EXPECT_EQ(G.FactorPegado, 35);
    EXPECT_EQ(G.ColorFondo, 4);
    EXPECT_EQ(G.ModoCronometro, 1);
    EXPECT_EQ(G.ModeloVisible, VERDADERO);
    EXPECT_EQ(G.NombreJugador, "Sa\"ra    ");
    EXPECT_EQ(G.Velocidad, 100);
    EXPECT_EQ(G.Sonido, 2);
    EXPECT_EQ(G.Pistas, 2);
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        EXPECT_EQ(G.MostrarSiempre(i), guardado.MostrarSiempre(i)) << i;
        EXPECT_EQ(G.MostrarDerecho(i), guardado.MostrarDerecho(i)) << i;
    }
    EXPECT_EQ(G.NombreImagen, "foto.bmp");
    EXPECT_EQ(G.TipoPieza, GetParam());
    EXPECT_EQ(G.PiezasDobles, GetParam() > 1 ? 1 : 0);
    EXPECT_EQ(G.NroPiezas, GetParam() > 1 ? 32 : 16);
    EXPECT_EQ(G.PiezasLado, 4);
    EXPECT_EQ(G.ImagenRestaurada, FALSO);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(G.Segundos, 86400 * 3 + 17);
    EXPECT_EQ(G.Zoom, 100);
    EXPECT_EQ(G.UnidadImagen, guardado.UnidadImagen);
    EXPECT_EQ(G.CarpetaImagen, guardado.CarpetaImagen);
    EXPECT_EQ(TableroActual(), tablero);

    EXPECT_EQ(ventana.Pic_Origin.Width(), 400);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 300);
    EXPECT_EQ(ventana.Pic_Trabajo.ScaleWidth(), 624);
    EXPECT_EQ(ventana.Pic_Trabajo.ScaleHeight(), 500);
}

INSTANTIATE_TEST_SUITE_P(Formas, SesionPorForma, ::testing::Range(0, 6));

// A finished game comes back finished, its clean image shown; a game that no longer counted
// still does not.
TEST_F(Sesion, LasBanderasVuelvenIgual) {
    ASSERT_TRUE(partida::Monta(carpeta.path(), {.tipo = 2, .lado = 5}));
    partida::Corta(5, 2, 80, 60);  // every piece in place
    G.ImagenRestaurada = VERDADERO;
    G.PartidaValida = FALSO;
    G.Segundos = 40000;
    GuardaSesion();
    Arranca();
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(G.PartidaValida, FALSO);
    EXPECT_EQ(G.Segundos, 40000);
    EXPECT_EQ(G.NroPiezas, 50);
    TableroConsistente();
    // As it was left: the clean image over the target area, no outline on it.
    const Picture fondo = ventana.Pic_Imagen.Image(), limpia = ventana.Pic_Origin.Image();
    int distintos = 0;
    for (int y = 0; y < G.AltoImagen; ++y) {
        for (int x = 0; x < G.AnchoImagen; ++x)
            distintos += fondo.pixels[static_cast<size_t>(y) * fondo.width + x] != limpia.pixels[static_cast<size_t>(y) * limpia.width + x];
    }
    EXPECT_EQ(distintos, 0);
}

// A solved irregular game comes back whole: with its outlines, every pixel of the target area
// is the picture with its outlines (the pieces leave no hole between them); with the clean
// picture showing when it was saved, the clean picture again.
TEST_F(Sesion, UnPuzzleIrregularResueltoVuelveEntero) {
    struct Caso {
        int lado, ancho, alto;
        bool limpia;
    };
    for (const Caso& c : {Caso{3, 320, 240, false}, Caso{8, 640, 480, false}, Caso{14, 1842, 1064, false},
                          Caso{5, 400, 300, true}}) {
        const std::string caso = std::to_string(c.ancho) + " x " + std::to_string(c.alto) + " / " + std::to_string(c.lado);
        ASSERT_TRUE(partida::Monta(carpeta.path(), {.tipo = 1, .lado = c.lado, .ancho = c.ancho, .alto = c.alto,
                                                    .colocadas = c.lado * c.lado}));
        G.ImagenRestaurada = c.limpia ? VERDADERO : FALSO;
        GuardaSesion();
        Arranca();
        vistos.clear();
        CargaSesion();
        EXPECT_EQ(vistos, std::vector<Mensaje>{}) << caso;
        ASSERT_EQ(G.NroPiezas, c.lado * c.lado) << caso;
        EXPECT_EQ(G.ImagenRestaurada, c.limpia ? VERDADERO : FALSO) << caso;
        const VentanaTeselora& v = Teselora();
        const Surface& esperada = c.limpia ? static_cast<const Surface&>(v.Pic_Origin) : v.Pic_Bitmap;
        int distintos = 0;
        for (int y = 0; y < G.AltoImagen; ++y) {
            for (int x = 0; x < G.AnchoImagen; ++x) distintos += v.Pic_Imagen.Point(x, y) != esperada.Point(x, y);
        }
        EXPECT_EQ(distintos, 0) << caso;
    }
}

// A first start, with neither a session nor a history in the folder: nothing to report.
TEST_F(Sesion, SinFicheroSeApliquenLosValoresIniciales) {
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.NumeroError, 53);
    EXPECT_EQ(G.FactorPegado, 50);
    EXPECT_EQ(G.ColorFondo, 3);
    EXPECT_EQ(G.Velocidad, 50);
    EXPECT_EQ(G.ModoCronometro, 2);
    EXPECT_EQ(G.Sonido, 1);
    EXPECT_EQ(G.Pistas, 1);
    EXPECT_EQ(G.PiezasLado, 8);
    EXPECT_EQ(G.TipoPieza, 1);
    EXPECT_EQ(G.PiezasDobles, 0);
    EXPECT_EQ(G.Zoom, 100);
    EXPECT_EQ(G.UnidadImagen, Utf8Left(carpeta.path(), 2));
    EXPECT_EQ(G.CarpetaImagen, carpeta.path());
    for (int i = 1; i <= NRO_COMANDOS; ++i) EXPECT_EQ(G.MostrarSiempre(i), VERDADERO);
    EXPECT_EQ(G.RutaImagen, "");
    EXPECT_EQ(G.NombreJugador, std::string(LARGO_NOMBRE, ' '));
    OrigenEnBlanco();
    // A new game of 8 x 8 irregular pieces is cut from the blank picture.
    EXPECT_EQ(G.NroPiezas, 64);
    EXPECT_EQ(G.Piezas.Superior(), 64);
    EXPECT_EQ(G.AnchoPieza, 40);
    EXPECT_EQ(G.AltoPieza, 30);
    TableroConsistente();
}

// A session file gone from beside a history (or anything of the history's name, a link to
// nowhere among them) is no first start: the player is told it is missing.
TEST_F(Sesion, SinFicheroJuntoAUnHistoricoSeAvisa) {
    for (const bool enlace : {false, true}) {
        SCOPED_TRACE(enlace ? "a link to nowhere" : "an empty history");
        if (enlace)
            ASSERT_EQ(symlink((carpeta / "no-existe").c_str(), (carpeta / "TESEL31.HIS").c_str()), 0);
        else
            carpeta.write("TESEL31.HIS", "");
        vistos.clear();
        Arranca();
        CargaSesion();
        EXPECT_EQ(vistos, (std::vector<Mensaje>{{TITULO_ERROR, ERROR_53, 3, 1}}));
        EXPECT_EQ(G.NumeroError, 53);
        EXPECT_EQ(G.NroPiezas, 64);
        std::filesystem::remove(carpeta / "TESEL31.HIS");
    }
}

// A first start in a folder that holds the game's own pictures opens the dialog on the largest
// of them; without them, or with only some, on the largest there is, or on none.
TEST_F(Sesion, SinFicheroElDialogoAbreEnLaMayorDeLasPropias) {
    std::string alAbrir = "(sin abrir)";
    InterceptaAbrirFic = [&alAbrir] { alAbrir = G.NombreImagen; };
    const struct {
        std::vector<const char*> propias;
        std::string elegida;
    } casos[] = {{{}, ""}, {{"mosaico", "vidriera"}, "vidriera.bmp"}, {{"mosaico", "vidriera", "paisaje"}, "paisaje.bmp"}};
    for (const auto& c : casos) {
        for (const char* nombre : c.propias) {
            Picture imagen;
            ASSERT_TRUE(LoadResPicture(nombre, imagen));
            ASSERT_EQ(SavePicture(imagen, carpeta / (std::string(nombre) + ".bmp")), 0);
        }
        carpeta.write("otra.bmp", "no es la del juego");
        Arranca();
        CargaSesion();
        EXPECT_EQ(alAbrir, c.elegida);
        EXPECT_EQ(vistos, std::vector<Mensaje>{});
    }
}

// Without its folder the loader reports 76, then tries the file where it is and reports 53.
TEST_F(Sesion, SinCarpetaSeIntentaAbrirDondeSeEste) {
    TempFolder otra;
    ASSERT_EQ(ChDir(otra.path()), 0);
    G.CarpetaPrograma = carpeta / "ya-no-existe";
    CargaSesion();
    EXPECT_EQ(vistos, (std::vector<Mensaje>{{TITULO_ERROR,
                                             "INI ERROR 76: No existe el fichero de inicialización\r\n"
                                             "TESEL31.INI: no existe la carpeta",
                                             3, 1},
                                            {TITULO_ERROR, ERROR_53, 3, 1}}));
    EXPECT_EQ(G.NumeroError, 53);
    EXPECT_EQ(G.NroPiezas, 64);

    // With a session file in the current folder it opens, but the recorded error still
    // sends the loader to the defaults.
    vistos.clear();
    Arranca();
    G.CarpetaPrograma = carpeta / "ya-no-existe";
    otra.write(FICHERO_SESION, "\"x\",10,0,1,#TRUE#,\"a\",10,2,2\r\n");
    CargaSesion();
    EXPECT_EQ(vistos.size(), 1u);
    EXPECT_EQ(G.NumeroError, 76);
    EXPECT_EQ(G.FactorPegado, 50);
}

TEST(TextoErrorSesion, PorNumero) {
    ReiniciaEstado();
    G.CarpetaPrograma = "/media/pen";
    EXPECT_EQ(TextoErrorSesion(53), ERROR_53);
    EXPECT_EQ(TextoErrorSesion(68), "INI ERROR 68: Unidad /media/pen: no preparada");
    EXPECT_EQ(TextoErrorSesion(76), "INI ERROR 76: No existe el fichero de inicialización");
    EXPECT_EQ(TextoErrorSesion(7), "INI ERROR 7 : Insuficiente memoria");
    EXPECT_EQ(TextoErrorSesion(75), "INI ERROR 75");
    EXPECT_EQ(TextoErrorSesion(62), "INI ERROR 62");
    EXPECT_EQ(TextoErrorSesion(7, FileCause::TooLarge), "INI ERROR 7");
    EXPECT_EQ(TextoErrorSesion(7, FileCause::OutOfMemory), "INI ERROR 7 : Insuficiente memoria");
}

// The cause line: what the system answered, in plain words, and the file's name (a link's
// target by its own name); a long name makes the window a line taller.
TEST(LineaCausa, DiceLaCausaYElFichero) {
    struct Caso {
        int err;
        bool escribiendo;
        std::string linea;
    };
    const Caso casos[] = {
        {ENOSPC, true, "TESEL31.HIS: disco lleno"},
        {EDQUOT, true, "TESEL31.HIS: disco lleno"},
        {EACCES, true, "TESEL31.HIS: sin permiso de escritura"},
        {EPERM, true, "TESEL31.HIS: sin permiso de escritura"},
        {EACCES, false, "TESEL31.HIS: sin permiso de lectura"},
        {EFBIG, true, "TESEL31.HIS: fichero demasiado grande"},
        {EISDIR, true, "TESEL31.HIS: no es un fichero normal"},
        {EROFS, true, "TESEL31.HIS: disco de sólo lectura"},
        {EIO, true, "TESEL31.HIS: error de lectura o escritura en el disco"},
    };
    for (const Caso& c : casos) {
        const FileFault fallo{CauseFromErrno(c.err, c.escribiendo), "/home/ana/.local/share/teselora/TESEL31.HIS"};
        EXPECT_EQ(LineaCausa(fallo), c.linea) << c.err;
        EXPECT_EQ(LineasConCausa(2, fallo), 3) << c.err;
    }
    EXPECT_EQ(LineaCausa(FileFault{}), "");
    EXPECT_EQ(LineasConCausa(2, FileFault{}), 2);
    EXPECT_EQ(ConCausa("uno\r\ndos", FileFault{}), "uno\r\ndos");
    EXPECT_EQ(ConCausa("uno\r\ndos", FileFault{FileCause::DiskFull, "a/b.ini"}), "uno\r\nb.ini: disco lleno\r\ndos");
    EXPECT_EQ(LineaCausa(FileFault{FileCause::DiskFull, "/x/partida-\xF1.ini"}), "partida-ñ.ini: disco lleno");
    EXPECT_EQ(LineasConCausa(1, FileFault{FileCause::DiskFull, "/x/" + std::string(80, 'n') + ".ini"}), 3);
}

// The session file is not a regular file: a folder, a FIFO (whose open would wait for a writer
// that never comes), a device that never ends. Error 75 at once, reported like any other number,
// and the new game of the defaults.
TEST_F(Sesion, UnFicheroQueNoEsRegularEsElError75) {
    const std::string ruta = carpeta / FICHERO_SESION;
    for (const std::string tipo : {"carpeta", "fifo", "/dev/zero", "/dev/null"}) {
        std::filesystem::remove_all(ruta);
        std::unique_ptr<WatchedFifo> fifo;
        if (tipo == "carpeta")
            std::filesystem::create_directory(ruta);
        else if (tipo == "fifo")
            fifo = std::make_unique<WatchedFifo>(ruta);
        else
            std::filesystem::create_symlink(tipo, ruta);
        Arranca();
        vistos.clear();
        CargaSesion();
        EXPECT_EQ(vistos,
                  (std::vector<Mensaje>{{TITULO_ERROR, "INI ERROR 75\r\nTESEL31.INI: no es un fichero normal", 3, 1}}))
            << tipo;
        EXPECT_EQ(G.NumeroError, 75) << tipo;
        EXPECT_EQ(G.NroPiezas, 64) << tipo;
        TableroConsistente();
        if (fifo) {
            EXPECT_FALSE(fifo->Blocked()) << "the loader waited on the FIFO";
        }
    }
}

// A session file far larger than any game (an 800-piece one is about 20 KB) is not read: error
// 7, though what it starts with is a good game. It is reported as too big, not as a lack of
// memory.
TEST_F(Sesion, UnFicheroDesmesuradoEsElError7) {
    GuardaPartida();
    carpeta.write(FICHERO_SESION, carpeta.read(FICHERO_SESION) + std::string(TEXT_FILE_LIMIT, ' '));
    CargaSesion();
    EXPECT_EQ(vistos, (std::vector<Mensaje>{{TITULO_ERROR, "INI ERROR 7\r\nTESEL31.INI: fichero demasiado grande", 3, 1}}));
    EXPECT_EQ(G.NumeroError, 7);
    EXPECT_EQ(G.FactorPegado, 50);
    TableroConsistente();
}

// What an editor or a copy between systems leaves in the file loses nothing: the game comes
// back whole.
struct Retoque {
    const char* que;
    std::function<std::string(const std::string&)> aplica;
};
void PrintTo(const Retoque& r, std::ostream* os) { *os << r.que; }
class FicheroRetocado : public Sesion, public ::testing::WithParamInterface<Retoque> {};

std::string CambiaFinesDeLinea(const std::string& texto, const std::string& fin) {
    std::string r;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto.compare(i, 2, "\r\n") == 0) {
            r += fin;
            ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

TEST_P(FicheroRetocado, LaPartidaVuelveEntera) {
    GuardaPartida();
    carpeta.write(FICHERO_SESION, GetParam().aplica(carpeta.read(FICHERO_SESION)));
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    EXPECT_EQ(G.RutaImagen, guardado.RutaImagen);
    EXPECT_EQ(G.FactorPegado, 35);
    EXPECT_EQ(G.NombreJugador, "Sa\"ra    ");
    EXPECT_EQ(G.MostrarSiempre(4), FALSO);
    EXPECT_EQ(G.Segundos, guardado.Segundos);
    EXPECT_EQ(G.CarpetaImagen, guardado.CarpetaImagen);
    EXPECT_EQ(TableroActual(), tablero);
    TableroConsistente();
}

INSTANTIATE_TEST_SUITE_P(
    Retoques, FicheroRetocado,
    ::testing::Values(
        Retoque{"a UTF-8 byte-order mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
        Retoque{"a blank line after every line", [](const std::string& t) { return CambiaFinesDeLinea(t, "\r\n\r\n"); }},
        Retoque{"blank lines before and after", [](const std::string& t) { return "\r\n \r\n" + t + "\r\n\r\n"; }},
        Retoque{"CR CR LF line ends", [](const std::string& t) { return CambiaFinesDeLinea(t, "\r\r\n"); }},
        Retoque{"LF line ends", [](const std::string& t) { return CambiaFinesDeLinea(t, "\n"); }},
        Retoque{"a mark and doubled ends",
                [](const std::string& t) { return "\xEF\xBB\xBF" + CambiaFinesDeLinea(t, "\r\r\n\n"); }}),
    [](const ::testing::TestParamInfo<Retoque>& i) { return "caso" + std::to_string(i.index); });

// The image has gone: the settings and the bars are the file's, the picture is blank.
TEST_F(Sesion, SinLaImagenSePideOtra) {
    GuardaPartida();
    std::filesystem::remove(carpeta / "foto.bmp");
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{CargarImagen(carpeta / "foto.bmp")});
    EXPECT_EQ(G.NumeroError, 0);
    EXPECT_EQ(G.FactorPegado, 35);
    EXPECT_EQ(G.ColorFondo, 4);
    EXPECT_EQ(G.MostrarSiempre(4), FALSO);
    EXPECT_EQ(G.MostrarDerecho(7), VERDADERO);
    EXPECT_EQ(G.ImagenCorrecta, FALSO);
    OrigenEnBlanco();
    EXPECT_EQ(G.PiezasLado, 4);  // the new game keeps the file's cut
    EXPECT_EQ(G.NroPiezas, 16);
    TableroConsistente();
}

// The working image (the file at its zoom) must be 320 to 4096 wide and 240 to 2160 high,
// whatever the screen (640 x 480 here): a game saved on a larger screen opens on this one.
struct Medida {
    int ancho, alto, zoom;
    bool valida;
    int anchoZoom, altoZoom;
};
class MedidaDeImagen : public Sesion, public ::testing::WithParamInterface<Medida> {};

TEST_P(MedidaDeImagen, DentroDeLosLimites) {
    const Medida m = GetParam();
    GuardaPartida(0, 3, m.ancho, m.alto, m.zoom);
    CargaSesion();
    TableroConsistente();
    EXPECT_EQ(ventana.Pic_W.Width(), 0);  // the loading buffer has given its memory back
    EXPECT_EQ(ventana.Pic_W.Height(), 0);
    if (m.valida) {
        EXPECT_EQ(vistos, std::vector<Mensaje>{});
        EXPECT_EQ(ventana.Pic_Origin.Width(), m.anchoZoom);
        EXPECT_EQ(ventana.Pic_Origin.Height(), m.altoZoom);
        EXPECT_EQ(G.Zoom, m.zoom);
        EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
        EXPECT_EQ(TableroActual(), tablero);
    } else {
        EXPECT_EQ(vistos, std::vector<Mensaje>{ImagenNoValida(m.anchoZoom, m.altoZoom)});
        EXPECT_EQ(G.Zoom, 100);
        EXPECT_EQ(G.ImagenCorrecta, FALSO);
        OrigenEnBlanco();
    }
}

INSTANTIATE_TEST_SUITE_P(Limites, MedidaDeImagen,
                         ::testing::Values(Medida{320, 240, 100, true, 320, 240}, Medida{4096, 2160, 100, true, 4096, 2160},
                                           Medida{1600, 1000, 100, true, 1600, 1000},
                                           Medida{160, 120, 200, true, 320, 240}, Medida{2048, 1536, 50, true, 1024, 768},
                                           Medida{319, 240, 100, false, 319, 240}, Medida{320, 239, 100, false, 320, 239},
                                           Medida{4097, 2160, 100, false, 4097, 2160},
                                           Medida{4096, 2161, 100, false, 4096, 2161},
                                           Medida{820, 433, 500, false, 4100, 2165}));

// Irregular pieces on a picture wider than 2.1 or taller than 1 / 2.1 would leave much of it
// in no piece, and on pieces under 24 pixels their knobs break up: the game comes back in
// rectangles, and otherwise whole. Other shapes come back as they were, at any ratio and size.
struct FormaSegunMedida {
    int ancho, alto, zoom, lado, tipo, tipoRestaurado;
};
class FormaDeLaImagen : public Sesion, public ::testing::WithParamInterface<FormaSegunMedida> {};

TEST_P(FormaDeLaImagen, IrregularesSoloDondeCaben) {
    const FormaSegunMedida f = GetParam();
    GuardaPartida(f.tipo, f.lado, f.ancho, f.alto, f.zoom);
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    EXPECT_EQ(G.TipoPieza, f.tipoRestaurado);
    EXPECT_EQ(G.PiezasDobles, guardado.PiezasDobles);
    EXPECT_EQ(G.NroPiezas, guardado.NroPiezas);
    EXPECT_EQ(G.PiezasLado, f.lado);
    EXPECT_EQ(G.Segundos, guardado.Segundos);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(G.ImagenRestaurada, FALSO);
    EXPECT_EQ(TableroActual(), tablero);
    TableroConsistente();
}

INSTANTIATE_TEST_SUITE_P(Proporciones, FormaDeLaImagen,
                         ::testing::Values(FormaSegunMedida{880, 400, 100, 4, 1, 0},   // 2.2
                                           FormaSegunMedida{360, 800, 95, 4, 1, 0},    // 0.45, at 342 x 760
                                           FormaSegunMedida{840, 400, 100, 4, 1, 1},   // 2.1, still allowed
                                           FormaSegunMedida{357, 750, 100, 4, 1, 1},   // 0.476, still allowed
                                           FormaSegunMedida{1000, 400, 100, 4, 5, 5},  // stars at 2.5
                                           FormaSegunMedida{1000, 240, 100, 4, 2, 2},  // circles at 4.2
                                           FormaSegunMedida{1000, 400, 100, 4, 0, 0},
                                           FormaSegunMedida{320, 240, 100, 13, 1, 0},  // pieces of 24 x 18
                                           FormaSegunMedida{480, 240, 100, 16, 1, 0},  // 30 x 15
                                           FormaSegunMedida{320, 240, 100, 10, 1, 1},  // 32 x 24
                                           FormaSegunMedida{320, 240, 100, 20, 5, 5}));  // stars of 16 x 12

// A zoom far beyond any limit is refused without making the huge picture first.
TEST_F(Sesion, UnZoomDesmesuradoSeRechaza) {
    GuardaPartida();
    Cambia(",100,\"" + Utf8Left(carpeta.path(), 2), ",32000,\"" + Utf8Left(carpeta.path(), 2));
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{ImagenNoValida(128000, 96000)});
    OrigenEnBlanco();
    TableroConsistente();
}

// A small file that claims a huge picture is refused from its header, before anything is
// decoded, and the loading buffer keeps nothing: the working image's size alone decides.
struct Desmesurada {
    const char* que;
    std::function<void(const std::string&)> escribe;
    int ancho, alto;  // what the header claims, at zoom 100
};
void PrintTo(const Desmesurada& d, std::ostream* os) { *os << d.que; }
class ImagenDesmesurada : public Sesion, public ::testing::WithParamInterface<Desmesurada> {};

TEST_P(ImagenDesmesurada, SeRechazaPorSuCabecera) {
    const Desmesurada d = GetParam();
    GuardaPartida();
    d.escribe(carpeta / "foto.bmp");
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{ImagenNoValida(d.ancho, d.alto)});
    EXPECT_EQ(G.ImagenCorrecta, FALSO);
    EXPECT_EQ(G.Zoom, 100);
    EXPECT_EQ(ventana.Pic_W.Width(), 0);
    EXPECT_EQ(ventana.Pic_W.Height(), 0);
    OrigenEnBlanco();
    TableroConsistente();
}

void Escribe(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

std::string BmpCortado(int ancho, int alto) {  // a 24-bit header and one pixel of its data
    BmpBuilder b;
    b.width = ancho;
    b.height = alto;
    b.data = {1, 2, 3};
    const std::vector<uint8_t> v = b.bytes();
    return {v.begin(), v.end()};
}

INSTANTIATE_TEST_SUITE_P(
    Cabeceras, ImagenDesmesurada,
    ::testing::Values(
        Desmesurada{"RLE8 of 10000 x 10000", [](const std::string& r) { EscribeBmpRle(r, 10000, 10000); },
                    10000, 10000},
        Desmesurada{"RLE8 beyond what we decode",
                    [](const std::string& r) { EscribeBmpRle(r, 20000, 15000); }, 20000, 15000},
        Desmesurada{"24 bits cut short", [](const std::string& r) { Escribe(r, BmpCortado(10000, 10000)); }, 10000,
                    10000},
        Desmesurada{"PNG of 10000 x 10000", [](const std::string& r) { Escribe(r, testpng::BlackPng(10000, 10000)); },
                    10000, 10000},
        Desmesurada{"PNG claiming 20000 x 20000",
                    [](const std::string& r) { Escribe(r, testpng::BlackPng(4, 4, 20000, 20000)); }, 20000, 20000}),
    [](const ::testing::TestParamInfo<Desmesurada>& i) { return "caso" + std::to_string(i.index); });

// A picture that is large but legal at its zoom is read at its zoom, row by row: the whole
// picture (300 MB here) is never held, and the loading buffer stays empty.
TEST_F(Sesion, UnaImagenGrandeConZoomSeRestaura) {
    GuardaPartida(0, 4, 1000, 750, 100);
    ASSERT_TRUE(EscribeBmpRle(carpeta / "foto.bmp", 10000, 7500));
    Cambia(",100,\"" + Utf8Left(carpeta.path(), 2), ",10,\"" + Utf8Left(carpeta.path(), 2));
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.Zoom, 10);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 1000);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 750);
    EXPECT_EQ(ventana.Pic_Origin.Point(500, 400), RGB(0x20, 0x30, 0x40));  // the first palette colour
    EXPECT_EQ(ventana.Pic_W.Width(), 0);
    EXPECT_EQ(ventana.Pic_W.Height(), 0);
    EXPECT_TRUE(ventana.Pic_W.CurrentPicture().empty());
    EXPECT_EQ(TableroActual(), tablero);
    TableroConsistente();
}

// A picture turned as its EXIF orientation says is restored turned only when the file says
// so: a game saved before pictures were turned (no mark) comes back as it was played.
TEST_F(Sesion, LaMarcaDeOrientacionDiceSiLaImagenSeGira) {
    GuardaPartida(0, 4, 500, 400, 100);
    // The saved game's picture becomes a JPEG stored 400 x 500 and tagged to be turned a
    // quarter clockwise: 500 x 400 upright.
    const std::string jpeg = carpeta / "foto.jpg";
    ASSERT_TRUE(EscribeJpeg(ImagenDeDetalle(400, 500), jpeg, {.orientacion = 6}));
    Cambia("foto.bmp", "foto.jpg");
    Cambia("\"foto.bmp\"", "\"foto.jpg\"");
    StretchedCopy girada{500, 400, {}};
    int w = 0, h = 0;
    ASSERT_EQ(LoadPictureStretched(jpeg, true, {&girada}, w, h), 0);
    Picture comoEsta;
    ASSERT_EQ(LoadPictureWhole(jpeg, comoEsta), 0);
    const std::string conMarca = carpeta.read(FICHERO_SESION);
    ASSERT_NE(conMarca.find("\"ImagenOrientada\",#FALSE#\r\n"), std::string::npos);

    // Marked turned: restored turned, the board as it was.
    Cambia("\"ImagenOrientada\",#FALSE#", "\"ImagenOrientada\",#TRUE#");
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.ImagenOrientada, VERDADERO);
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, girada.picture->pixels);
    EXPECT_EQ(TableroActual(), tablero);
    TableroConsistente();
    ASSERT_EQ(GuardaSesion(), 0);
    EXPECT_NE(carpeta.read(FICHERO_SESION).find("\"ImagenOrientada\",#TRUE#\r\n"), std::string::npos);

    // Without the mark, as the earlier versions wrote it: the picture as stored, 400 x 500.
    std::string sinMarca = conMarca;
    sinMarca.erase(sinMarca.find("\"ImagenOrientada\""));
    carpeta.write(FICHERO_SESION, sinMarca);
    Arranca();
    vistos.clear();
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.ImagenOrientada, FALSO);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 400);
    EXPECT_EQ(ventana.Pic_Origin.Height(), 500);
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, comoEsta.pixels);
    TableroConsistente();
    ASSERT_EQ(GuardaSesion(), 0);
    EXPECT_NE(carpeta.read(FICHERO_SESION).find("\"ImagenOrientada\",#FALSE#\r\n"), std::string::npos)
        << "saved again, it stays as stored";
}

// The picture is a FIFO: refused at once, without waiting for a writer, as a missing picture.
TEST_F(Sesion, UnaImagenQueEsUnFifoPideOtra) {
    GuardaPartida();
    std::filesystem::remove(carpeta / "foto.bmp");
    WatchedFifo fifo(carpeta / "foto.bmp");
    CargaSesion();
    EXPECT_FALSE(fifo.Blocked()) << "the loader waited on the FIFO";
    EXPECT_EQ(vistos, std::vector<Mensaje>{CargarImagen(carpeta / "foto.bmp")});
    EXPECT_EQ(G.FactorPegado, 35);
    OrigenEnBlanco();
    TableroConsistente();
}

// Names on disk need not be UTF-8. A path is first tried as its own bytes, and a picture found
// by them is restored and saved again with those very bytes; an 8-bit file of an earlier
// version that names a UTF-8 name on disk still finds it through Latin-1.
struct NombreEnDisco {
    const char* que;
    std::string enDisco;    // the picture's name in the folder
    std::string enFichero;  // the bytes of the name in the session file
    bool restaura;
    std::string leida;      // RutaImagen's name after the restore, and as it is saved again
};
void PrintTo(const NombreEnDisco& n, std::ostream* os) { *os << n.que; }
class RutaNoUtf8 : public Sesion, public ::testing::WithParamInterface<NombreEnDisco> {};

TEST_P(RutaNoUtf8, SeBuscaPorSusBytes) {
    const NombreEnDisco n = GetParam();
    GuardaPartida();
    std::filesystem::rename(carpeta / "foto.bmp", carpeta / n.enDisco);
    Cambia("/foto.bmp\"", "/" + n.enFichero + "\"");
    CargaSesion();
    const std::string ruta = carpeta / n.leida;
    EXPECT_EQ(G.RutaImagen, ruta);
    if (n.restaura) {
        EXPECT_EQ(vistos, std::vector<Mensaje>{});
        EXPECT_EQ(TableroActual(), tablero);
    } else {
        EXPECT_EQ(vistos, std::vector<Mensaje>{CargarImagen(ruta)});
    }
    GuardaSesion();
    EXPECT_EQ(carpeta.read(FICHERO_SESION).substr(0, ruta.size() + 3), "\"" + ruta + "\",");
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, RutaNoUtf8,
    ::testing::Values(NombreEnDisco{"a Latin-1 name on disk", "fot\xF3.bmp", "fot\xF3.bmp", true, "fot\xF3.bmp"},
                      NombreEnDisco{"a UTF-8 name, an 8-bit file", "fotó.bmp", "fot\xF3.bmp", true, "fotó.bmp"},
                      NombreEnDisco{"a UTF-8 name, a UTF-8 file", "fotó.bmp", "fotó.bmp", true, "fotó.bmp"},
                      NombreEnDisco{"neither", "otra.bmp", "fot\xF3.bmp", false, "fotó.bmp"}),
    [](const ::testing::TestParamInfo<NombreEnDisco>& i) { return "caso" + std::to_string(i.index); });

// The folder of the picture is a path too: a folder whose name is not UTF-8 is kept as its bytes.
TEST_F(Sesion, LaCarpetaDeLaImagenSeBuscaPorSusBytes) {
    const std::string enBytes = carpeta / "im\xE1genes";
    std::filesystem::create_directory(enBytes);
    GuardaPartida();
    std::filesystem::rename(carpeta / "foto.bmp", enBytes + "/foto.bmp");
    Cambia("/foto.bmp\"", "/im\xE1genes/foto.bmp\"");
    Cambia("\"" + carpeta.path() + "\"\r\n", "\"" + enBytes + "\"\r\n");
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.RutaImagen, enBytes + "/foto.bmp");
    EXPECT_EQ(G.CarpetaImagen, enBytes);
}

// Any failure while reading lines 1 to 13 goes the way of a missing image, even with the image
// there; the fields read before it are the file's, the others those of a first start.
struct Cabecera {
    const char* que;
    const char* por;
};
class CabeceraDanada : public Sesion, public ::testing::WithParamInterface<Cabecera> {};

TEST_P(CabeceraDanada, LlevaACargarImagen) {
    GuardaPartida();
    Cambia(GetParam().que, GetParam().por);
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{CargarImagen(carpeta / "foto.bmp")});
    OrigenEnBlanco();
    TableroConsistente();
    EXPECT_GE(G.ColorFondo, 0);
    EXPECT_LE(G.ColorFondo, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Lineas1a13, CabeceraDanada,
    ::testing::Values(Cabecera{",35,4,", ",treinta,4,"},                 // a non-number in line 1
                      Cabecera{",35,4,", ",35,9,"},                      // ColorFondo out of range
                      Cabecera{"#FALSE#,#FALSE#", "SI,#FALSE#"},                // a bar line
                      Cabecera{"\"foto.bmp\",16,4,", "\"foto.bmp\",17,4,"},  // NroPiezas not the cut's
                      Cabecera{"\"foto.bmp\",16,4,", "\"foto.bmp\",16,25,"},  // PiezasLado out of range
                      Cabecera{",0,1,-1,259217,", ",0,1,-1,-5,"}));          // a negative time

TEST_F(Sesion, NroPiezasIncoherenteNoRestauraNada) {
    GuardaPartida();
    Cambia("\"foto.bmp\",16,4,", "\"foto.bmp\",32,4,");
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{CargarImagen(carpeta / "foto.bmp")});
    EXPECT_EQ(G.NroPiezas, 16);
    EXPECT_EQ(G.Piezas.Superior(), 16);
    TableroConsistente();
}

// The file ends before its piece lines do: the game is restored and the pieces without a
// line lie loose at (1, 1).
TEST_F(Sesion, UnFicheroCortadoEnLasPiezasSeRepara) {
    GuardaPartida();
    Corta(13 + 10);
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    TableroConsistente();
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(G.Piezas(i), tablero.piezas[static_cast<size_t>(i - 1)]) << i;
    for (int i = 11; i <= 16; ++i) {
        EXPECT_EQ(G.Piezas(i).X, 1) << i;
        EXPECT_EQ(G.Piezas(i).Y, 1) << i;
    }
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(G.Orden(k), tablero.orden[static_cast<size_t>(k - 1)]) << k;
}

TEST_F(Sesion, UnFicheroCortadoEnLaCabeceraPideOtraImagen) {
    GuardaPartida();
    Corta(7);
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{CargarImagen(carpeta / "foto.bmp")});
    EXPECT_EQ(G.FactorPegado, 35);  // line 1 was whole
    TableroConsistente();
}

TEST_F(Sesion, UnaLineaDePiezaIlegibleSeRepara) {
    GuardaPartida();
    const Pieza p = tablero.piezas[4];
    const std::string linea = std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.XOrigen) + "," +
                              std::to_string(p.YOrigen) + "," + std::to_string(tablero.orden[4]) + "\r\n";
    Cambia("\r\n" + linea, "\r\n" + std::to_string(p.X) + ",abc,0,0,0\r\n");
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    TableroConsistente();
    EXPECT_EQ(G.Piezas(5).X, 1);
    EXPECT_EQ(G.Orden(5), tablero.orden[4]);  // the one number missing from the others
}

TEST_F(Sesion, UnOrdenRotoSeRepara) {
    GuardaPartida();
    std::string texto = carpeta.read(FICHERO_SESION);
    // Every piece line names the first piece of the stack.
    std::string arreglado;
    size_t inicio = 0;
    for (int linea = 1; inicio < texto.size(); ++linea) {
        const size_t fin = texto.find("\r\n", inicio) + 2;
        std::string l = texto.substr(inicio, fin - inicio);
        if (linea > 13) l = l.substr(0, l.rfind(',') + 1) + std::to_string(tablero.orden[0]) + "\r\n";
        arreglado += l;
        inicio = fin;
    }
    carpeta.write(FICHERO_SESION, arreglado);
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    TableroConsistente();
    EXPECT_EQ(G.Orden(1), tablero.orden[0]);
    EXPECT_EQ(TableroActual().piezas, tablero.piezas);
}

// A piece far off the board, or beyond the board of a smaller screen, comes back onto it.
TEST_F(Sesion, LasPiezasLejanasVuelvenAlTablero) {
    GuardaPartida();
    const Pieza p = tablero.piezas[8];
    Cambia("\r\n" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.XOrigen) + ",",
           "\r\n30000,-9000," + std::to_string(p.XOrigen) + ",");
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    TableroConsistente();
    EXPECT_EQ(G.Piezas(9).X, 624 - 50);
    EXPECT_EQ(G.Piezas(9).Y, -38);
}

// The game is saved in CarpetaPrograma wherever the current folder is, and replaces the last.
TEST_F(Sesion, GuardaSesionEscribeEnLaCarpetaDelPrograma) {
    TempFolder otra;
    ASSERT_EQ(ChDir(otra.path()), 0);
    GuardaPartida();
    EXPECT_TRUE(std::filesystem::exists(carpeta / FICHERO_SESION));
    EXPECT_FALSE(std::filesystem::exists(otra / FICHERO_SESION));
    const std::string primero = carpeta.read(FICHERO_SESION);

    CargaSesion();
    G.Segundos = 5;
    GuardaSesion();
    const std::string segundo = carpeta.read(FICHERO_SESION);
    EXPECT_NE(segundo, primero);
    EXPECT_NE(segundo.find(",5,100,"), std::string::npos);

    // A save that cannot be written keeps the last file and says nothing.
    G.Segundos = 6;
    FileFault fallo;
    {
        FalloDeEscritura discoLleno(ENOSPC);
        EXPECT_EQ(GuardaSesion(&fallo), ERR_DISK_FULL);
    }
    EXPECT_EQ(fallo.cause, FileCause::DiskFull);
    EXPECT_EQ(carpeta.read(FICHERO_SESION), segundo);
    chmod((carpeta / FICHERO_SESION).c_str(), 0444);  // read-only: kept, not replaced
    EXPECT_EQ(GuardaSesion(&fallo), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(fallo.cause, FileCause::NoWritePermission);
    EXPECT_EQ(carpeta.read(FICHERO_SESION), segundo);
    chmod((carpeta / FICHERO_SESION).c_str(), 0644);
    G.CarpetaPrograma = carpeta / "ya-no-existe";
    GuardaSesion();
    EXPECT_EQ(carpeta.read(FICHERO_SESION), segundo);
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    for (const std::string& nombre : Nombres(carpeta.path()))
        EXPECT_FALSE(IsTemporaryFileName(nombre)) << "left behind: " << nombre;
}

// A session file the player made a link stays that link: the game is saved into its target,
// and read back from it.
TEST_F(Sesion, UnaSesionEnlazadaSigueSiendoElEnlace) {
    TempFolder otra;
    GuardaPartida();
    std::filesystem::rename(carpeta / FICHERO_SESION, otra / "partida.ini");
    std::filesystem::create_symlink(otra / "partida.ini", carpeta / FICHERO_SESION);
    CargaSesion();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    G.Segundos = 77;
    ASSERT_EQ(GuardaSesion(), 0);
    EXPECT_EQ(std::filesystem::read_symlink(carpeta / FICHERO_SESION), otra / "partida.ini");
    EXPECT_NE(otra.read("partida.ini").find(",77,100,"), std::string::npos);
    G.Segundos = 0;
    CargaSesion();
    EXPECT_EQ(G.Segundos, 77);
}

}  // namespace
