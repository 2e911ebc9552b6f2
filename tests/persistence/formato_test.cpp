// The session file's layout without windows: the exact text the writer produces, every field
// read back, the text encoding, the checks of the reader's steps and the board repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/comun.h"
#include "persistence/formato_sesion.h"
#include "platform/system/folders.h"
#include "tests/support/fallo_escritura.h"
#include "tests/support/partida.h"
#include "tests/support/tablero.h"
#include "tests/support/tempfolder.h"

namespace {

using partida::Tablero;
using partida::TableroActual;

class FormatoSesion : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        G.CarpetaPrograma = carpeta.path();
    }

    // Writes the state to the session file and puts the record back to its start-up state.
    std::string Guarda() {
        EXPECT_EQ(GuardaFicheroSesion(ruta), 0);
        ReiniciaEstado();
        G.CarpetaPrograma = carpeta.path();
        return carpeta.read(FICHERO_SESION);
    }

    // The reader's steps over `ruta`, with the piece table sized as the cut would size it.
    struct Lectura {
        bool ajustes = false, comandos = false, puzzle = false;
        std::vector<bool> leidas;
    };
    Lectura Lee() {
        TextFile f;
        Lectura l;
        EXPECT_EQ(f.Open(ruta, FileMode::Input), 0);
        PonValoresIniciales();
        l.ajustes = LeeAjustes(f);
        l.comandos = LeeComandos(f);
        l.puzzle = LeePuzzle(f);
        if (l.puzzle) l.leidas = LeePiezas(f);
        return l;
    }

    TempFolder carpeta;
    const std::string ruta = carpeta / FICHERO_SESION;
};

// A 3 x 3 game of rectangles cut from a 320 x 240 image: pieces of 106 x 80.
void PartidaPequena() {
    G.RutaImagen = "/home/ana/imagenes/gato.bmp";
    G.FactorPegado = 45;
    G.ColorFondo = 2;
    G.ModoCronometro = 1;
    G.ModeloVisible = VERDADERO;
    G.NombreJugador = FijaTexto("Ana", LARGO_NOMBRE);
    G.Velocidad = 100;
    G.Sonido = 2;
    G.Pistas = 1;
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        G.MostrarSiempre(i) = i % 2 == 1 ? VERDADERO : FALSO;
        G.MostrarDerecho(i) = i % 2 == 0 ? VERDADERO : FALSO;
    }
    G.NombreImagen = "gato.bmp";
    G.ImagenRestaurada = FALSO;
    G.PartidaValida = VERDADERO;
    G.Segundos = 70000;
    G.Zoom = 100;
    G.UnidadImagen = "/h";
    G.CarpetaImagen = "/home/ana/imagenes";
    partida::Corta(3, 0, 106, 80);
    G.Piezas(1).X = 400;  // piece 1 belongs at (212, 160), bottom right
    G.Piezas(1).Y = -20;
    G.Piezas(5).X = 7;
    G.Orden(1) = 5;
    G.Orden(5) = 1;
}

TEST_F(FormatoSesion, ElFicheroTieneLaDisposicionExacta) {
    PartidaPequena();
    const std::string texto = Guarda();
    const std::string esperado =
        "\"/home/ana/imagenes/gato.bmp\",45,2,1,#TRUE#,\"Ana      \",100,2,1\r\n"
        "#TRUE#,#FALSE#\r\n#FALSE#,#TRUE#\r\n#TRUE#,#FALSE#\r\n#FALSE#,#TRUE#\r\n#TRUE#,#FALSE#\r\n#FALSE#,#TRUE#\r\n"
        "#TRUE#,#FALSE#\r\n#FALSE#,#TRUE#\r\n#TRUE#,#FALSE#\r\n#FALSE#,#TRUE#\r\n#TRUE#,#FALSE#\r\n"
        "\"gato.bmp\",9,3,0,0,-1,70000,100,\"/h\",\"/home/ana/imagenes\"\r\n"
        "400,-20,212,160,5\r\n"  // piece 1 and Orden(1)
        "106,160,106,160,2\r\n"
        "0,160,0,160,3\r\n"
        "212,80,212,80,4\r\n"
        "7,80,106,80,1\r\n"
        "0,80,0,80,6\r\n"
        "212,0,212,0,7\r\n"
        "106,0,106,0,8\r\n"
        "0,0,0,0,9\r\n"
        "\"ImagenOrientada\",#FALSE#\r\n";  // after the pieces, where earlier readers stop
    EXPECT_EQ(texto, esperado);
    EXPECT_FALSE(std::filesystem::exists(ruta + ".tmp"));
}

