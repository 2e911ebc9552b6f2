// Fuzzes the session reader: any file is read in the loader's steps without a fault. When the
// steps accept it, every setting is within its range, and the board they yield after the repair
// is consistent (NroPiezas the cut's count, Orden a permutation of 1..NroPiezas, every piece
// at its place in the cut and on the board); saved and read again, it all comes back unchanged.
// No picture is loaded and no board is drawn: the reader's cut is that of a 640 x 480 picture
// at the file's zoom, and its board that of a 640 x 480 screen.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/comun.h"
#include "core/geometria.h"
#include "imaging/carga.h"
#include "persistence/formato_sesion.h"
#include "shell/ventana.h"
#include "tests/support/tablero.h"
#include "tests/support/tempfolder.h"

namespace {

// A folder of its own for the files being read, removed when the run ends.
const std::string& Carpeta() {
    static const TempFolder carpeta;
    return carpeta.path();
}

void Exige(bool cierto, const std::string& que) {
    if (cierto) return;
    std::fprintf(stderr, "fuzz_sesion: %s\n", que.c_str());
    abort();
}

bool Bandera(int16_t v) { return v == VERDADERO || v == FALSO; }

void AjustesEnRango() {
    Exige(G.FactorPegado >= 0 && G.FactorPegado <= 100, "FactorPegado");
    Exige(G.ColorFondo >= 0 && G.ColorFondo <= 5, "ColorFondo");
    Exige(G.ModoCronometro == 1 || G.ModoCronometro == 2, "ModoCronometro");
    Exige(G.Velocidad >= 0 && G.Velocidad <= 100, "Velocidad");
    Exige(G.Sonido == 1 || G.Sonido == 2, "Sonido");
    Exige(G.Pistas == 1 || G.Pistas == 2, "Pistas");
    Exige(Bandera(G.ModeloVisible) && Bandera(G.ImagenRestaurada) && Bandera(G.PartidaValida), "a flag");
    for (int i = 1; i <= NRO_COMANDOS; ++i) Exige(Bandera(G.MostrarSiempre(i)) && Bandera(G.MostrarDerecho(i)), "a bar");
    Exige(Utf8Length(G.NombreJugador) == LARGO_NOMBRE, "NombreJugador is not 9 characters");
    Exige(G.PiezasLado >= 3 && G.PiezasLado <= 20, "PiezasLado");
    Exige(G.TipoPieza >= 0 && G.TipoPieza <= 5 && G.PiezasDobles == (G.TipoPieza > 1 ? 1 : 0), "TipoPieza");
    Exige(G.NroPiezas == G.PiezasLado * G.PiezasLado * (1 + G.PiezasDobles), "NroPiezas");
    Exige(G.Segundos >= 0, "Segundos");
}

// The fields of the file and the board, for comparing a state with its copy.
std::string Estado() {
    std::string s = G.RutaImagen + '\x1f' + G.NombreJugador + '\x1f' + G.NombreImagen + '\x1f' + G.UnidadImagen +
                    '\x1f' + G.CarpetaImagen + '\x1f';
    for (int v : {int(G.FactorPegado), int(G.ColorFondo), int(G.ModoCronometro), int(G.ModeloVisible),
                  int(G.Velocidad), int(G.Sonido), int(G.Pistas), int(G.NroPiezas), int(G.PiezasLado),
                  int(G.ImagenRestaurada), int(G.TipoPieza), int(G.PartidaValida), int(G.Segundos), int(G.Zoom)})
        s += std::to_string(v) + ',';
    for (int i = 1; i <= NRO_COMANDOS; ++i) s += std::to_string(G.MostrarSiempre(i) * 2 + G.MostrarDerecho(i)) + ',';
    for (int i = 1; i <= G.NroPiezas; ++i) {
        const Pieza& p = G.Piezas(i);
        s += std::to_string(p.X) + ' ' + std::to_string(p.Y) + ' ' + std::to_string(p.XOrigen) + ' ' +
             std::to_string(p.YOrigen) + ' ' + std::to_string(G.Orden(i)) + ';';
    }
    return s;
}

// The loader's steps over the file at `ruta`, up to the repaired board. False when the
// loader would not restore the game (it asks for another image then).
bool Lee(const std::string& ruta) {
    static VentanaTeselora ventana;  // its Pic_Origin gives the cut; no window is made without an application
    ReiniciaEstado();
    G.CarpetaPrograma = Carpeta();
    TextFile f;
    Exige(f.Open(ruta, FileMode::Input) == 0, "the file cannot be opened");
    PonValoresIniciales();
    bool bien = LeeAjustes(f);
    bien = LeeComandos(f) && bien;
    bien = LeePuzzle(f) && bien;
    AjustesEnRango();  // whatever the outcome: the settings are what the game goes on with
    if (!bien) return false;

    const int ancho = LadoConZoom(640, G.Zoom), alto = LadoConZoom(480, G.Zoom);
    if (!TamanoRestaurable(ancho, alto)) return false;  // "Imagen no válida"
    ventana.Pic_Origin.Resize(ancho, alto);
    CalculaGeometria();
    G.Piezas.Redimensiona(G.NroPiezas);  // as the cut leaves them for the loader
    G.Orden.Redimensiona(G.NroPiezas);
    const int anchoTablero = std::max(624, ancho + 200), altoTablero = std::max(464, alto + 200);
    ReparaTablero(LeePiezas(f), anchoTablero, altoTablero);
    const std::string problema = ProblemaTablero(anchoTablero, altoTablero);
    Exige(problema.empty(), "inconsistent board: " + problema);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each file is deleted before it is written again: ext4 sends a file to the disk at once
    // when it is truncated or renamed over, and millions of throwaway files need never get there.
    const std::string ruta = Carpeta() + "/" + FICHERO_SESION;
    const std::string copia = Carpeta() + "/copia.ini";
    std::remove(ruta.c_str());
    std::remove(copia.c_str());
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    Exige(f != nullptr, "cannot write the input");
    Exige(std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0, "cannot write the input");

    if (!Lee(ruta)) return 0;
    const std::string leido = Estado();
    Exige(GuardaFicheroSesion(copia, false) == 0, "the board cannot be saved");  // a throwaway: no sync
    Exige(Lee(copia), "the saved board is refused");
    Exige(Estado() == leido, "the saved board reads back different");
    return 0;
}
