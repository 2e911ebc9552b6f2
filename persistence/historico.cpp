#include "persistence/historico.h"

#include <cstdio>
#include <deque>
#include <string_view>

#include "persistence/formato_sesion.h"
#include "persistence/sesion.h"
#include "platform/system/folders.h"
#include "platform/system/text.h"
#include "platform/system/textfile.h"
#include "shell/mensajes.h"

namespace {

const char* const TITULO_ERROR = "Error leyendo el fichero histórico";

// The history grows by a line of about a hundred bytes a solved puzzle and keeps them all, so
// it may pass the limit of the other text files: 9,999 records are about 1 MB. Beyond this
// (some 600,000 puzzles) it is refused as too large, as they are.
constexpr size_t LIMITE_HISTORICO = size_t{64} << 20;

// The error handler of the loader: the number is noted, and shown unless it is an overflow or
// a record cut short, with the line of its cause. A missing file is no fault either: a player
// who has solved no puzzle yet has no history, which the first solved puzzle creates.
void ErrorDelHistorico(int error, const FileFault& fallo = {}) {
    G.NumeroError = static_cast<int16_t>(error);
    if (error == ERR_OVERFLOW || error == ERR_INPUT_PAST_END || error == ERR_FILE_NOT_FOUND) return;
    MuestraMensaje(TITULO_ERROR, ConCausa(TextoErrorHistorico(error, fallo.cause), fallo),
                   static_cast<int16_t>(LineasConCausa(1, fallo)), 1);
}

// An overflow and a record cut short are noted but never shown, as when the file is opened.
bool SeMuestra(int error) { return error != ERR_OVERFLOW && error != ERR_INPUT_PAST_END; }

// A count with a point between thousands, as the game's texts write them ("9.999").
std::string ConMillares(int n) {
    std::string texto = std::to_string(n);
    for (size_t i = texto.size(); i > 3; i -= 3) texto.insert(i - 3, ".");
    return texto;
}

// The damaged records of a load, told at its end in one message: the first failure that is
// shown by its text, and how many records did not read whole. A file of hundreds of damaged
// lines would otherwise hold up the start with a box for each.
class FallosDeLectura {
public:
    void Anota(int error) {
        G.NumeroError = static_cast<int16_t>(error);
        ++registros_;
        if (primero_ == ERR_NONE && SeMuestra(error)) primero_ = error;
    }
    void Avisa() const {
        if (primero_ == ERR_NONE) return;
        const std::string cuantos = registros_ == 1 ? "No se ha podido leer 1 registro del fichero Histórico."
                                                    : "No se han podido leer " + ConMillares(registros_) +
                                                          " registros del fichero Histórico.";
        MuestraMensaje(TITULO_ERROR, TextoErrorHistorico(primero_) + CRLF + cuantos, 2, 1);  // a line each
    }

private:
    int primero_ = ERR_NONE;
    int registros_ = 0;
};

// Blanks, and the zero bytes a file saved as UTF-16 has around its line ends, make no record.
bool LineaEnBlanco(const std::string& linea) {
    return linea.find_first_not_of(std::string_view(" \t\0", 3)) == std::string::npos;
}

// A file saved as UTF-16 begins with one of these; it says nothing the reader can use.
bool MarcaUtf16(const std::string& bytes) {
    return bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
}

// One record from its line, field by field until the first that fails, whose error it answers;
// the fields before it keep what was read.
class LectorFicha {
public:
    explicit LectorFicha(const std::string& linea) { f_.OpenText(linea); }

    LectorFicha& Texto(std::string& destino, int ancho) {
        std::string campo;
        if (Sigue(f_.Read(campo))) destino = PadRight(DecodificaTexto(campo), static_cast<size_t>(ancho));
        return *this;
    }
    template <typename T>
    LectorFicha& Numero(T& destino) {
        T v{};
        if (Sigue(f_.Read(v))) destino = v;
        return *this;
    }
    int Error() const { return error_; }

private:
    bool Sigue(int error) {
        if (error_ == ERR_NONE) error_ = error;
        return error_ == ERR_NONE;
    }
    TextFile f_;
    int error_ = ERR_NONE;
};

int LeeFicha(const std::string& linea, FichaHistorico& h) {
    return LectorFicha(linea)
        .Texto(h.Fecha, LARGO_FECHA)
        .Texto(h.Hora, LARGO_HORA)
        .Texto(h.ArchivoImagen, LARGO_ARCHIVO_IMAGEN)
        .Numero(h.AnchoImagen)
        .Numero(h.AltoImagen)
        .Numero(h.PiezasLado)
        .Numero(h.TipoPieza)
        .Numero(h.NroPiezas)
        .Numero(h.AnchoPieza)
        .Numero(h.AltoPieza)
        .Numero(h.Dificultad)
        .Numero(h.Segundos)
        .Numero(h.FactorPegado)
        .Texto(h.Nombre, LARGO_NOMBRE)
        .Error();
}

std::string Texto(const std::string& s, int ancho) { return CodificaTexto(PadRight(s, static_cast<size_t>(ancho))); }

// Three numbers of two digits or more between separators, cut or filled to `ancho`.
std::string Tres(const char* formato, int a, int b, int c, int ancho) {
    char texto[48];
    std::snprintf(texto, sizeof texto, formato, a, b, c);
    return PadRight(texto, static_cast<size_t>(ancho));
}

}  // namespace

