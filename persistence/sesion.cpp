#include "persistence/sesion.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "board/tablero.h"
#include "commands/comandos.h"
#include "core/comun.h"
#include "core/geometria.h"
#include "imaging/carga.h"
#include "imaging/piezas.h"
#include "persistence/formato_sesion.h"
#include "persistence/historico.h"
#include "platform/raster/surface.h"
#include "platform/system/folders.h"
#include "platform/system/text.h"
#include "platform/toolkit/pictures.h"
#include "settings/imagenes_propias.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

namespace {

constexpr Color BLANCO = RGB(255, 255, 255);

// The opening error: noted in NumeroError and reported with its cause, except an overflow.
// The window's three lines hold the numbered texts and the cause line below them.
void ErrorAlAbrir(int error, const FileFault& fallo) {
    G.NumeroError = static_cast<int16_t>(error);
    if (error == ERR_OVERFLOW) return;
    const FileFault nombrado = error == ERR_FILE_NOT_FOUND ? FileFault{} : fallo;  // the text says it already
    MuestraMensaje("Error leyendo fichero de datos iniciales",
                   ConCausa(TextoErrorSesion(error, fallo.cause), nombrado),
                   static_cast<int16_t>(std::max(3, LineasConCausa(1, nombrado))), 1);
}

std::string NombreDe(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}


// A first start: the session file is not found in the program's folder, which holds no
// history either (nor anything else by its name, a link that leads nowhere included).
bool PrimerArranque(int error) {
    if (error != ERR_FILE_NOT_FOUND || G.NumeroError != 0) return false;
    std::error_code ec;
    return !std::filesystem::exists(std::filesystem::symlink_status(FICHERO_HISTORICO, ec));
}

// Pic_Origin as a blank white 320 x 240 picture, for the settings dialog to replace.
void OrigenEnBlanco() {
    Surface& origen = Teselora().Pic_Origin;
    origen.SetPicture(Picture{}, false);
    origen.Resize(320, 240);
    origen.SetBackColor(BLANCO);
    origen.SetPicture(origen.Image(), false);
}

// No usable game in the file: the player chooses an image (command 2) and a new game is cut.
void PuzzleNuevo() {
    PulsaBoton(2);
    PreparaBitmap();
}

void ImagenNoValida(int ancho, int alto) {
    Screen.SetMousePointer(POINTER_DEFAULT);
    Suena(9);
    MuestraMensaje("Imagen no válida",
                   Lineas({"El  tamaño  de  la  imagen  que  está  intentando  cargar",
                           "( " + std::to_string(ancho) + " x " + std::to_string(alto) +
                               " pixels ) no está dentro de los límites permitidos:",
                           "", LineaLimiteAnchura(ANCHO_RESTAURABLE), LineaLimiteAltura(ALTO_RESTAURABLE)}),
                   6, 1);
    OrigenEnBlanco();
    G.Zoom = 100;
    G.ImagenCorrecta = FALSO;
    PuzzleNuevo();
}

void CargarImagen() {
    Screen.SetMousePointer(POINTER_DEFAULT);
    Suena(9);
    MuestraMensaje("Cargar Imagen",
                   Lineas({"No  se  encuentra  la  imagen  utilizada  en  la  última  sesión:", "",
                           Utf8OrLatin1(G.RutaImagen), "",  // a path kept as its bytes may not be UTF-8
                           "Cargue  desde  el  disco  una  imagen  que  sirva  de  fondo", "para  el  puzzle."}),
                   6, 1);
    OrigenEnBlanco();
    PuzzleNuevo();
}

// The picture of the session at its zoom into Pic_Origin, its size read from the file's header
// first: a picture whose working image would be refused is not decoded, so a small file
// claiming a huge picture costs nothing. False when the picture cannot be read; ancho x alto is
// the working image's size either way (0 x 0 for the path of one blank, which names no
// picture), anchoFichero x altoFichero the picture's own. It is turned as its EXIF orientation
// says only when the game was saved so.
bool LeeImagen(int& ancho, int& alto, int& anchoFichero, int& altoFichero) {
    ancho = alto = anchoFichero = altoFichero = 0;
    if (G.RutaImagen == " ") return true;
    const bool orientada = G.ImagenOrientada != FALSO;
    if (PictureFileSize(G.RutaImagen, anchoFichero, altoFichero, orientada) != 0) return false;
    ancho = LadoConZoom(anchoFichero, G.Zoom);
    alto = LadoConZoom(altoFichero, G.Zoom);
    if (!TamanoRestaurable(ancho, alto)) return true;
    if (CargaImagenZoom(G.RutaImagen, G.Zoom, orientada, anchoFichero, altoFichero) != 0) return false;
    ancho = Teselora().Pic_Origin.Width();  // what was decoded is what will be cut
    alto = Teselora().Pic_Origin.Height();
    return true;
}

}  // namespace

