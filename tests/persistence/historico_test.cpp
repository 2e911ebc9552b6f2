// The history file: what the loader reads from good and damaged files and which messages it
// shows, and the record of a solved puzzle, appended so that nothing already there is lost.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/comun.h"
#include "persistence/historico.h"
#include "platform/system/folders.h"
#include "platform/system/textfile.h"
#include "platform/toolkit/testing.h"
#include "shell/mensajes.h"
#include "shell/ventana.h"
#include "tests/support/fallo_escritura.h"
#include "tests/support/tempfolder.h"

namespace {

struct Mensaje {
    std::string titulo, texto;
    int lineas, botones;
    bool operator==(const Mensaje&) const = default;
};
void PrintTo(const Mensaje& m, std::ostream* os) {
    *os << "{\"" << m.titulo << "\", \"" << m.texto << "\", " << m.lineas << ", " << m.botones << "}";
}

const char* const TITULO = "Error leyendo el fichero histórico";
const std::string ERROR_53 =
    "No se encuentra el fichero Histórico. Se creará de nuevo la próxima vez que termine de resolver un puzzle.";

const std::string UNO_ILEGIBLE = "No se ha podido leer 1 registro del fichero Histórico.";
std::string Ilegibles(const std::string& cuantos) {
    return "No se han podido leer " + cuantos + " registros del fichero Histórico.";
}

// A line of the file as the game writes it.
std::string Linea(const std::string& fecha, const std::string& imagen, int segundos, const std::string& nombre,
                  const std::string& dificultad = "48.7436") {
    return "\"" + fecha + "\",\"14:05:09\",\"" + imagen + "\",320,240,8,1,64,40,30," + dificultad + "," +
           std::to_string(segundos) + ",50,\"" + nombre + "\"\r\n";
}

class Historico : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        G.CarpetaPrograma = carpeta.path();
        InterceptaMensajes = [this](const std::string& t, const std::string& x, int16_t n, int16_t b) {
            vistos.push_back({t, x, n, b});
        };
    }
    void TearDown() override {
        InterceptaMensajes = nullptr;
        ChDir(carpetaAntes);
    }

    void Carga(const std::string& contenido) {
        carpeta.write(FICHERO_HISTORICO, contenido);
        CargaHistorico();
    }

    // A game as the board leaves it when its last piece is placed.
    static void PartidaTerminada() {
        G.NombreImagen = "paisaje.bmp";
        G.AnchoImagen = 318;
        G.AltoImagen = 240;
        G.PiezasLado = 3;
        G.TipoPieza = 5;
        G.NroPiezas = 18;
        G.AnchoPieza = 106;
        G.AltoPieza = 80;
        G.Dificultad = 33.86034f;
        G.Segundos = 1234567;
        G.FactorPegado = 35;
        G.NombreJugador = FijaTexto("Begoña", LARGO_NOMBRE);
    }

    std::string carpetaAntes = CurDir();
    TempFolder carpeta;
    std::vector<Mensaje> vistos;
};

// A player who has solved no puzzle yet has no history: nothing to report.
TEST_F(Historico, SinFicheroQuedaVacioSinMensaje) {
    G.Historico.Agrega(FichaHistorico{});  // whatever was there before goes
    CargaHistorico();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.NumeroError, 53);
    EXPECT_EQ(G.NroRegistros, 0);
    EXPECT_EQ(G.Historico.Superior(), 0);
}

TEST_F(Historico, UnFicheroVacioNoTieneRegistrosNiMensaje) {
    for (const char* vacio : {"", "\r\n", "  \r\n\r\n"}) {
        Carga(vacio);
        EXPECT_EQ(vistos, std::vector<Mensaje>{}) << vacio;
        EXPECT_EQ(G.NumeroError, 0);
        EXPECT_EQ(G.NroRegistros, 0);
    }
}

