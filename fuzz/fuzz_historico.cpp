// Fuzzes the history file: any file loads without a fault, with one message at most, every
// record at its widths. A record then appended keeps every byte the file had as it was (a last
// line without its end gets CR LF, nothing else changes), its line follows, and it reads back as
// it was written, after the records of before, which read as they did, with the same message.
// The record's fields come from the input too: any 16- and 32-bit numbers, a difficulty within
// the game's range, texts of any characters (quotes, percent signs, line ends, zero bytes).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/comun.h"
#include "persistence/historico.h"
#include "platform/system/folders.h"
#include "platform/system/text.h"
#include "shell/mensajes.h"
#include "tests/support/tempfolder.h"

namespace {

// A folder of its own for the file, removed when the run ends. Every append flushes the file
// and its folder to the disk: in memory (/dev/shm) that costs nothing, on a disk it would be
// thousands of flushes a second for the whole run.
const std::string& Carpeta() {
    static const TempFolder carpeta = [] {
        if (FolderExists("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
        return TempFolder();
    }();
    return carpeta.path();
}

// Where the run was started: the fuzzer names its folders relative to it.
const std::string& CarpetaDelFuzzer() {
    static const std::string carpeta = CurDir();
    return carpeta;
}

void Exige(bool cierto, const std::string& que) {
    if (cierto) return;
    std::fprintf(stderr, "fuzz_historico: %s\n", que.c_str());
    abort();
}

struct Mensaje {
    std::string titulo, texto;
    int lineas = 0, botones = 0;
    bool operator==(const Mensaje&) const = default;
};

bool Iguales(const FichaHistorico& a, const FichaHistorico& b) {
    return a.Fecha == b.Fecha && a.Hora == b.Hora && a.ArchivoImagen == b.ArchivoImagen &&
           a.AnchoImagen == b.AnchoImagen && a.AltoImagen == b.AltoImagen && a.PiezasLado == b.PiezasLado &&
           a.TipoPieza == b.TipoPieza && a.NroPiezas == b.NroPiezas && a.AnchoPieza == b.AnchoPieza &&
           a.AltoPieza == b.AltoPieza && a.Dificultad == b.Dificultad && a.Segundos == b.Segundos &&
           a.FactorPegado == b.FactorPegado && a.Nombre == b.Nombre;
}

// Loads the file; what it read, and the messages it showed.
std::vector<FichaHistorico> Carga(std::vector<Mensaje>& mensajes) {
    mensajes.clear();
    InterceptaMensajes = [&](const std::string& t, const std::string& x, int16_t n, int16_t b) {
        mensajes.push_back({t, x, n, b});
    };
    CargaHistorico();
    ChDir(CarpetaDelFuzzer());
    InterceptaMensajes = nullptr;
    Exige(mensajes.size() <= 1, "more than one message for one load");
    Exige(G.NroRegistros == G.Historico.Superior() && G.NroRegistros <= MAX_REGISTROS, "NroRegistros");
    std::vector<FichaHistorico> fichas;
    for (int i = 1; i <= G.NroRegistros; ++i) {
        const FichaHistorico& h = G.Historico(i);
        Exige(Utf8Length(h.Fecha) == LARGO_FECHA && Utf8Length(h.Hora) == LARGO_HORA &&
                  Utf8Length(h.ArchivoImagen) == LARGO_ARCHIVO_IMAGEN && Utf8Length(h.Nombre) == LARGO_NOMBRE,
              "a text is not at its width");
        Exige(!std::isnan(h.Dificultad), "a difficulty that is no number");
        fichas.push_back(h);
    }
    return fichas;
}

// The input's bytes taken in turn, from the start again when they run out (zeros when there
// are none).
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t Siguiente(int cuantos) {
        uint32_t v = 0;
        for (int i = 0; i < cuantos; ++i) v = v << 8 | (size_ == 0 ? 0 : data_[pos_++ % size_]);
        return v;
    }
    std::string Texto(int ancho) {
        std::string s;
        for (uint32_t n = Siguiente(1) % (2 * ancho + 1); n > 0; --n) s += static_cast<char>(Siguiente(1));
        return FijaTexto(Utf8OrLatin1(s), ancho);  // as the game holds it: any characters, at the width
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

FichaHistorico FichaDe(Bytes& b) {
    FichaHistorico h;
    h.Fecha = b.Texto(LARGO_FECHA);
    h.Hora = b.Texto(LARGO_HORA);
    h.ArchivoImagen = b.Texto(LARGO_ARCHIVO_IMAGEN);
    for (int16_t* campo : {&h.AnchoImagen, &h.AltoImagen, &h.PiezasLado, &h.TipoPieza, &h.NroPiezas, &h.AnchoPieza,
                           &h.AltoPieza, &h.FactorPegado})
        *campo = static_cast<int16_t>(b.Siguiente(2));
    h.Dificultad = static_cast<float>(b.Siguiente(4) / 4294967296.0 * 100.0);
    h.Segundos = static_cast<int32_t>(b.Siguiente(4));
    h.Nombre = b.Texto(LARGO_NOMBRE);
    return h;
}

}  // namespace

// The loader makes the game's folder the current one: each load goes back where the run was
// started, and a failing input is written there (unless the command line says where), as it
// would be without the loader.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> argumentos(*argv, *argv + *argc);
    static std::string prefijo = "-artifact_prefix=" + CarpetaDelFuzzer() + "/";
    if (std::none_of(argumentos.begin(), argumentos.end(),
                     [](const char* a) { return std::strncmp(a, "-artifact_prefix=", 17) == 0; }))
        argumentos.insert(argumentos.begin() + 1, prefijo.data());
    *argc = static_cast<int>(argumentos.size());
    argumentos.push_back(nullptr);
    *argv = argumentos.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReiniciaEstado();
    G.CarpetaPrograma = Carpeta();
    const std::string ruta = Carpeta() + "/" + FICHERO_HISTORICO;
    const std::string antes(reinterpret_cast<const char*>(data), size);
    // Deleted before it is written again: ext4 sends a file to the disk at once when it is
    // truncated or renamed over, and millions of throwaway files need never get there.
    std::remove(ruta.c_str());
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    Exige(f != nullptr, "cannot write the input");
    Exige(std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0, "cannot write the input");

    std::vector<Mensaje> mensajes;
    const std::vector<FichaHistorico> leidas = Carga(mensajes);
    const std::vector<Mensaje> mensajesAntes = mensajes;
    if (leidas.size() >= static_cast<size_t>(MAX_REGISTROS)) return 0;  // the oldest would give way

    Bytes bytes(data, size);
    const FichaHistorico nueva = FichaDe(bytes);
    Exige(AgregaFicha(nueva) == 0, "the record cannot be appended");
    Exige(G.NroRegistros == static_cast<int>(leidas.size()) + 1 && Iguales(G.Historico(G.NroRegistros), nueva),
          "the record is not the newest in Historico");

    std::string despues;
    Exige(ReadFileBytes(ruta, despues, size_t{1} << 30) == 0, "the file cannot be read back");
    const bool sinFinDeLinea = !antes.empty() && antes.back() != '\r' && antes.back() != '\n';
    Exige(despues == antes + (sinFinDeLinea ? CRLF : "") + LineaHistorico(nueva),
          "the file is not its old bytes and the new line after them");

    const std::vector<FichaHistorico> releidas = Carga(mensajes);
    Exige(mensajes == mensajesAntes, "the file with its new record loads with another message");
    Exige(releidas.size() == leidas.size() + 1, "the records read back are not those of before and the new one");
    for (size_t i = 0; i < leidas.size(); ++i)
        Exige(Iguales(releidas[i], leidas[i]), "a record of before reads back different");
    Exige(Iguales(releidas.back(), nueva), "the new record reads back different");
    return 0;
}
