/*
 * Turns the session part of the global state G into lines of text and back, and mends what comes
 * back. GuardaFicheroSesion builds the whole file in memory before writing it, and its field order
 * has to match that of LeeAjustes, LeeComandos, LeePuzzle and LeePiezas, which share one open
 * TextFile and must run in that sequence. Each reader passes its fields through a Paso, which
 * leaves a destination untouched on failure, so PonValoresIniciales has to run first for the
 * defaults to stand in. ReparaTablero comes last, because it needs the cut, the piece sizes and
 * the flags LeePiezas returned.
 */
#include "persistence/formato_sesion.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "core/comun.h"
#include "imaging/corte.h"
#include "platform/system/folders.h"
#include "platform/system/text.h"
#include "settings/abrirfic.h"

namespace {

// ---- text fields

constexpr struct {
    char caracter;
    // Each sequence must be exactly three characters: DecodificaTexto compares three and skips by
    // that length.
    const char* secuencia;
} ESCAPES[] = {{'"', "%22"}, {'%', "%25"}, {'\r', "%0D"}, {'\n', "%0A"}};

// ---- reading

// One step of the reader: its fields in order, each checked against its range, until the first
// that fails. A value outside its range fails like a non-number (error 6, overflow).
class Paso {
public:
    explicit Paso(TextFile& f) : f_(f) {}

    Paso& Texto(std::string& destino) {
        std::string campo;
        if (Sigue(f_.Read(campo))) destino = DecodificaTexto(campo);
        return *this;
    }
    // A path: its own bytes when they are not UTF-8 and name what `existe` looks for (a name
    // on disk in another encoding), else read as any text.
    Paso& Ruta(std::string& destino, bool (*existe)(const std::string&)) {
        std::string campo;
        if (!Sigue(f_.ReadBytes(campo))) return *this;
        const std::string bytes = DecodificaTexto(campo);
        const std::string texto = Utf8OrLatin1(bytes);
        // When both forms are equal the disk is not consulted; `existe` only decides between two
        // differing readings of the same field.
        destino = texto != bytes && existe(bytes) ? bytes : texto;
        return *this;
    }
    // A 16- or 32-bit integer, as its field.
    template <typename T>
    Paso& Entero(T& destino, std::type_identity_t<T> minimo = std::numeric_limits<T>::min(),
                 std::type_identity_t<T> maximo = std::numeric_limits<T>::max()) {
        T v = 0;
        // The value goes through a local, and the range is checked only if the read succeeded, so
        // a rejected number never reaches `destino`.
        if (Sigue(f_.Read(v)) && Sigue(v >= minimo && v <= maximo ? ERR_NONE : ERR_OVERFLOW)) destino = v;
        return *this;
    }
    // A flag holds -1 or 0: any other number counts as true.
    Paso& Bandera(int16_t& destino) {
        int16_t v = 0;
        if (Sigue(f_.Read(v))) destino = v != 0 ? VERDADERO : FALSO;
        return *this;
    }
    bool Bien() const { return error_ == ERR_NONE; }

private:
    // Keeps the first error and ignores later ones. The argument is evaluated before the call, so
    // the fields after a failure are still read from the file and only their values are dropped; a
    // value out of range in mid-line therefore does not leave the rest of that line to the next
    // step.
    bool Sigue(int error) {
        if (error_ == ERR_NONE) error_ = error;
        return error_ == ERR_NONE;
    }
    TextFile& f_;
    int error_ = ERR_NONE;
};

// With PiezasLado 8 this gives 64, or 128 when PiezasDobles is set; the largest side accepted, 20,
// gives at most 800, which fits an int16_t.
int PiezasDelCorte() { return G.PiezasLado * G.PiezasLado * (G.PiezasDobles != 0 ? 2 : 1); }

// The lower bound is applied last, so `minimo` wins if the two bounds ever cross.
int16_t Limita(int v, int minimo, int maximo) {
    return static_cast<int16_t>(std::max(minimo, std::min(maximo, v)));
}

bool TablasDelTamano() { return G.Piezas.Superior() == G.NroPiezas && G.Orden.Superior() == G.NroPiezas; }

}  // namespace

// The percent sign is escaped too, so a text that really contains %22 is written as %2522 and
// comes back as %22, not as a quote.
std::string CodificaTexto(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        const auto* e = std::find_if(std::begin(ESCAPES), std::end(ESCAPES), [c](const auto& x) { return x.caracter == c; });
        if (e != std::end(ESCAPES))
            r += e->secuencia;
        else
            r += c;
    }
    return r;
}

std::string DecodificaTexto(const std::string& campo) {
    std::string r;
    r.reserve(campo.size());
    for (size_t i = 0; i < campo.size(); ++i) {
        // At the end of the field compare sees fewer than three characters and matches nothing, so
        // a trailing "%2" is kept as it is, like any other unknown sequence.
        const auto* e = campo[i] != '%' ? std::end(ESCAPES)
                                        : std::find_if(std::begin(ESCAPES), std::end(ESCAPES), [&](const auto& x) {
                                              return campo.compare(i, 3, x.secuencia) == 0;
                                          });
        if (e != std::end(ESCAPES)) {
            r += e->caracter;
            // Two here and one from the loop step over the sequence; the character produced is not
            // examined again.
            i += 2;
        } else {
            r += campo[i];
        }
    }
    return r;
}