TEST_F(Historico, TresRegistrosElMasAntiguoPrimero) {
    Carga(Linea("01/02/2026", "a.bmp", 10, "Ana") + Linea("02/02/2026", "b.bmp", 20, "Bea") +
          Linea("03/02/2026", "c.bmp", 30, "Carla"));
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.NumeroError, 0);
    ASSERT_EQ(G.NroRegistros, 3);
    EXPECT_EQ(G.Historico(1).Fecha, "01/02/2026");
    EXPECT_EQ(G.Historico(1).Nombre, "Ana      ");
    EXPECT_EQ(G.Historico(3).Segundos, 30);
    const FichaHistorico& h = G.Historico(2);
    EXPECT_EQ(h.Hora, "14:05:09");
    EXPECT_EQ(h.ArchivoImagen, "b.bmp       ");
    EXPECT_EQ(h.AnchoImagen, 320);
    EXPECT_EQ(h.AltoImagen, 240);
    EXPECT_EQ(h.PiezasLado, 8);
    EXPECT_EQ(h.TipoPieza, 1);
    EXPECT_EQ(h.NroPiezas, 64);
    EXPECT_EQ(h.AnchoPieza, 40);
    EXPECT_EQ(h.AltoPieza, 30);
    EXPECT_EQ(h.Dificultad, 48.7436f);
    EXPECT_EQ(h.FactorPegado, 50);
    EXPECT_EQ(h.Nombre, "Bea      ");
}

TEST_F(Historico, LosTextosSeCortanYRellenanASuAnchura) {
    Carga("\"1/2/2026\",\"9:05\",\"un-nombre-muy-largo.bmp\",1,2,3,4,5,6,7,8,9,10,\"Maximiliano\"\r\n"
          "\"20/12/2026 y más\",\"14:05:09:99\",\"ñandú.bmp\",1,2,3,4,5,6,7,8,9,10,\"Sa%22ra\"\r\n"
          "\"x\",\"y\",\"Hist\xF3rico\",1,2,3,4,5,6,7,8,9,10,\"\"\r\n");
    ASSERT_EQ(G.NroRegistros, 3);
    EXPECT_EQ(G.Historico(1).Fecha, "1/2/2026  ");
    EXPECT_EQ(G.Historico(1).Hora, "9:05    ");
    EXPECT_EQ(G.Historico(1).ArchivoImagen, "un-nombre-mu");
    EXPECT_EQ(G.Historico(1).Nombre, "Maximilia");
    EXPECT_EQ(G.Historico(2).Fecha, "20/12/2026");
    EXPECT_EQ(G.Historico(2).Hora, "14:05:09");
    EXPECT_EQ(G.Historico(2).ArchivoImagen, "ñandú.bmp   ");  // widths in characters
    EXPECT_EQ(G.Historico(2).Nombre, "Sa\"ra    ");          // the session file's escapes
    EXPECT_EQ(G.Historico(3).ArchivoImagen, "Histórico   ");  // an 8-bit text taken as Latin-1
    EXPECT_EQ(G.Historico(3).Nombre, "         ");
}

TEST_F(Historico, DecimalesYSegundosMasAllaDeDieciseisBitsVuelvenExactos) {
    Carga(Linea("01/02/2026", "a.bmp", 100000, "Ana", "33.86034") + Linea("01/02/2026", "a.bmp", 2147483647, "Ana", "0.1") +
          Linea("01/02/2026", "a.bmp", 65536, "Ana", "99.9"));
    ASSERT_EQ(G.NroRegistros, 3);
    EXPECT_EQ(G.Historico(1).Dificultad, 33.86034f);
    EXPECT_EQ(G.Historico(1).Segundos, 100000);
    EXPECT_EQ(G.Historico(2).Dificultad, 0.1f);
    EXPECT_EQ(G.Historico(2).Segundos, 2147483647);
    EXPECT_EQ(G.Historico(3).Dificultad, 99.9f);
    EXPECT_EQ(G.Historico(3).Segundos, 65536);
}

