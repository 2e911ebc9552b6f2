/*
 * Turns the command line into an Opciones value and settles the runs that end before the game
 * starts. LeeOpciones only parses and prints nothing; AtiendeLineaDeOrdenes then acts on its
 * result, writing to the streams it is given. It checks the display only when the game is to be
 * played.
 */
#include "shell/opciones.h"

#include <cstring>

#include "platform/toolkit/application.h"

Opciones LeeOpciones(int argc, const char* const* argv) {
    Opciones o;
    // Returns a copy of o marked as an error, so a wrong argument overrides a --help or --version
    // read before it.
    auto mal = [&o](std::string error) {
        o.que = Opciones::ERROR;
        o.error = std::move(error);
        return o;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.que = Opciones::AYUDA;
        } else if (a == "--version") {
            // Help wins over the version in either order.
            if (o.que != Opciones::AYUDA) o.que = Opciones::VERSION;
        } else if (a == "--carpeta" || a.rfind("--carpeta=", 0) == 0) {
            std::string carpeta;
            if (a == "--carpeta") {
                if (i + 1 >= argc) return mal("a la opción --carpeta le falta la carpeta");
                // Takes the next argument whatever it looks like, and the increment keeps the loop
                // from reading it again: "--carpeta --help" names a folder called "--help".
                carpeta = argv[++i];
            } else {
                carpeta = a.substr(std::strlen("--carpeta="));
            }
            if (carpeta.empty()) return mal("la carpeta de --carpeta está vacía");
            // When the option is repeated, the last folder stands.
            o.carpeta = carpeta;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is too short for this branch and is reported as an extra argument.
            return mal("opción desconocida: " + a);
        } else {
            return mal("argumento de más: " + a);
        }
    }
    return o;
}

std::string TextoAyuda() {
    return std::string(USO) +
           "\n"
           "Un juego de puzzles: elija una imagen, el juego la corta en piezas y usted\n"
           "la recompone con el ratón.\n"
           "\n"
           "  --carpeta CARPETA  guarda la partida y el histórico en CARPETA (la crea\n"
           "                     si no existe) en vez de en la carpeta de datos\n"
           "  --help             muestra esta ayuda y termina\n"
           "  --version          muestra la versión y termina\n"
           "\n"
           "La carpeta de datos es $XDG_DATA_HOME/teselora, o ~/.local/share/teselora\n"
           "cuando XDG_DATA_HOME no es una ruta absoluta. TESELORA_ESCALA=N dibuja el\n"
           "juego N veces más grande.\n";
}

std::string TextoVersion() { return "Teselora " TESELORA_VERSION "\n"; }

namespace {

// A text on `f`, and whether it got there whole (a full disk or a closed pipe is an error).
bool Escribe(std::FILE* f, const std::string& texto) {
    // fwrite may only fill the stream's buffer, so a full disk can show up first in the flush;
    // success needs both.
    return std::fwrite(texto.data(), 1, texto.size(), f) == texto.size() && std::fflush(f) == 0;
}

}  // namespace

std::optional<int> AtiendeLineaDeOrdenes(const Opciones& o, std::FILE* salida, std::FILE* errores) {
    switch (o.que) {
        case Opciones::AYUDA: return Escribe(salida, TextoAyuda()) ? 0 : 1;
        case Opciones::VERSION: return Escribe(salida, TextoVersion()) ? 0 : 1;
        case Opciones::ERROR:
            Escribe(errores, "teselora: " + o.error + "\n" + USO + "\n");
            // The status stays 2 even if the message could not be written.
            return 2;
        case Opciones::JUGAR: break;
    }
    const DisplayCheck pantalla = CheckDisplay();
    switch (pantalla.problem) {
        // An empty optional, unlike status 0, tells the caller to go on to the game.
        case NoDisplay::None: return std::nullopt;
        case NoDisplay::NotSet:
            Escribe(errores, "teselora: no hay pantalla gráfica (DISPLAY no está definida): el juego se juega en un escritorio\n");
            return 1;
        case NoDisplay::Unreachable:
            Escribe(errores, "teselora: no se puede conectar con la pantalla " + pantalla.name + "\n");
            return 1;
    }
    return 1;
}