// Every field comes back: the -1 flags, a time beyond 16 bits, a double shape with its
// 2 x PiezasLado² piece lines, a name with a double quote, texts with the escape characters.
TEST_F(FormatoSesion, CadaCampoVuelveIgual) {
    PartidaPequena();
    G.RutaImagen = "/fotos/50% \"mejor\".bmp";
    G.NombreJugador = FijaTexto("Jo\"e%22", LARGO_NOMBRE);
    G.ModeloVisible = VERDADERO;
    G.ImagenRestaurada = VERDADERO;
    G.PartidaValida = VERDADERO;
    G.Segundos = 123456789;
    G.Zoom = 165;
    G.CarpetaImagen = "/fotos";
    partida::Corta(5, 4, 64, 48);  // ellipses: 50 pieces
    partida::Dispersa(520, 440);
    const Comun antes = G;
    const Tablero tablero = TableroActual();

    Guarda();
    const Lectura l = Lee();
    EXPECT_TRUE(l.ajustes);
    EXPECT_TRUE(l.comandos);
    ASSERT_TRUE(l.puzzle);
    std::vector<bool> todas(51, true);
    todas[0] = false;
    EXPECT_EQ(l.leidas, todas);

    EXPECT_EQ(G.RutaImagen, antes.RutaImagen);
    EXPECT_EQ(G.FactorPegado, antes.FactorPegado);
    EXPECT_EQ(G.ColorFondo, antes.ColorFondo);
    EXPECT_EQ(G.ModoCronometro, antes.ModoCronometro);
    EXPECT_EQ(G.ModeloVisible, VERDADERO);
    EXPECT_EQ(G.NombreJugador, "Jo\"e%22  ");
    EXPECT_EQ(G.Velocidad, antes.Velocidad);
    EXPECT_EQ(G.Sonido, antes.Sonido);
    EXPECT_EQ(G.Pistas, antes.Pistas);
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        EXPECT_EQ(G.MostrarSiempre(i), antes.MostrarSiempre(i)) << i;
        EXPECT_EQ(G.MostrarDerecho(i), antes.MostrarDerecho(i)) << i;
    }
    EXPECT_EQ(G.NombreImagen, antes.NombreImagen);
    EXPECT_EQ(G.NroPiezas, 50);
    EXPECT_EQ(G.PiezasLado, 5);
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(G.TipoPieza, 4);
    EXPECT_EQ(G.PiezasDobles, 1);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(G.Segundos, 123456789);
    EXPECT_EQ(G.Zoom, 165);
    EXPECT_EQ(G.UnidadImagen, antes.UnidadImagen);
    EXPECT_EQ(G.CarpetaImagen, antes.CarpetaImagen);
    EXPECT_EQ(TableroActual(), tablero);
}

TEST_F(FormatoSesion, UnNombreCortoSeEscribeConBlancos) {
    PartidaPequena();
    G.NombreJugador = "Eva";  // not yet at its fixed length
    const std::string texto = Guarda();
    EXPECT_NE(texto.find(",\"Eva      \","), std::string::npos);
    Lee();
    EXPECT_EQ(G.NombreJugador, "Eva      ");
    G.NombreJugador = "Maximiliano";
    Guarda();
    Lee();
    EXPECT_EQ(G.NombreJugador, "Maximilia");
}

// Each text field is UTF-8 when it is valid UTF-8, and Latin-1 otherwise (a field mixing both
// is not UTF-8); the name keeps nine characters, however many bytes they take; and whatever was
// read is written back as UTF-8.
struct Nombre {
    const char* enFichero;  // the bytes of NombreJugador and NombreImagen in the file
    const char* jugador;    // NombreJugador read
    const char* imagen;     // NombreImagen read
};
class CodificacionDeCampos : public FormatoSesion, public ::testing::WithParamInterface<Nombre> {};