const char* TextoCausa(FileCause causa) {
    switch (causa) {
        case FileCause::None: return "";
        case FileCause::NotFound: return "no existe el fichero";
        case FileCause::FolderNotFound: return "no existe la carpeta";
        case FileCause::NoReadPermission: return "sin permiso de lectura";
        case FileCause::NoWritePermission: return "sin permiso de escritura";
        case FileCause::ReadOnlyDisk: return "disco de sólo lectura";
        case FileCause::NotRegularFile: return "no es un fichero normal";
        case FileCause::TooLarge: return "fichero demasiado grande";
        case FileCause::DiskFull: return "disco lleno";
        case FileCause::OutOfMemory: return "memoria insuficiente";
        case FileCause::DeviceUnavailable: return "unidad no preparada";
        case FileCause::Other: break;
    }
    return "error de lectura o escritura en el disco";
}

std::string LineaCausa(const FileFault& fallo) {
    if (fallo.cause == FileCause::None) return "";
    return Utf8OrLatin1(NombreDe(fallo.path)) + ": " + TextoCausa(fallo.cause);  // a name on disk may not be UTF-8
}

std::string ConCausa(const std::string& texto, const FileFault& fallo) {
    const std::string causa = LineaCausa(fallo);
    if (causa.empty()) return texto;
    const auto fin = texto.find(CRLF);
    if (fin == std::string::npos) return texto + CRLF + causa;
    return texto.substr(0, fin) + CRLF + causa + texto.substr(fin);
}

int LineasConCausa(int nroLineas, const FileFault& fallo) {
    if (fallo.cause == FileCause::None) return nroLineas;
    // The message field is 365 pixels wide: a long file name wraps the line onto the next.
    Surface medida;
    medida.font = Font{"MS Sans Serif", 9.75, false};
    return nroLineas + 1 + static_cast<int>(medida.TextWidth(LineaCausa(fallo)) / 355);
}

std::string TextoErrorFichero(int error, const std::string& sigla, const std::string& noEncontrado,
                              const std::string& noExiste, FileCause causa) {
    if (error == ERR_OUT_OF_MEMORY && causa == FileCause::TooLarge) return sigla + " ERROR " + std::to_string(error);
    switch (error) {
        case ERR_FILE_NOT_FOUND:
            return noEncontrado;
        case ERR_DEVICE_UNAVAILABLE:  // the drive is the program's folder: there are no drive letters here
            return sigla + " ERROR 68: Unidad " + G.CarpetaPrograma + ": no preparada";
        case ERR_PATH_NOT_FOUND:
            return sigla + " ERROR 76: " + noExiste;
        case ERR_OUT_OF_MEMORY:
            return sigla + " ERROR 7 : Insuficiente memoria";
        default:
            return sigla + " ERROR " + std::to_string(error);
    }
}