int GuardaFicheroSesion(const std::string& ruta, bool aDisco, FileFault* fallo) {
    std::string texto;
    auto escribe = [&](std::initializer_list<Field> campos) { texto += FieldsLine(campos); };

    escribe({CodificaTexto(G.RutaImagen), G.FactorPegado, G.ColorFondo, G.ModoCronometro, BoolField(G.ModeloVisible),
             CodificaTexto(FijaTexto(G.NombreJugador, LARGO_NOMBRE)), G.Velocidad, G.Sonido, G.Pistas});
    for (int i = 1; i <= NRO_COMANDOS; ++i) escribe({BoolField(G.MostrarSiempre(i)), BoolField(G.MostrarDerecho(i))});
    escribe({CodificaTexto(G.NombreImagen), G.NroPiezas, G.PiezasLado, G.ImagenRestaurada, G.TipoPieza,
             G.PartidaValida, G.Segundos, G.Zoom, CodificaTexto(G.UnidadImagen), CodificaTexto(G.CarpetaImagen)});
    // A table shorter than NroPiezas (a build that failed) gives fewer lines; the reader repairs those.
    const int n = std::min<int>(G.NroPiezas, std::min(G.Piezas.Superior(), G.Orden.Superior()));
    for (int i = 1; i <= n; ++i) {
        const Pieza& p = G.Piezas(i);
        escribe({p.X, p.Y, p.XOrigen, p.YOrigen, G.Orden(i)});
    }

    // After the piece lines, where the readers of earlier versions stop reading.
    escribe({MARCA_ORIENTADA, BoolField(G.ImagenOrientada)});
    return WriteFileSafely(ruta, texto, fallo, aDisco);
}

// CarpetaPrograma must already be set, since the picture's drive and folder are taken from it.
// NroPiezas, PiezasLado and PiezasDobles have to agree (8 x 8, single = 64), or PiezasDelCorte
// would contradict them.
void PonValoresIniciales() {
    G.FactorPegado = 50;
    G.ColorFondo = 3;
    G.Velocidad = 50;
    G.ModoCronometro = 2;
    G.Sonido = 1;
    G.Pistas = 1;
    G.NroPiezas = 64;
    G.PiezasLado = 8;
    G.TipoPieza = 1;
    G.PiezasDobles = 0;
    G.PartidaValida = FALSO;
    G.Segundos = 0;
    G.Zoom = 100;
    G.UnidadImagen = Utf8Left(G.CarpetaPrograma, 2);
    G.CarpetaImagen = G.CarpetaPrograma;
    G.MostrarSiempre.Rellena(VERDADERO);
    G.ImagenOrientada = FALSO;
}

bool LeeMarcaOrientada(const std::string& ruta) {
    TextFile f;
    if (f.Open(ruta, FileMode::Input) != ERR_NONE) return false;
    // The mark is the last line; a piece line, five numbers, is never read as one.
    const std::string marca = "\"" + std::string(MARCA_ORIENTADA) + "\",#TRUE#";
    // Overwritten by every line, so only the last one read decides; a mark followed by another
    // line does not count.
    bool orientada = false;
    std::string linea;
    while (!f.Eof() && f.LineInput(linea) == ERR_NONE) orientada = Trim(linea) == marca;
    return orientada;
}

bool LeeAjustes(TextFile& f) {
    // Starts from the current name, so a failure before or at this field keeps it; the fixed width
    // is applied below in either case.
    std::string nombre = G.NombreJugador;
    const bool bien = Paso(f)
                          .Ruta(G.RutaImagen, FileExists)
                          .Entero(G.FactorPegado, 0, 100)
                          .Entero(G.ColorFondo, 0, 5)
                          .Entero(G.ModoCronometro, 1, 2)
                          .Bandera(G.ModeloVisible)
                          .Texto(nombre)
                          .Entero(G.Velocidad, 0, 100)
                          .Entero(G.Sonido, 1, 2)
                          .Entero(G.Pistas, 1, 2)
                          .Bien();
    G.NombreJugador = FijaTexto(nombre, LARGO_NOMBRE);
    return bien;
}

bool LeeComandos(TextFile& f) {
    // In the loop the Paso stands before `&& bien`, so a failed line does not stop the following
    // ones from being read.
    bool bien = true;
    for (int i = 1; i <= NRO_COMANDOS; ++i)
        bien = Paso(f).Bandera(G.MostrarSiempre(i)).Bandera(G.MostrarDerecho(i)).Bien() && bien;
    AseguraComandosImprescindibles();  // a file that hides the settings or the exit cannot lock the player out
    return bien;
}