TEST_P(CodificacionDeCampos, Utf8OLatin1YNueveCaracteres) {
    const Nombre n = GetParam();
    PartidaPequena();
    std::string texto = Guarda();
    texto.replace(texto.find("\"Ana      \""), 11, std::string("\"") + n.enFichero + "\"");
    texto.replace(texto.find("\"gato.bmp\""), 10, std::string("\"") + n.enFichero + "\"");
    carpeta.write(FICHERO_SESION, texto);
    const Lectura l = Lee();
    EXPECT_TRUE(l.ajustes && l.puzzle);
    EXPECT_EQ(G.NombreJugador, n.jugador);
    EXPECT_EQ(Utf8Length(G.NombreJugador), 9u);
    EXPECT_EQ(G.NombreImagen, n.imagen);
    texto = Guarda();
    EXPECT_NE(texto.find(",\"" + CodificaTexto(n.jugador) + "\","), std::string::npos);
    EXPECT_NE(texto.find("\"" + CodificaTexto(n.imagen) + "\","), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, CodificacionDeCampos,
    ::testing::Values(Nombre{"Bego\xC3\xB1" "a \xC3\x91\xC3\xBA\xC3\xB1" "ez", "Begoña Ñú", "Begoña Ñúñez"},
                      Nombre{"Bego\xF1" "a \xD1\xFA\xF1" "ez", "Begoña Ñú", "Begoña Ñúñez"},
                      Nombre{"I\xC3\xB1" "aki", "Iñaki    ", "Iñaki"},
                      Nombre{"Jos\xE9", "José     ", "José"},
                      Nombre{"\xC3\xB1o\xF1o", "Ã±oño    ", "Ã±oño"},
                      Nombre{"Jos%22\xE9", "Jos\"é    ", "Jos\"é"}));

struct Texto {
    const char* claro;
    const char* campo;
};
class CodificacionDeTextos : public ::testing::TestWithParam<Texto> {};

TEST_P(CodificacionDeTextos, IdaYVuelta) {
    EXPECT_EQ(CodificaTexto(GetParam().claro), GetParam().campo);
    EXPECT_EQ(DecodificaTexto(GetParam().campo), GetParam().claro);
}

INSTANTIATE_TEST_SUITE_P(Textos, CodificacionDeTextos,
                         ::testing::Values(Texto{"", ""}, Texto{"Ana      ", "Ana      "}, Texto{"a\"b", "a%22b"},
                                           Texto{"\"\"", "%22%22"}, Texto{"50%", "50%25"},
                                           Texto{"%22", "%2522"}, Texto{"a\r\nb", "a%0D%0Ab"},
                                           Texto{"C:\\IMAGENES\\gato,1.bmp", "C:\\IMAGENES\\gato,1.bmp"},
                                           Texto{"Pepé Niño", "Pepé Niño"}));

// Old files hold texts as they were typed: a percent sign that starts none of the four
// sequences reads as it is.
TEST(TextosAntiguos, SeLeenSinCambios) {
    for (const char* antiguo : {"50%.bmp", "100%ZZ", "%", "%2", "a%2a", "%0d", "x%41y"})
        EXPECT_EQ(DecodificaTexto(antiguo), antiguo);
}

// A file written by an earlier version, in its 8-bit code page, with a name it could hold.
TEST_F(FormatoSesion, UnFicheroAntiguoSeLee) {
    std::string texto = "\"C:\\IMAGENES\\PAISAJE.BMP\",50,3,2,#FALSE#,\"Jos\xE9     \",50,1,1\r\n";
    for (int i = 1; i <= NRO_COMANDOS; ++i) texto += "#TRUE#,#FALSE#\r\n";
    texto += "\"PAISAJE.BMP\",9,3,0,1,-1,12,100,\"c:\",\"C:\\IMAGENES\"\r\n";
    for (int i = 1; i <= 9; ++i) texto += "1,2,0,0," + std::to_string(i) + "\r\n";
    carpeta.write(FICHERO_SESION, texto);
    const Lectura l = Lee();
    EXPECT_TRUE(l.ajustes && l.comandos && l.puzzle);
    EXPECT_EQ(G.RutaImagen, "C:\\IMAGENES\\PAISAJE.BMP");
    EXPECT_EQ(G.NombreJugador, "José     ");
    EXPECT_EQ(G.CarpetaImagen, "C:\\IMAGENES");
    EXPECT_EQ(G.Segundos, 12);
}

// Line 1 with one field replaced: the step fails at that field, the fields before it keep the
// file's values and that one keeps the value of a first start.
struct CampoMalo {
    int campo;          // 1..9 on line 1
    const char* valor;  // what the file holds there
    std::function<int16_t()> leido;
    int16_t inicial;    // its value without a file
};
class AjusteFueraDeRango : public FormatoSesion, public ::testing::WithParamInterface<CampoMalo> {};

TEST_P(AjusteFueraDeRango, FallaElPasoYQuedaElValorInicial) {
    const CampoMalo c = GetParam();
    std::vector<std::string> campos = {"\"/i/a.bmp\"", "45", "2", "1", "#TRUE#", "\"Ana\"", "100", "2", "2"};
    campos[static_cast<size_t>(c.campo - 1)] = c.valor;
    std::string texto;
    for (const std::string& campo : campos) texto += (texto.empty() ? "" : ",") + campo;
    carpeta.write(FICHERO_SESION, texto + "\r\n");
    TextFile f;
    ASSERT_EQ(f.Open(ruta, FileMode::Input), 0);
    PonValoresIniciales();
    EXPECT_FALSE(LeeAjustes(f));
    EXPECT_EQ(c.leido(), c.inicial);
    EXPECT_EQ(G.RutaImagen, "/i/a.bmp");
    if (c.campo > 2) {
        EXPECT_EQ(G.FactorPegado, 45);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Linea1, AjusteFueraDeRango,
    ::testing::Values(CampoMalo{2, "101", [] { return G.FactorPegado; }, 50},
                      CampoMalo{2, "-5", [] { return G.FactorPegado; }, 50},
                      CampoMalo{2, "cincuenta", [] { return G.FactorPegado; }, 50},
                      CampoMalo{3, "6", [] { return G.ColorFondo; }, 3},
                      CampoMalo{3, "99999", [] { return G.ColorFondo; }, 3},
                      CampoMalo{4, "0", [] { return G.ModoCronometro; }, 2},
                      CampoMalo{7, "150", [] { return G.Velocidad; }, 50},
                      CampoMalo{8, "3", [] { return G.Sonido; }, 1},
                      CampoMalo{9, "#TRUE#", [] { return G.Pistas; }, 1}));

// Flags hold -1 or 0 whatever number the file has.
TEST_F(FormatoSesion, LasBanderasSoloValenMenosUnoOCero) {
    PartidaPequena();
    Guarda();
    std::string texto = carpeta.read(FICHERO_SESION);
    texto.replace(texto.find("#TRUE#,\"Ana"), 6, "5");
    texto.replace(texto.find(",0,0,-1,70000"), 13, ",7,0,1,70000");
    carpeta.write(FICHERO_SESION, texto);
    const Lectura l = Lee();
    EXPECT_TRUE(l.ajustes && l.puzzle);
    EXPECT_EQ(G.ModeloVisible, VERDADERO);
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
}

// NroPiezas must be the cut's count, PiezasLado² or twice it for the double shapes.
struct Cuenta {
    int lado, tipo, nro;
    bool bien;
    int queda;  // NroPiezas after the step
};
class CuentaDePiezas : public FormatoSesion, public ::testing::WithParamInterface<Cuenta> {};

TEST_P(CuentaDePiezas, DebeSerLaDelCorte) {
    const Cuenta c = GetParam();
    std::string texto;
    texto += "\"/i/a.bmp\",50,3,2,#FALSE#,\"Ana\",50,1,1\r\n";
    for (int i = 1; i <= NRO_COMANDOS; ++i) texto += "#TRUE#,#FALSE#\r\n";
    texto += "\"a.bmp\"," + std::to_string(c.nro) + "," + std::to_string(c.lado) + ",0," + std::to_string(c.tipo) +
             ",0,0,100,\"/i\",\"/i\"\r\n";
    carpeta.write(FICHERO_SESION, texto);
    TextFile f;
    ASSERT_EQ(f.Open(ruta, FileMode::Input), 0);
    PonValoresIniciales();
    LeeAjustes(f);
    LeeComandos(f);
    EXPECT_EQ(LeePuzzle(f), c.bien);
    EXPECT_EQ(G.NroPiezas, c.queda);
    EXPECT_EQ(G.PiezasDobles, G.TipoPieza > 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Linea13, CuentaDePiezas,
                         ::testing::Values(Cuenta{3, 0, 9, true, 9}, Cuenta{3, 1, 18, false, 9},
                                           Cuenta{3, 2, 18, true, 18}, Cuenta{3, 5, 9, false, 18},
                                           Cuenta{20, 3, 800, true, 800}, Cuenta{20, 1, 800, false, 400},
                                           Cuenta{8, 1, 0, false, 64}, Cuenta{8, 1, -64, false, 64},
                                           Cuenta{2, 0, 4, false, 64},    // PiezasLado below 3 keeps 8
                                           Cuenta{21, 0, 441, false, 64}, Cuenta{8, 6, 64, false, 64}));

// ---- the board repair

class Reparacion : public ::testing::Test {
protected:
    static constexpr int ANCHO = 624, ALTO = 500;  // the board of a 400 x 300 image on 640 x 480
    void SetUp() override {
        ReiniciaEstado();
        partida::Corta(4, 1, 100, 75);
        partida::Dispersa(ANCHO, ALTO, 3);
        leidas.assign(static_cast<size_t>(G.NroPiezas) + 1, true);
    }
    std::vector<bool> leidas;
};

TEST_F(Reparacion, UnTableroConsistenteNoCambia) {
    ASSERT_EQ(ProblemaTablero(ANCHO, ALTO), "");
    const Tablero antes = TableroActual();
    ReparaTablero(leidas, ANCHO, ALTO);
    EXPECT_EQ(TableroActual(), antes);
    // Also at the very limits of the board.
    G.Piezas(4).X = static_cast<int16_t>(PosicionMinima(G.AnchoPieza));
    G.Piezas(5).Y = static_cast<int16_t>(PosicionMaxima(G.AltoPieza, ALTO));
    const Tablero limites = TableroActual();
    ReparaTablero(leidas, ANCHO, ALTO);
    EXPECT_EQ(TableroActual(), limites);
    EXPECT_EQ(ProblemaTablero(ANCHO, ALTO), "");
}

TEST_F(Reparacion, LosLimitesDejanMediaPiezaEnElTablero) {
    EXPECT_EQ(PosicionMinima(100), -50);
    EXPECT_EQ(PosicionMaxima(100, 624), 574);
    EXPECT_EQ(PosicionMinima(41), -21);  // the drop rounds 20.5 either way
    EXPECT_EQ(PosicionMaxima(41, 624), 604);
    EXPECT_EQ(PosicionMaxima(100, 20), -30);  // a board narrower than a piece: at least half of it shows
    EXPECT_EQ(PosicionMaxima(100, 0), -50);   // no board at all: one place
}

// Orden keeps the first entry of each piece; the others take the missing numbers in order.
TEST_F(Reparacion, OrdenVuelveASerUnaPermutacion) {
    for (int k = 1; k <= 16; ++k) G.Orden(k) = static_cast<int16_t>(17 - k);
    G.Orden(2) = 16;    // repeats Orden(1)
    G.Orden(5) = 0;     // no piece
    G.Orden(9) = 999;   // beyond NroPiezas
    G.Orden(10) = -3;
    G.Orden(16) = 16;   // repeats too
    // 15, 12, 8 and 7 are missing (Orden(2), (5), (9), (10) held them) and 1 (Orden(16)).
    ReparaTablero(leidas, ANCHO, ALTO);
    const std::vector<int16_t> esperado = {16, 1, 14, 13, 7, 11, 10, 9, 8, 12, 6, 5, 4, 3, 2, 15};
    EXPECT_EQ(TableroActual().orden, esperado);
    EXPECT_EQ(ProblemaTablero(ANCHO, ALTO), "");
}

TEST_F(Reparacion, LasPiezasSinLineaVanAUnoUno) {
    const Tablero antes = TableroActual();
    for (int i : {2, 9, 16}) {
        leidas[static_cast<size_t>(i)] = false;
        G.Piezas(i) = Pieza{};  // as the cut leaves a restored table
        G.Orden(i) = 0;
    }
    ReparaTablero(leidas, ANCHO, ALTO);
    for (int i : {2, 9, 16}) {
        EXPECT_EQ(G.Piezas(i).X, 1) << i;
        EXPECT_EQ(G.Piezas(i).Y, 1) << i;
        EXPECT_EQ(G.Piezas(i).XOrigen, antes.piezas[static_cast<size_t>(i - 1)].XOrigen) << i;
    }
    EXPECT_EQ(G.Piezas(3), antes.piezas[2]);
    EXPECT_EQ(ProblemaTablero(ANCHO, ALTO), "");
}

struct Lejos {
    int x, y;
    int xReparada, yReparada;
};
class PiezaFueraDelTablero : public Reparacion, public ::testing::WithParamInterface<Lejos> {};

TEST_P(PiezaFueraDelTablero, VuelveConMediaPiezaDentro) {
    const Lejos l = GetParam();
    G.Piezas(7).X = static_cast<int16_t>(l.x);
    G.Piezas(7).Y = static_cast<int16_t>(l.y);
    EXPECT_NE(ProblemaTablero(ANCHO, ALTO), "");
    ReparaTablero(leidas, ANCHO, ALTO);
    EXPECT_EQ(G.Piezas(7).X, l.xReparada);
    EXPECT_EQ(G.Piezas(7).Y, l.yReparada);
    EXPECT_EQ(ProblemaTablero(ANCHO, ALTO), "");
}

INSTANTIATE_TEST_SUITE_P(Posiciones, PiezaFueraDelTablero,
                         ::testing::Values(Lejos{30000, 100, 574, 100}, Lejos{100, 30000, 100, 463},
                                           Lejos{-32768, -32768, -50, -38}, Lejos{575, 464, 574, 463},
                                           Lejos{-51, 200, -50, 200}));

TEST_F(Reparacion, LosSitiosSonLosDelCorte) {
    const Tablero antes = TableroActual();
    G.Piezas(1).XOrigen = 0;
    G.Piezas(12).YOrigen = 999;
    ReparaTablero(leidas, ANCHO, ALTO);
    EXPECT_EQ(TableroActual(), antes);
}

TEST_F(Reparacion, ImagenRestauradaSoloConTodasEnSuSitio) {
    G.ImagenRestaurada = VERDADERO;
    ReparaTablero(leidas, ANCHO, ALTO);
    EXPECT_EQ(G.ImagenRestaurada, FALSO);

    partida::Corta(4, 1, 100, 75);  // every piece in place: a finished puzzle
    G.ImagenRestaurada = VERDADERO;
    ReparaTablero(leidas, ANCHO, ALTO);
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
}

// ---- saving

TEST_F(FormatoSesion, UnaGrabacionFallidaDejaElFicheroAnterior) {
    PartidaPequena();
    const std::string anterior = Guarda();
    PartidaPequena();
    G.Segundos = 5;
    {
        FalloDeEscritura discoLleno(ENOSPC);
        FileFault fallo;
        EXPECT_EQ(GuardaFicheroSesion(ruta, true, &fallo), ERR_DISK_FULL);
        EXPECT_EQ(fallo.cause, FileCause::DiskFull);
        EXPECT_EQ(carpeta.read(FICHERO_SESION), anterior);
    }
    EXPECT_EQ(GuardaFicheroSesion(ruta), 0);
    EXPECT_NE(carpeta.read(FICHERO_SESION), anterior);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta.path()), std::filesystem::directory_iterator{}),
              1);  // no temporary file left
}

// A table shorter than NroPiezas writes the lines it has; the reader repairs the others.
TEST_F(FormatoSesion, UnaTablaCortaEscribeLoQueTiene) {
    PartidaPequena();
    G.Piezas.Redimensiona(4);
    const std::string texto = Guarda();
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 13 + 4 + 1);  // and the mark
}

}  // namespace