std::string TextoErrorHistorico(int error, FileCause causa) {
    return TextoErrorFichero(error, "HIS",
                             "No se encuentra el fichero Histórico. Se creará de nuevo la próxima vez que termine de "
                             "resolver un puzzle.",
                             "No existe el fichero Histórico", causa);
}

void CargaHistorico() {
    G.NumeroError = 0;
    if (const int error = ChDir(G.CarpetaPrograma))
        ErrorDelHistorico(error, FileFault{CauseOfError(error), G.CarpetaPrograma + "/" + FICHERO_HISTORICO});
    std::string bytes;
    FileFault fallo;
    if (const int error = ReadFileBytes(FICHERO_HISTORICO, bytes, LIMITE_HISTORICO, &fallo))
        ErrorDelHistorico(error, fallo);
    G.Historico.Redimensiona(0);
    G.NroRegistros = 0;
    if (G.NumeroError != 0) return;
    if (MarcaUtf16(bytes)) bytes.erase(0, 2);
    TextFile f;
    f.OpenText(std::move(bytes));

    // The newest records, if the file holds more than there is room for.
    std::deque<std::string> lineas;
    for (std::string linea; f.LineInput(linea) == ERR_NONE;) {
        if (LineaEnBlanco(linea)) continue;
        lineas.push_back(std::move(linea));
        if (lineas.size() > static_cast<size_t>(MAX_REGISTROS)) lineas.pop_front();
    }
    f.Close();
    FallosDeLectura fallos;
    for (const std::string& linea : lineas) {
        FichaHistorico ficha;
        if (const int error = LeeFicha(linea, ficha)) fallos.Anota(error);
        G.Historico.Agrega(std::move(ficha));
    }
    G.NroRegistros = static_cast<int16_t>(G.Historico.Superior());
    fallos.Avisa();
}

FichaHistorico FichaDelPuzzle(const LocalDateTime& cuando) {
    FichaHistorico h;
    h.Fecha = Tres("%02d/%02d/%04d", cuando.day, cuando.month, cuando.year, LARGO_FECHA);
    h.Hora = Tres("%02d:%02d:%02d", cuando.hour, cuando.minute, cuando.second, LARGO_HORA);
    h.ArchivoImagen = PadRight(G.NombreImagen, LARGO_ARCHIVO_IMAGEN);
    h.AnchoImagen = G.AnchoImagen;
    h.AltoImagen = G.AltoImagen;
    h.PiezasLado = G.PiezasLado;
    h.TipoPieza = G.TipoPieza;
    h.NroPiezas = G.NroPiezas;
    h.AnchoPieza = G.AnchoPieza;
    h.AltoPieza = G.AltoPieza;
    h.Dificultad = G.Dificultad;
    h.Segundos = G.Segundos;
    h.FactorPegado = G.FactorPegado;
    h.Nombre = PadRight(G.NombreJugador, LARGO_NOMBRE);
    return h;
}

std::string LineaHistorico(const FichaHistorico& h) {
    return FieldsLine({Texto(h.Fecha, LARGO_FECHA), Texto(h.Hora, LARGO_HORA), Texto(h.ArchivoImagen, LARGO_ARCHIVO_IMAGEN),
                       h.AnchoImagen, h.AltoImagen, h.PiezasLado, h.TipoPieza, h.NroPiezas, h.AnchoPieza, h.AltoPieza,
                       h.Dificultad, h.Segundos, h.FactorPegado, Texto(h.Nombre, LARGO_NOMBRE)});
}

int AgregaFicha(const FichaHistorico& ficha, FileFault* fallo) {
    if (G.Historico.Superior() >= MAX_REGISTROS) G.Historico.Quita(1);
    G.Historico.Agrega(ficha);
    G.NroRegistros = static_cast<int16_t>(G.Historico.Superior());

    FileFault propio;
    FileFault& f = fallo ? *fallo : propio;
    f = FileFault{};
    const std::string ruta = G.CarpetaPrograma + "/" + FICHERO_HISTORICO;
    if (G.CarpetaPrograma.empty()) {
        f = FileFault{FileCause::FolderNotFound, FICHERO_HISTORICO};
        return ERR_PATH_NOT_FOUND;
    }
    std::string bytes;
    const int error = ReadFileBytes(ruta, bytes, LIMITE_HISTORICO, &f);
    if (error != ERR_NONE && error != ERR_FILE_NOT_FOUND) return error;  // what is there must not be lost
    f = FileFault{};
    // A last line without its end (a write cut short by an older program) stays as it was.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += CRLF;
    return WriteFileSafely(ruta, bytes + LineaHistorico(ficha), &f);
}

int AnotaPuzzleResuelto(FileFault* fallo) { return AgregaFicha(FichaDelPuzzle(Now()), fallo); }

void AvisaErrorHistorico(int error, const FileFault& fallo) {
    MuestraMensaje("Error escribiendo el fichero histórico",
                   ConCausa("HIS ERROR " + std::to_string(error) +
                                ": No se ha podido guardar el puzzle resuelto en el fichero Histórico.",
                            fallo),
                   static_cast<int16_t>(LineasConCausa(2, fallo)), 1);
}