bool LeePuzzle(TextFile& f) {
    bool bien = Paso(f)
                    .Texto(G.NombreImagen)
                    .Entero(G.NroPiezas, 1)
                    .Entero(G.PiezasLado, 3, 20)
                    .Bandera(G.ImagenRestaurada)
                    .Entero(G.TipoPieza, 0, 5)
                    .Bandera(G.PartidaValida)
                    .Entero(G.Segundos, 0)
                    .Entero(G.Zoom)
                    .Texto(G.UnidadImagen)
                    .Ruta(G.CarpetaImagen, FolderExists)
                    .Bien();
    // Must precede the count check, which depends on it: TipoPieza 3 with PiezasLado 8 expects 128
    // pieces, so a file saying 64 is refused and the count becomes 128.
    G.PiezasDobles = G.TipoPieza > 1 ? 1 : 0;
    // The piece lines that follow are NroPiezas; a count that is not the cut's cannot be
    // matched to the pieces, so the game is not restored.
    if (G.NroPiezas != PiezasDelCorte()) {
        G.NroPiezas = static_cast<int16_t>(PiezasDelCorte());
        bien = false;
    }
    return bien;
}

std::vector<bool> LeePiezas(TextFile& f) {
    if (!TablasDelTamano()) {
        G.Piezas.Redimensiona(G.NroPiezas);
        G.Orden.Redimensiona(G.NroPiezas);
    }
    // One entry more than the pieces, so that it can be indexed from 1 like the tables.
    std::vector<bool> leidas(static_cast<size_t>(G.NroPiezas) + 1, false);
    for (int i = 1; i <= G.NroPiezas; ++i) {
        // Read into locals, because Paso stores each good field at once and a line failing halfway
        // would otherwise leave a mixed piece.
        Pieza p;
        int16_t orden = 0;
        const bool bien = Paso(f)
                              .Entero(p.X)
                              .Entero(p.Y)
                              .Entero(p.XOrigen)
                              .Entero(p.YOrigen)
                              .Entero(orden)
                              .Bien();
        if (!bien) continue;
        G.Piezas(i) = p;
        G.Orden(i) = orden;
        leidas[static_cast<size_t>(i)] = true;
    }
    return leidas;
}

// For a 51-pixel piece on a 600-pixel board the range is -26 to 575, which leaves 25 pixels on the
// board at either end.
int PosicionMinima(int lado) { return -((lado + 1) / 2); }
int PosicionMaxima(int lado, int tablero) { return std::max(PosicionMinima(lado), tablero - lado / 2); }

void ReparaTablero(const std::vector<bool>& leidas, int anchoTablero, int altoTablero) {
    if (G.PiezasLado < 3 || G.PiezasLado > 20 || G.NroPiezas != PiezasDelCorte()) return;  // LeePuzzle refused it
    const int n = G.NroPiezas;
    if (!TablasDelTamano()) {
        G.Piezas.Redimensiona(n);
        G.Orden.Redimensiona(n);
    }

    // The first pass keeps valid first entries and zeroes the rest; the second fills the zeros.
    // With five pieces, 3,3,0,9,1 becomes 3,0,0,0,1 and then 3,2,4,5,1.
    std::vector<bool> usado(static_cast<size_t>(n) + 1, false);
    for (int k = 1; k <= n; ++k) {
        const int m = G.Orden(k);
        if (m >= 1 && m <= n && !usado[static_cast<size_t>(m)])
            usado[static_cast<size_t>(m)] = true;
        else
            G.Orden(k) = 0;
    }
    // Never runs past n: there are as many zeroed entries as unused numbers.
    int falta = 1;
    for (int k = 1; k <= n; ++k) {
        if (G.Orden(k) != 0) continue;
        while (usado[static_cast<size_t>(falta)]) ++falta;
        usado[static_cast<size_t>(falta)] = true;
        G.Orden(k) = static_cast<int16_t>(falta);
    }

    bool todasEnSuSitio = true;
    for (int m = 1; m <= n; ++m) {
        Pieza& p = G.Piezas(m);
        // Has to come before the comparison below, which would otherwise test against the origin
        // given by the file.
        PuestoDe(m, p.XOrigen, p.YOrigen);
        // A piece beyond the end of `leidas` counts as not read, so an empty vector sends them all
        // to (1, 1).
        const bool leida = static_cast<size_t>(m) < leidas.size() && leidas[static_cast<size_t>(m)];
        if (!leida) p.X = p.Y = 1;
        p.X = Limita(p.X, PosicionMinima(G.AnchoPieza), PosicionMaxima(G.AnchoPieza, anchoTablero));
        p.Y = Limita(p.Y, PosicionMinima(G.AltoPieza), PosicionMaxima(G.AltoPieza, altoTablero));
        if (p.X != p.XOrigen || p.Y != p.YOrigen) todasEnSuSitio = false;
    }
    // The flag is only ever cleared here; a board with every piece in place does not set it.
    if (!todasEnSuSitio) G.ImagenRestaurada = FALSO;
}
