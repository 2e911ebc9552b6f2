#include "shell/carpeta.h"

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
    const bool enCasa = !pedida && !(datos && *datos == '/');
    if (carpeta.empty() || (enCasa && !FolderExists(std::getenv("HOME"))))
        return FalloCarpeta{"no hay carpeta de datos", "",
                            "ni XDG_DATA_HOME es una ruta absoluta ni HOME una carpeta"};
    const std::string que = pedida ? "la carpeta" : "la carpeta de datos";
    FileFault fallo;
    if (MakeFolders(carpeta, &fallo) != 0) {
        std::string porque = Porque(fallo);
        if (fallo.path != carpeta) porque = fallo.path + ": " + porque;
        return FalloCarpeta{"no se puede crear " + que, carpeta, porque};
    }
    if (ChDir(carpeta) != 0) return FalloCarpeta{"no se puede entrar en " + que, carpeta, "sin permiso"};
    return std::nullopt;
}

std::string LineaFallo(const FalloCarpeta& fallo) {
    std::string linea = "teselora: " + fallo.que;
    if (!fallo.carpeta.empty()) linea += " " + fallo.carpeta;
    return linea + " (" + fallo.porque + ")";
}
