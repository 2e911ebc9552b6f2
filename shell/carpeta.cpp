/*
 * Makes the player's folder exist and become the current one, and words the failure when it
 * cannot. EntraEnCarpeta stops at the first step that fails and returns a FalloCarpeta, from which
 * LineaFallo and LineasFallo build their texts without touching the disk.
 */
#include "shell/carpeta.h"

#include <cctype>
#include <cstdlib>

#include "persistence/sesion.h"
#include "platform/system/folders.h"
#include "settings/imagenes_propias.h"

namespace {

const char* Porque(const FileFault& fallo) {
    return fallo.cause == FileCause::NotRegularFile ? "no es una carpeta" : TextoCausa(fallo.cause);
}

}  // namespace

std::optional<FalloCarpeta> EntraEnCarpeta(const std::optional<std::string>& pedida) {
    const std::string carpeta = pedida ? *pedida : CarpetaDeDatos();
    const char* datos = std::getenv("XDG_DATA_HOME");
    // HOME matters only when no folder was asked for and XDG_DATA_HOME is unset, empty or
    // relative.
    const bool enCasa = !pedida && !(datos && *datos == '/');
    if (carpeta.empty() || (enCasa && !FolderExists(std::getenv("HOME"))))
        return FalloCarpeta{"no hay carpeta de datos", "",
                            "ni XDG_DATA_HOME es una ruta absoluta ni HOME una carpeta", ""};
    const std::string que = pedida ? "la carpeta" : "la carpeta de datos";
    FileFault fallo;
    if (MakeFolders(carpeta, &fallo) != 0) {
        // The obstacle stays empty when the path that failed is the folder itself, so the messages
        // do not name it twice.
        return FalloCarpeta{"no se puede crear " + que, carpeta, Porque(fallo), fallo.path != carpeta ? fallo.path : ""};
    }
    if (ChDir(carpeta) != 0) return FalloCarpeta{"no se puede entrar en " + que, carpeta, "sin permiso", ""};
    return std::nullopt;
}

std::string LineaFallo(const FalloCarpeta& fallo) {
    std::string linea = "teselora: " + fallo.que;
    if (!fallo.carpeta.empty()) linea += " " + fallo.carpeta;
    return linea + " (" + (fallo.estorbo.empty() ? "" : fallo.estorbo + ": ") + fallo.porque + ")";
}

std::vector<std::string> LineasFallo(const FalloCarpeta& fallo) {
    std::string que = fallo.que;
    que[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(que[0])));
    std::vector<std::string> lineas{que + ":"};
    if (!fallo.carpeta.empty()) lineas.push_back(fallo.carpeta);
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "/x" gives "x".
    const std::string estorbo = fallo.estorbo.substr(fallo.estorbo.find_last_of('/') + 1);
    lineas.push_back((estorbo.empty() ? "" : estorbo + ": ") + fallo.porque + ".");
    return lineas;
}