// The last record cut short by the end of the file: error 62, no message, and the record
// counts with what was read.
TEST_F(Historico, UnUltimoRegistroCortadoCuentaSinMensaje) {
    Carga(Linea("01/02/2026", "a.bmp", 10, "Ana") + "\"02/02/2026\",\"10:00:00\",\"b.bmp\",640,480");
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    EXPECT_EQ(G.NumeroError, 62);
    ASSERT_EQ(G.NroRegistros, 2);
    const FichaHistorico& h = G.Historico(2);
    EXPECT_EQ(h.Fecha, "02/02/2026");
    EXPECT_EQ(h.ArchivoImagen, "b.bmp       ");
    EXPECT_EQ(h.AnchoImagen, 640);
    EXPECT_EQ(h.AltoImagen, 480);
    EXPECT_EQ(h.PiezasLado, 0);
    EXPECT_EQ(h.Nombre, "         ");
}

// A field that is not a number ends its record with a message; the record keeps the fields
// before it, and the next line is read as the next record, unshifted.
TEST_F(Historico, UnFalloDentroDeUnRegistroLoTerminaConMensaje) {
    Carga(Linea("01/02/2026", "a.bmp", 10, "Ana") +
          "\"02/02/2026\",\"10:00:00\",\"b.bmp\",640,ancho,8,1,64,40,30,48.7436,20,50,\"Bea\"\r\n" +
          Linea("03/02/2026", "c.bmp", 30, "Carla"));
    EXPECT_EQ(vistos, (std::vector<Mensaje>{{TITULO, "HIS ERROR 13\r\n" + UNO_ILEGIBLE, 2, 1}}));
    EXPECT_EQ(G.NumeroError, 13);
    ASSERT_EQ(G.NroRegistros, 3);
    const FichaHistorico& h = G.Historico(2);
    EXPECT_EQ(h.ArchivoImagen, "b.bmp       ");
    EXPECT_EQ(h.AnchoImagen, 640);
    EXPECT_EQ(h.AltoImagen, 0);
    EXPECT_EQ(h.Segundos, 0);
    EXPECT_EQ(h.Nombre, "         ");
    EXPECT_EQ(G.Historico(3).Fecha, "03/02/2026");
    EXPECT_EQ(G.Historico(3).Segundos, 30);
    EXPECT_EQ(G.Historico(3).Nombre, "Carla    ");
}

// Each damaged line costs its own record only: short lines, long ones, values out of range.
TEST_F(Historico, UnaLineaDanadaEntreBuenasSoloPierdeLaSuya) {
    Carga(Linea("01/02/2026", "a.bmp", 10, "Ana") +
          "\"02/02/2026\",\"10:00:00\"\r\n" +                                           // short: 62, no message
          Linea("03/02/2026", "c.bmp", 30, "Carla") +
          "\"04/02/2026\",\"x\",\"d.bmp\",99999,1,2,3,4,5,6,7,8,9,\"Dora\"\r\n" +       // 16-bit overflow: 6, no message
          "\r\n" +                                                                     // blank: no record
          "\"05/02/2026\",\"x\",\"e.bmp\",1,2,3,4,5,6,7,8,9,10,\"Eva\",\"sobra\",7\r\n" +  // more fields: ignored
          Linea("06/02/2026", "f.bmp", 60, "Fina"));
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    ASSERT_EQ(G.NroRegistros, 6);
    EXPECT_EQ(G.Historico(2).Hora, "10:00:00");
    EXPECT_EQ(G.Historico(2).ArchivoImagen, std::string(12, ' '));
    EXPECT_EQ(G.Historico(3).Nombre, "Carla    ");
    EXPECT_EQ(G.Historico(4).ArchivoImagen, "d.bmp       ");
    EXPECT_EQ(G.Historico(4).AnchoImagen, 0);
    EXPECT_EQ(G.Historico(5).FactorPegado, 10);
    EXPECT_EQ(G.Historico(5).Nombre, "Eva      ");
    EXPECT_EQ(G.Historico(6).Fecha, "06/02/2026");
    EXPECT_EQ(G.Historico(6).Segundos, 60);
}

