/*
 * Seeds the data folder with built-in pictures and picks the one the settings dialog opens on.
 * CarpetaDeDatos derives the folder from the environment, and EscribeImagenesPropias writes only
 * if the program folder is that folder and TieneImagenes finds no picture there. ImagenPropiaMayor
 * looks for the same names later, so both go through one name table.
 */
#include "settings/imagenes_propias.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/comun.h"
#include "platform/system/folders.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/resources.h"

namespace fs = std::filesystem;

namespace {

// The built-in pictures (assets/pictures/<name>.png), written as <name>.bmp.
constexpr const char* IMAGENES_PROPIAS[] = {"mosaico", "vidriera", "paisaje"};

// A file the settings dialog lists: its extension is that of a picture, in any letter case.
bool EsImagen(const fs::path& fichero) {
    std::string ext = fichero.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp" || ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

// Stops at the first match; a folder that cannot be listed counts as having none.
bool TieneImagenes(const std::string& carpeta) {
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_regular_file(ec2) && EsImagen(it->path())) return true;
    }
    return false;
}

}  // namespace

std::string CarpetaDeDatos() {
    const char* datos = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored like an unset one, and HOME is tried next.
    if (datos && *datos && fs::path(datos).is_absolute()) return (fs::path(datos) / "teselora").string();
    const char* casa = std::getenv("HOME");
    if (casa && *casa && fs::path(casa).is_absolute()) return (fs::path(casa) / ".local/share/teselora").string();
    return std::string();
}

void EscribeImagenesPropias() {
    const std::string datos = CarpetaDeDatos();
    std::error_code ec;
    // A failed comparison, as when a folder does not exist, also means nothing is written.
    if (datos.empty() || G.CarpetaPrograma.empty() || !fs::equivalent(G.CarpetaPrograma, datos, ec) || ec) return;
    if (TieneImagenes(G.CarpetaPrograma)) return;
    for (const char* nombre : IMAGENES_PROPIAS) {
        Picture imagen;
        if (!LoadResPicture(nombre, imagen)) continue;
        const std::string ruta = (fs::path(G.CarpetaPrograma) / (std::string(nombre) + ".bmp")).string();
        SavePicture(imagen, ruta);  // whole or not at all
    }
}

std::string ImagenPropiaMayor(const std::string& carpeta) {
    std::string mayor;
    int64_t pixels = 0;
    for (const char* nombre : IMAGENES_PROPIAS) {
        const std::string fichero = std::string(nombre) + ".bmp";
        int ancho = 0, alto = 0;
        if (PictureFileSize((fs::path(carpeta) / fichero).string(), ancho, alto) != 0) continue;
        // Widened before multiplying, since the product of two ints can overflow; on a tie the
        // earlier name stays.
        if (int64_t{ancho} * alto > pixels) pixels = int64_t{ancho} * alto, mayor = fichero;
    }
    return mayor;
}