std::string TextoErrorSesion(int error, FileCause causa) {
    return TextoErrorFichero(error, "INI",
                             "No se encuentra el fichero de inicialización con los datos de la última sesión. Cargue "
                             "desde el disco una imagen que sirva de fondo para el puzzle.",
                             "No existe el fichero de inicialización", causa);
}

void CargaSesion() {
    VentanaTeselora& v = Teselora();
    G.NumeroError = 0;
    if (const int error = ChDir(G.CarpetaPrograma))
        ErrorAlAbrir(error, FileFault{CauseOfError(error), G.CarpetaPrograma + "/" + FICHERO_SESION});
    TextFile f;
    FileFault fallo;
    if (const int error = f.Open(FICHERO_SESION, FileMode::Input, &fallo)) {
        if (PrimerArranque(error))
            G.NumeroError = static_cast<int16_t>(error);  // nothing is missing: a welcome, not a fault
        else
            ErrorAlAbrir(error, fallo);
    }
    if (G.NumeroError != 0) {
        PonValoresIniciales();
        G.NombreImagen = ImagenPropiaMayor(G.CarpetaImagen);  // the dialog opens on it, when it is there
        OrigenEnBlanco();
        PuzzleNuevo();
        return;
    }

    // What the file does not give whole and in range keeps the values of a first start, so
    // that even the "Cargar Imagen" path builds a valid puzzle.
    PonValoresIniciales();
    bool encontrada = LeeAjustes(f);
    encontrada = LeeComandos(f) && encontrada;
    encontrada = LeePuzzle(f) && encontrada;

    G.ImagenOrientada = LeeMarcaOrientada(FICHERO_SESION) ? VERDADERO : FALSO;
    v.Pic_Origin.SetPicture(Picture{}, false);
    VaciaPicW();
    int ancho = 0, alto = 0, anchoFichero = 0, altoFichero = 0;
    if (encontrada) encontrada = LeeImagen(ancho, alto, anchoFichero, altoFichero);
    // The working image is only made when it will be used: a zoom far out of bounds would
    // otherwise make a huge surface that the refusal throws away at once.
    const bool dentro = TamanoRestaurable(ancho, alto);
    if (encontrada && dentro) {
        // Irregular pieces on a picture wider or taller than the settings dialog allows them
        // would leave much of it in no piece, and on pieces smaller than it offers their knobs
        // break up: the game goes on in rectangles, with the same pieces in the same places.
        if (G.TipoPieza == 1 &&
            !IrregularesCaben(anchoFichero, altoFichero, ancho / G.PiezasLado, alto / G.PiezasLado)) {
            G.TipoPieza = 0;
        }
        G.Restaurando = VERDADERO;
        G.ImagenCorrecta = VERDADERO;
        PreparaBitmap();
        // A damaged or short piece list, or one saved on a larger screen, is repaired rather
        // than thrown away: the image and the settings are good, and the player keeps the game.
        const std::vector<bool> leidas = LeePiezas(f);
        ReparaTablero(leidas, v.Pic_Trabajo.ScaleWidth(), v.Pic_Trabajo.ScaleHeight());
        Barajar();
        G.Restaurando = FALSO;
        // A finished game comes back as it was left: the clean image over the pieces in place.
        if (G.ImagenRestaurada != FALSO) RestauraBitmap();
    } else {
        v.Pic_Origin.SetPicture(Picture{}, false);
        if (encontrada)
            ImagenNoValida(ancho, alto);
        else
            CargarImagen();
    }

    f.Close();
    Screen.SetMousePointer(POINTER_DEFAULT);
}

int GuardaSesion(FileFault* fallo) {
    if (const int error = ChDir(G.CarpetaPrograma)) {
        if (fallo) *fallo = FileFault{CauseOfError(error), G.CarpetaPrograma + "/" + FICHERO_SESION};
        return error;
    }
    return GuardaFicheroSesion(FICHERO_SESION, true, fallo);
}