// The text as a file saved as UTF-16 holds it, each character two bytes, with or without the
// byte-order mark first.
std::string Utf16(const std::string& texto, bool littleEndian, bool marca) {
    std::string bytes = marca ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (char c : texto) bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

std::string Repite(const std::string& linea, int veces) {
    std::string texto;
    for (int i = 0; i < veces; ++i) texto += linea;
    return texto;
}

struct FicheroDanado {
    const char* nombre;
    std::string contenido;
    int registros;              // NroRegistros after the load
    std::string aviso;          // the one message's text; empty: no message at all
    std::vector<int> buenos;    // records that read whole, by their Segundos in file order
};
void PrintTo(const FicheroDanado& c, std::ostream* os) { *os << c.nombre; }

const std::string MALA = "\"02/02/2026\",\"10:00:00\",\"b.bmp\",640,ancho,8,1,64,40,30,48.7436,20,50,\"Bea\"\r\n";
const std::string CORTA = "\"02/02/2026\",\"10:00:00\"\r\n";                               // 62, not shown
const std::string DESBORDA = "\"04/02/2026\",\"x\",\"d.bmp\",99999,1,2,3,4,5,6,7,8,9,\"Dora\"\r\n";  // 6, not shown
const std::string DOS_BUENAS = Linea("01/02/2026", "a.bmp", 10, "Ana") + Linea("02/02/2026", "b.bmp", 20, "Bea");

class HistoricoDanado : public Historico, public ::testing::WithParamInterface<FicheroDanado> {};

// However many records are damaged, the load shows one message at most: the first failure
// that is shown, and how many records did not read whole (the silent failures among them).
TEST_P(HistoricoDanado, UnSoloMensajeConLosRegistrosQueNoSeLeen) {
    const FicheroDanado& c = GetParam();
    Carga(c.contenido);
    if (c.aviso.empty())
        EXPECT_EQ(vistos, std::vector<Mensaje>{});
    else
        EXPECT_EQ(vistos, (std::vector<Mensaje>{{TITULO, c.aviso, 2, 1}}));
    ASSERT_EQ(G.NroRegistros, c.registros);
    std::vector<int> buenos;
    for (int i = 1; i <= G.NroRegistros; ++i)
        if (G.Historico(i).Nombre != std::string(LARGO_NOMBRE, ' ')) buenos.push_back(G.Historico(i).Segundos);
    EXPECT_EQ(buenos, c.buenos);
}

INSTANTIATE_TEST_SUITE_P(
    Ficheros, HistoricoDanado,
    ::testing::Values(
        FicheroDanado{"TrescientasMalas", Repite(MALA, 300), 300, "HIS ERROR 13\r\n" + Ilegibles("300"), {}},
        FicheroDanado{"MalasEntreBuenas",
                      DESBORDA + Linea("01/02/2026", "a.bmp", 10, "Ana") + MALA + CORTA + MALA +
                          Linea("03/02/2026", "c.bmp", 30, "Carla") + "\"05/02/2026\",\"x\",\"e.bmp\",1,2",
                      7, "HIS ERROR 13\r\n" + Ilegibles("5"), {10, 30}},
        FicheroDanado{"SoloFallosQueNoSeMuestran", Linea("01/02/2026", "a.bmp", 10, "Ana") + DESBORDA + CORTA, 3, "",
                      {10}},
        FicheroDanado{"MasDeLasQueCaben", Repite(MALA, MAX_REGISTROS + 5), MAX_REGISTROS,
                      "HIS ERROR 13\r\n" + Ilegibles("9.999"), {}},
        FicheroDanado{"Utf16LittleEndianConMarca", Utf16(DOS_BUENAS, true, true), 2,
                      "HIS ERROR 13\r\n" + Ilegibles("2"), {}},
        FicheroDanado{"Utf16LittleEndianSinMarca", Utf16(DOS_BUENAS, true, false), 2,
                      "HIS ERROR 13\r\n" + Ilegibles("2"), {}},
        FicheroDanado{"Utf16BigEndianConMarca", Utf16(DOS_BUENAS, false, true), 2,
                      "HIS ERROR 13\r\n" + Ilegibles("2"), {}},
        FicheroDanado{"Utf16BigEndianSinMarca", Utf16(DOS_BUENAS, false, false), 2,
                      "HIS ERROR 13\r\n" + Ilegibles("2"), {}},
        FicheroDanado{"Utf16DeUnaLinea", Utf16(Linea("01/02/2026", "a.bmp", 10, "Ana"), true, true), 1,
                      "HIS ERROR 13\r\n" + UNO_ILEGIBLE, {}},
        // The game's own record appended to a file saved as UTF-16 reads whole after it.
        FicheroDanado{"Utf16YLuegoUnaDelJuego",
                      Utf16(DOS_BUENAS, true, true) + "\r\n" + Linea("03/02/2026", "c.bmp", 30, "Carla"), 3,
                      "HIS ERROR 13\r\n" + Ilegibles("2"), {30}},
        FicheroDanado{"Vacio", "", 0, "", {}},
        FicheroDanado{"Utf16Vacio", Utf16("\r\n  \r\n", true, true), 0, "", {}},
        FicheroDanado{"Bueno", DOS_BUENAS, 2, "", {10, 20}}),
    [](const ::testing::TestParamInfo<FicheroDanado>& i) { return std::string(i.param.nombre); });

// The two lines of the message fit the box as it is sized for them, the longest count too.
TEST_F(Historico, ElMensajeCabeEnSusDosLineas) {
    InterceptaMensajes = nullptr;
    VentanaTeselora ventana;  // the box's buttons come from its strip
    std::vector<std::string> lineas;
    int cajas = 0;
    tktest::When([] { return tktest::IsModal(Mensajes()); }, [&] {
        ++cajas;
        tktest::WaitExposed(Mensajes());
        tktest::ProcessEvents();
        lineas = tktest::ShownLines(Mensajes().Tex_Mensaje);
        // Any more boxes are only counted.
        InterceptaMensajes = [&](const std::string&, const std::string&, int16_t, int16_t) { ++cajas; };
        Mensajes().Unload();
    });
    Carga(Repite(MALA, MAX_REGISTROS));
    EXPECT_EQ(cajas, 1);
    EXPECT_FALSE(Mensajes().Loaded());
    EXPECT_EQ(lineas, (std::vector<std::string>{"HIS ERROR 13", Ilegibles("9.999")}));
}

TEST_F(Historico, MasDeDiezRegistrosSeTienenTodos) {
    std::string texto;
    for (int i = 1; i <= 25; ++i) texto += Linea("01/02/2026", "a.bmp", i, "Ana");
    Carga(texto);
    ASSERT_EQ(G.NroRegistros, 25);
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(G.Historico(i).Segundos, i);
}

// Beyond the four digits of a record number the newest records are held; the file keeps all.
// Such a history is larger than the other text files may be.
TEST_F(Historico, MasAllaDelMaximoSeTienenLosMasRecientes) {
    std::string texto;
    for (int i = 1; i <= MAX_REGISTROS + 6; ++i) texto += Linea("01/02/2026", "ñañúñóñáéíóú", i, "Íñigo Ñúñez");
    ASSERT_GT(texto.size(), TEXT_FILE_LIMIT);
    Carga(texto);
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    ASSERT_EQ(G.NroRegistros, MAX_REGISTROS);
    EXPECT_EQ(G.Historico(1).Segundos, 7);
    EXPECT_EQ(G.Historico(MAX_REGISTROS).Segundos, MAX_REGISTROS + 6);

    FichaHistorico nueva;
    nueva.Segundos = -1;
    ASSERT_EQ(AgregaFicha(nueva), 0);
    ASSERT_EQ(G.NroRegistros, MAX_REGISTROS);
    EXPECT_EQ(G.Historico(1).Segundos, 8);
    EXPECT_EQ(G.Historico(MAX_REGISTROS).Segundos, -1);
    EXPECT_EQ(carpeta.read(FICHERO_HISTORICO), texto + LineaHistorico(nueva));
}

struct CasoError {
    int error;
    std::string texto;
};

TEST_F(Historico, LosErroresAlAbrirSeMuestranPorSuNumero) {
    const CasoError casos[] = {
        {53, ERROR_53},
        {68, "HIS ERROR 68: Unidad " + carpeta.path() + ": no preparada"},
        {76, "HIS ERROR 76: No existe el fichero Histórico"},
        {7, "HIS ERROR 7 : Insuficiente memoria"},
        {75, "HIS ERROR 75"},
        {57, "HIS ERROR 57"},
    };
    for (const CasoError& c : casos) EXPECT_EQ(TextoErrorHistorico(c.error), c.texto);
    EXPECT_EQ(TextoErrorHistorico(7, FileCause::TooLarge), "HIS ERROR 7");  // no lack of memory

    // A folder or a FIFO in the file's place: refused, not waited on, and said why.
    const Mensaje noEsNormal{TITULO, "HIS ERROR 75\r\nTESEL31.HIS: no es un fichero normal", 2, 1};
    mkdir((carpeta / FICHERO_HISTORICO).c_str(), 0700);
    CargaHistorico();
    rmdir((carpeta / FICHERO_HISTORICO).c_str());
    ASSERT_EQ(mkfifo((carpeta / FICHERO_HISTORICO).c_str(), 0600), 0);
    CargaHistorico();
    EXPECT_EQ(vistos, (std::vector<Mensaje>{noEsNormal, noEsNormal}));
    EXPECT_EQ(G.NroRegistros, 0);
    FileFault fallo;
    EXPECT_EQ(AgregaFicha(FichaHistorico{}, &fallo), ERR_PATH_FILE_ACCESS);  // nor written over
    EXPECT_EQ(fallo.cause, FileCause::NotRegularFile);
}

// A history over the reading limit is too big, not a lack of memory; an unreadable one lacks
// permission. The first line keeps the number, the second says why and of which file.
TEST_F(Historico, UnFicheroDesmesuradoEsDemasiadoGrande) {
    carpeta.write(FICHERO_HISTORICO, Linea("01/02/2026", "a.bmp", 10, "Ana"));
    ASSERT_EQ(truncate((carpeta / FICHERO_HISTORICO).c_str(), (off_t{64} << 20) + 1), 0);  // sparse: costs no disk
    CargaHistorico();
    EXPECT_EQ(vistos, (std::vector<Mensaje>{{TITULO, "HIS ERROR 7\r\nTESEL31.HIS: fichero demasiado grande", 2, 1}}));
    EXPECT_EQ(G.NumeroError, 7);
    EXPECT_EQ(G.NroRegistros, 0);

    // Appending to it would lose it: refused, with the same cause.
    vistos.clear();
    FileFault fallo;
    EXPECT_EQ(AgregaFicha(FichaHistorico{}, &fallo), ERR_OUT_OF_MEMORY);
    AvisaErrorHistorico(ERR_OUT_OF_MEMORY, fallo);
    EXPECT_EQ(vistos, (std::vector<Mensaje>{{"Error escribiendo el fichero histórico",
                                             "HIS ERROR 7: No se ha podido guardar el puzzle resuelto en el fichero "
                                             "Histórico.\r\nTESEL31.HIS: fichero demasiado grande",
                                             3, 1}}));
}

// Without its folder the loader reports 76, then tries the file where it is.
TEST_F(Historico, SinCarpetaSeIntentaAbrirDondeSeEste) {
    TempFolder otra;
    ASSERT_EQ(ChDir(otra.path()), 0);
    otra.write(FICHERO_HISTORICO, Linea("01/02/2026", "a.bmp", 10, "Ana"));
    G.CarpetaPrograma = carpeta / "ya-no-existe";
    CargaHistorico();
    EXPECT_EQ(vistos, (std::vector<Mensaje>{
                          {TITULO, "HIS ERROR 76: No existe el fichero Histórico\r\nTESEL31.HIS: no existe la carpeta", 2, 1}}));
    EXPECT_EQ(G.NumeroError, 76);
    EXPECT_EQ(G.NroRegistros, 0);  // with an error recorded nothing is read
}

// ---- The record of a solved puzzle

TEST_F(Historico, LaFichaDelPuzzleLlevaLosValoresDeLaPartida) {
    PartidaTerminada();
    const FichaHistorico h = FichaDelPuzzle({2026, 12, 20, 14, 5, 9});
    EXPECT_EQ(h.Fecha, "20/12/2026");
    EXPECT_EQ(h.Hora, "14:05:09");
    EXPECT_EQ(h.ArchivoImagen, "paisaje.bmp ");
    EXPECT_EQ(h.Nombre, "Begoña   ");
    EXPECT_EQ(FichaDelPuzzle({2027, 1, 2, 3, 4, 5}).Fecha, "02/01/2027");
    EXPECT_EQ(FichaDelPuzzle({2027, 1, 2, 3, 4, 5}).Hora, "03:04:05");
    EXPECT_EQ(LineaHistorico(h),
              "\"20/12/2026\",\"14:05:09\",\"paisaje.bmp \",318,240,3,5,18,106,80,33.86034,1234567,35,\"Begoña   \"\r\n");
}

// Appended to a missing file, then to a file with it: read back field by field, and in
// Historico at once.
TEST_F(Historico, LaFichaAnadidaSeLeeCampoACampo) {
    PartidaTerminada();
    G.NombreImagen = "un \"título\" muy largo.bmp";
    G.NombreJugador = FijaTexto("50% \"Ño\"", LARGO_NOMBRE);
    const FichaHistorico primera = FichaDelPuzzle({2026, 12, 20, 14, 5, 9});
    ASSERT_EQ(AgregaFicha(primera), 0);
    EXPECT_EQ(G.NroRegistros, 1);
    G.Segundos = 0;
    G.Dificultad = 0.1f;
    const FichaHistorico segunda = FichaDelPuzzle({2026, 12, 21, 0, 0, 1});
    ASSERT_EQ(AgregaFicha(segunda), 0);
    ASSERT_EQ(G.NroRegistros, 2);
    EXPECT_EQ(G.Historico(2).Fecha, "21/12/2026");
    EXPECT_FALSE(FileExists(carpeta / "TESEL31.HIS.tmp"));

    CargaHistorico();
    EXPECT_EQ(vistos, std::vector<Mensaje>{});
    ASSERT_EQ(G.NroRegistros, 2);
    for (int i : {1, 2}) {
        const FichaHistorico& leida = G.Historico(i);
        const FichaHistorico& escrita = i == 1 ? primera : segunda;
        EXPECT_EQ(leida.Fecha, escrita.Fecha);
        EXPECT_EQ(leida.Hora, escrita.Hora);
        EXPECT_EQ(leida.ArchivoImagen, "un \"título\" ");
        EXPECT_EQ(leida.AnchoImagen, 318);
        EXPECT_EQ(leida.AltoImagen, 240);
        EXPECT_EQ(leida.PiezasLado, 3);
        EXPECT_EQ(leida.TipoPieza, 5);
        EXPECT_EQ(leida.NroPiezas, 18);
        EXPECT_EQ(leida.AnchoPieza, 106);
        EXPECT_EQ(leida.AltoPieza, 80);
        EXPECT_EQ(leida.Dificultad, escrita.Dificultad);
        EXPECT_EQ(leida.Segundos, escrita.Segundos);
        EXPECT_EQ(leida.FactorPegado, 35);
        EXPECT_EQ(leida.Nombre, "50% \"Ño\" ");
    }
}

// The file's bytes stay as they were, a damaged line and a last line without its end among
// them; the new record follows on a line of its own.
TEST_F(Historico, AnadirConservaLoQueYaHabia) {
    const std::string antes = Linea("01/02/2026", "a.bmp", 10, "Ana") + "basura, \"sin cerrar\r\n" +
                              "\"02/02/2026\",\"10:00:00\",\"b.bmp\",640";
    carpeta.write(FICHERO_HISTORICO, antes);
    PartidaTerminada();
    const FichaHistorico h = FichaDelPuzzle({2026, 12, 20, 14, 5, 9});
    ASSERT_EQ(AgregaFicha(h), 0);
    EXPECT_EQ(carpeta.read(FICHERO_HISTORICO), antes + "\r\n" + LineaHistorico(h));
    CargaHistorico();
    ASSERT_EQ(G.NroRegistros, 4);
    EXPECT_EQ(G.Historico(4).Nombre, "Begoña   ");
}

// When the new file cannot be written, or the old one cannot be read, the file stays as it
// was; the record is in Historico all the same, for the rest of the session.
TEST_F(Historico, UnFalloAlAnadirDejaElFicheroComoEstaba) {
    const std::string antes = Linea("01/02/2026", "a.bmp", 10, "Ana");
    carpeta.write(FICHERO_HISTORICO, antes);
    PartidaTerminada();
    {
        FalloDeEscritura discoLleno(ENOSPC);
        EXPECT_EQ(AgregaFicha(FichaDelPuzzle({2026, 12, 20, 14, 5, 9})), ERR_DISK_FULL);
    }
    EXPECT_EQ(carpeta.read(FICHERO_HISTORICO), antes);
    EXPECT_EQ(G.NroRegistros, 1);
    EXPECT_EQ(G.Historico(1).Nombre, "Begoña   ");

    TempFolder otra;
    G.CarpetaPrograma = otra.path();
    mkdir((otra / FICHERO_HISTORICO).c_str(), 0700);  // there, but not readable as a file
    EXPECT_EQ(AgregaFicha(FichaHistorico{}), ERR_PATH_FILE_ACCESS);
    EXPECT_TRUE(FolderExists(otra / FICHERO_HISTORICO));
    G.CarpetaPrograma = otra / "no-existe";
    EXPECT_EQ(AgregaFicha(FichaHistorico{}), ERR_PATH_NOT_FOUND);
    G.CarpetaPrograma.clear();
    EXPECT_EQ(AgregaFicha(FichaHistorico{}), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(G.NroRegistros, 4);

    AvisaErrorHistorico(61);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].titulo, "Error escribiendo el fichero histórico");
    EXPECT_EQ(vistos[0].texto, "HIS ERROR 61: No se ha podido guardar el puzzle resuelto en el fichero Histórico.");
    EXPECT_EQ(vistos[0].lineas, 2);
}

// A failure to write the history says, on a line of its own after the message, why and of
// which file; the window grows by that line.
TEST_F(Historico, ElAvisoDeEscrituraDiceLaCausa) {
    struct Caso {
        int err;  // what the disk answers, or 0 for a read-only file
        int error;
        std::string causa;
    };
    const Caso casos[] = {
        {ENOSPC, 61, "TESEL31.HIS: disco lleno"},
        {EFBIG, 61, "TESEL31.HIS: fichero demasiado grande"},
        {0, 75, "TESEL31.HIS: sin permiso de escritura"},
    };
    const std::string antes = Linea("01/02/2026", "a.bmp", 10, "Ana");
    for (const Caso& c : casos) {
        carpeta.write(FICHERO_HISTORICO, antes);
        chmod((carpeta / FICHERO_HISTORICO).c_str(), c.err == 0 ? 0444 : 0644);
        vistos.clear();
        FileFault fallo;
        int error = 0;
        {
            FalloDeEscritura falla(c.err);
            error = AgregaFicha(FichaHistorico{}, &fallo);
        }
        EXPECT_EQ(error, c.error) << c.causa;
        AvisaErrorHistorico(error, fallo);
        EXPECT_EQ(vistos, (std::vector<Mensaje>{{"Error escribiendo el fichero histórico",
                                                 "HIS ERROR " + std::to_string(c.error) +
                                                     ": No se ha podido guardar el puzzle resuelto en el fichero "
                                                     "Histórico.\r\n" +
                                                     c.causa,
                                                 3, 1}}));
        EXPECT_EQ(carpeta.read(FICHERO_HISTORICO), antes);
    }
}

// A history the player made a link stays that link, and the record goes to its target.
TEST_F(Historico, UnHistoricoEnlazadoSigueSiendoElEnlace) {
    TempFolder otra;
    const std::string antes = Linea("01/02/2026", "a.bmp", 10, "Ana");
    otra.write("mis-puzzles.his", antes);
    ASSERT_EQ(symlink((otra / "mis-puzzles.his").c_str(), (carpeta / FICHERO_HISTORICO).c_str()), 0);
    PartidaTerminada();
    const FichaHistorico h = FichaDelPuzzle({2026, 12, 20, 14, 5, 9});
    ASSERT_EQ(AgregaFicha(h), 0);
    EXPECT_EQ(std::filesystem::read_symlink(carpeta / FICHERO_HISTORICO), otra / "mis-puzzles.his");
    EXPECT_EQ(otra.read("mis-puzzles.his"), antes + LineaHistorico(h));
}

}  // namespace
