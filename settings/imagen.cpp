// The picture group of the settings dialog: drive, folder and file lists, the clipboard, the
// size limits of the working image, the zoom a chosen picture needs and its preview.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/comun.h"
#include "core/geometria.h"
#include "imaging/carga.h"
#include "platform/raster/raster.h"
#include "platform/system/folders.h"
#include "platform/system/format.h"
#include "platform/system/numeric.h"
#include "platform/system/text.h"
#include "platform/system/userfolders.h"
#include "platform/toolkit/clipboard.h"
#include "platform/toolkit/pictures.h"
#include "settings/abrirfic.h"
#include "settings/dialogo.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

using namespace dialogo;

namespace {

constexpr int ZOOM_MINIMO = 5, ZOOM_MAXIMO = 995;

// The outer size of the preview: the picture is fitted into it keeping its shape.
constexpr int ANCHO_MUESTRA = 240, ALTO_MUESTRA = 180;


// A file of a folder: the folder, the separator, the name.
std::string RutaDe(const std::string& carpeta, const std::string& nombre) {
    const std::string c = Trim(carpeta);
    return c.empty() || c.back() == '/' ? c + nombre : c + "/" + nombre;
}

// Whether `carpeta` is `unidad` or lies inside it.
bool Dentro(const std::string& carpeta, const std::string& unidad) {
    if (unidad.empty()) return false;
    if (unidad == "/" || carpeta == unidad) return true;
    return carpeta.size() > unidad.size() && carpeta.compare(0, unidad.size(), unidad) == 0 && carpeta[unidad.size()] == '/';
}

// The whole of `p` stretched onto w x h, nearest pixel, as a file of its pixels is read.
std::shared_ptr<const Picture> Estirada(const Picture& p, int w, int h) {
    Surface estirada(w, h);
    SetStretchBltMode(estirada, COLORONCOLOR);
    StretchBlt(estirada, 0, 0, w, h, p, 0, 0, p.width, p.height, SRCCOPY);
    return std::make_shared<const Picture>(estirada.Image());
}

// The zoom a W x H picture needs: enlarged to the next multiple of 5 above what it needs,
// reduced to the multiple of 5 below, against the limits in force.
int ZoomNecesario(int W, int H) {
    if (W <= 0 || H <= 0) return 100;
    int zoom = 100;
    if (W < ANCHO_MINIMO) zoom = RoundEven(32000.0 / W + 1);
    if (H < ALTO_MINIMO) zoom = std::max(zoom, RoundEven(24000.0 / H + 1));
    if (zoom != 100) zoom = zoom - Mod(zoom, 5) + 5;
    const int anchoMaximo = G.AnchoMaximoImagen, altoMaximo = G.AltoMaximoImagen;
    if (W > anchoMaximo) zoom = RoundEven(100.0 * anchoMaximo / W - 1);
    if (H > altoMaximo) zoom = std::min(zoom, RoundEven(100.0 * altoMaximo / H - 1));
    if (zoom != 100) zoom = zoom - Mod(zoom, 5);
    return zoom;
}

// Whether that zoom is one of ours and brings the picture within the limits.
bool ZoomAdmitido(int W, int H, int zoom) {
    if (zoom > ZOOM_MAXIMO || zoom < ZOOM_MINIMO) return false;
    return TamanoPermitido(LadoConZoom(W, zoom), LadoConZoom(H, zoom));
}

// The limits as the dialog's messages print them, with a full stop.
std::string LineaAnchura() { return LineaLimiteAnchura(G.AnchoMaximoImagen) + "."; }
std::string LineaAltura() { return LineaLimiteAltura(G.AltoMaximoImagen) + "."; }

}  // namespace

void AbrirFic::DisponeImagen() {
    Caja(Pic_ImagenPuzz, 5, 6, 260, 468);
    for (TextControl* lista : std::initializer_list<TextControl*>{&Drive1, &Dir1, &File1}) {
        lista->SetBackColor(BLANCO);
        lista->SetForeColor(NEGRO);
        lista->SetFont(FUENTE_DIALOGO);
    }
    Drive1.Move(8, 27, 240, 21);
    Dir1.Move(8, 52, 118, 122);
    File1.Move(130, 52, 118, 121);
    File1.SetPattern(PATRON_IMAGENES);
    Bot_Portapapeles.Move(8, 178, 240, 22);
    Bot_Portapapeles.SetCaption("Cargar imagen del Portapapeles");
    Bot_Portapapeles.SetFont(Font{"MS Sans Serif", 9.75, true});
    Caja(Pic_Modelo, 8, 209, 240, 180);
    Pic_Modelo.SetBackColor(BLANCO);
    Caja(Pic_DatosBmp, 163, 395, 85, 64);
    Pic_DatosBmp.SetBackColor(AMARILLO_CLARO);
    Pic_DatosBmp.ForeColor = AZUL;

    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    File1.Click = [this] { File1_Click(); };
    File1.DblClick = [this] { File1_DblClick(); };
    File1.MouseMove = [this](int, int, double, double) { File1_MouseMove(); };
    Dir1.MouseMove = [this](int, int, double, double) { Mano(Dir1); };
    Bot_Portapapeles.Click = [this] { Bot_Portapapeles_Click(); };
    Bot_Portapapeles.MouseMove = [this](int, int, double, double) { Mano(Bot_Portapapeles); };
}

// Opening steps 6 to 9: the lists on the picture's drive and folder, the picture found there
// chosen again (or the first one), the title and the clipboard button.
void AbrirFic::AbreImagen() {
    // The game's own folder, where its pictures are, and the player's pictures are drives of
    // their own, at the top of the list.
    SetFirstDrives({G.CarpetaPrograma, PicturesFolder()});
    // A freshly loaded dialog's lists show the current folder; they are put back there without
    // a sound, as their first showing would be.
    sincronizandoListas_ = true;
    Drive1.SetDrive(CurDir());
    Dir1.SetPath(CurDir());
    File1.SetPath(CurDir());
    sincronizandoListas_ = false;

    // A drive the session file names that is none of ours (an old drive letter) gives way to the
    // drive of the picture's folder, and so does one around a nearer drive of that folder (the
    // home folder, saved before the game's folder was a drive of its own).
    const bool otraMasCerca = Dentro(G.CarpetaImagen, G.UnidadImagen) && DriveOf(G.CarpetaImagen) != G.UnidadImagen;
    if (G.UnidadImagen.empty() || G.UnidadImagen != DriveOf(G.UnidadImagen) || otraMasCerca ||
        Drive1.SetDrive(G.UnidadImagen) != 0)
        Drive1.SetDrive(G.CarpetaImagen);
    if (Dir1.SetPath(G.CarpetaImagen) == ERR_PATH_NOT_FOUND) Dir1.SetPath(G.CarpetaPrograma);

    bool encontrada = false;
    for (int i = 0; i < File1.ListCount() && !encontrada; ++i) {
        if (File1.List(i) == G.NombreImagen) {
            File1.SetListIndex(i);
            encontrada = true;
        }
    }
    if (!encontrada && File1.ListCount() > 0) {
        Cargando = FALSO;
        File1.SetListIndex(0);
        Cargando = VERDADERO;
    }

    ImprimeTexto3D(Pic_ImagenPuzz, 83, 6, "Imagen del puzzle");
    Bot_Portapapeles.SetEnabled(ClipboardHasBitmap());
}

void AbrirFic::Drive1_Change() {
    if (sincronizandoListas_) return;
    Suena(12);
    ChDrive(Drive1.Drive());  // a drive that is not ready leaves the current one
    Dir1.SetPath(CurDir());
}

void AbrirFic::Dir1_Change() {
    if (sincronizandoListas_) return;
    Suena(12);
    ChDir(Dir1.Path());
    File1.SetPath(Dir1.Path());
    File1.SetMousePointer(POINTER_DEFAULT);
}

void AbrirFic::File1_MouseMove() { Mano(File1, File1.ListCount() > 0, true); }

void AbrirFic::File1_DblClick() { File1_Click(); }

void AbrirFic::File1_Click() {
    if (Cargando == FALSO) Suena(12);
    const std::string nombre = File1.FileName();
    EligeImagen(nombre, RutaDe(Dir1.Path(), nombre), nullptr);
}

void AbrirFic::EligeImagen(const std::string& nombre, const std::string& ruta, std::shared_ptr<const Picture> enMemoria) {
    // The opening reads the current picture again as it was accepted, turned or not; a picture
    // chosen now is turned as its EXIF orientation says before it is measured. The size comes
    // from the header first, so that a picture too large to decode is still measured (and
    // refused by the size rules). A picture held in memory has no orientation to follow.
    const bool abriendo = Cargando != FALSO && G.ImagenCorrecta != FALSO && !enMemoria;
    bool orientada = !enMemoria && (!abriendo || G.ImagenOrientada != FALSO);
    Pic_Comprobar = Comprobada{};  // the last one is freed before this is read
    int W = 0, H = 0;
    int error = 0;
    if (enMemoria) {
        W = enMemoria->width;
        H = enMemoria->height;
    } else {
        error = PictureFileSize(ruta, W, H, orientada);
    }
    // The opening keeps every setting as long as the picture still is what was accepted:
    // readable, and within the limits at the current zoom.
    bool reabre = abriendo && error == 0 && TamanoPermitido(LadoConZoom(W, G.Zoom), LadoConZoom(H, G.Zoom));
    if (abriendo && !reabre && !orientada) {  // chosen anew after all
        orientada = true;
        error = PictureFileSize(ruta, W, H, orientada);
    }

    // The preview, fitted into 240 x 180 keeping the picture's shape, and the working image at
    // the zoom it will have, read together: the file is read once, row by row.
    const double r = H > 0 ? static_cast<double>(static_cast<float>(W) / static_cast<float>(H)) : 0;
    int w = ANCHO_MUESTRA, h = ALTO_MUESTRA;
    if (r < 4.0 / 3.0) w = RoundEven(h * r);
    if (r > 4.0 / 3.0) h = RoundEven(w / r);
    const int zoom = reabre ? G.Zoom : ZoomNecesario(W, H);
    const bool cabe = ZoomAdmitido(W, H, zoom);
    bool leida = false;
    Pic_Modelo.Cls();
    SetStretchBltMode(Pic_Modelo, COLORONCOLOR);
    if (enMemoria) {
        // Stretched as a file of the same pixels is read: the game restored from what accept
        // writes cuts the very working image chosen here.
        StretchBlt(Pic_Modelo, 0, 0, w, h, *enMemoria, 0, 0, W, H, SRCCOPY);
        if (cabe) Pic_Comprobar.trabajo = Estirada(*enMemoria, LadoConZoom(W, zoom), LadoConZoom(H, zoom));
        Pic_Comprobar.entera = std::move(enMemoria);
        leida = true;
    } else if (error == 0) {
        StretchedCopy muestra{w, h, {}}, trabajo{LadoConZoom(W, zoom), LadoConZoom(H, zoom), {}};
        // The working image of the game at its own size, while its file is unchanged, is shared
        // and the preview taken from it.
        std::shared_ptr<const Picture> propia;
        if (cabe && trabajo.width == W && trabajo.height == H) propia = SharedPictureStillHeld(ruta, orientada);
        if (propia) {
            StretchBlt(Pic_Modelo, 0, 0, w, h, *propia, 0, 0, W, H, SRCCOPY);
            Pic_Comprobar.trabajo = std::move(propia);
            leida = true;
        } else {
            std::vector<StretchedCopy*> copias{&muestra};
            if (cabe) copias.push_back(&trabajo);
            int leidoW = 0, leidoH = 0;
            error = LoadPictureStretched(ruta, orientada, copias, leidoW, leidoH);
            if (error == 0 && leidoW == W && leidoH == H) {
                StretchBlt(Pic_Modelo, 0, 0, w, h, *muestra.picture, 0, 0, w, h, SRCCOPY);
                if (cabe) Pic_Comprobar.trabajo = std::move(trabajo.picture);
                leida = true;
            } else if (error == 0) {
                error = ERR_INVALID_PICTURE;  // the header and the pixels disagree
            }
        }
    }
    if (leida) {
        Pic_Comprobar.ruta = ruta;
        Pic_Comprobar.width = W;
        Pic_Comprobar.height = H;
        Pic_Comprobar.orientada = orientada;
    }
    if (W > 0 && H > 0) AplicaFormas(W, H);

    reabre = reabre && leida;
    if (!reabre) {
        G.RutaImagen = ruta;
        G.NombreImagen = nombre;
        G.UnidadImagen = Drive1.Drive();
        G.CarpetaImagen = Dir1.Path();
        G.Zoom = 100;
        ImprimeZoom();
        if (error != 0 && W == 0) {  // not a picture at all: its size is unknown
            RechazaImagen(0, 0, error);
            return;
        }
        if (!EligeZoom(W, H)) {
            RechazaImagen(W, H, 0);
            return;
        }
        if (!leida) {  // within the rules, but its pixels cannot be read
            RechazaImagen(W, H, error);
            return;
        }
        if (G.Zoom != 100) {
            ImprimeZoom();
            MuestraMensaje("Imagen fuera de límites",
                           Lineas({"El   tamaño   de   la   imagen   que   acaba  de   seleccionar",
                                   "( " + std::to_string(W) + " x " + std::to_string(H) +
                                       " pixels ) no está dentro de los límites permitidos:",
                                   "", LineaAnchura(), LineaAltura(), "",
                                   "Se ha modificado el Zoom para adaptar la imagen a dichos límites."}),
                           8, 1);
        }
        G.ImagenCorrecta = VERDADERO;
        G.ImagenOrientada = orientada ? VERDADERO : FALSO;
    }

    CargaEnPicOrigin();
    CalculaGeometria();
    LlenandoLista = VERDADERO;
    CargaLisNroPiezas();
    LlenandoLista = FALSO;
}

// Shapes by aspect ratio: the knobs need a picture neither too wide nor too tall, the stars
// a little less.
void AbrirFic::AplicaFormas(int W, int H) {
    for (int16_t forma : {1, 5}) {
        PictureBox& caja = Pic_TipPuz(forma);
        const bool estaba = caja.Enabled();
        caja.SetEnabled(true);
        if (!FormaAdmitida(forma, W, H)) {
            if (G.TipoPieza == forma) Pic_TipPuz_Click(0);
            caja.SetEnabled(false);
            caja.SetMousePointer(POINTER_DEFAULT);  // a disabled box shows no hand
        }
        if (caja.Enabled() != estaba) DibujaForma(forma);
    }
}

// Zoom becomes what brings a W x H picture within the limits. False when no zoom can.
bool AbrirFic::EligeZoom(int W, int H) {
    const int zoom = ZoomNecesario(W, H);
    G.Zoom = static_cast<int16_t>(zoom);  // a refused picture keeps the zoom it would have needed
    return ZoomAdmitido(W, H, zoom);
}

// A refused picture: the working image, the geometry and the list stay as they were, the
// dialog cannot close until another picture is chosen. `error` 0: refused by its size;
// otherwise the file could not be read as a picture.
void AbrirFic::RechazaImagen(int W, int H, int error) {
    Pic_DatosBmp.Cls();
    AvisaRechazo(W, H, error);
    G.ImagenCorrecta = FALSO;
}

// The sound and the message of a refused picture, for the reasons above.
void AbrirFic::AvisaRechazo(int W, int H, int error) {
    Suena(9);
    if (error == 0) {
        MuestraMensaje("Imagen no válida",
                       Lineas({"La  imagen  que  acaba  de  seleccionar  ( " + std::to_string(W) + " x " +
                                   std::to_string(H) + " pixels)",
                               "no puede ser utilizada en Teselora.  Aunque se le aplique el máximo   valor   del   "
                               "Zoom   no  entra  dentro  de  los  límites permitidos:",
                               "", LineaAnchura(), LineaAltura(), "",
                               "Seleccione otra imagen que sirva de fondo para el puzzle."}),
                       9, 1);
    } else if (error == ERR_OUT_OF_MEMORY) {
        MuestraMensaje("Imagen no válida",
                       Lineas({"La  imagen  que  acaba  de  seleccionar  ( " + std::to_string(W) + " x " +
                                   std::to_string(H) + " pixels)",
                               "es  demasiado  grande  para  cargarla  en  la  memoria.", "",
                               "Seleccione otra imagen que sirva de fondo para el puzzle."}),
                       5, 1);
    } else {
        MuestraMensaje("Imagen no válida",
                       Lineas({"El  fichero  que  acaba  de  seleccionar  no  es  una  imagen  que",
                               "Teselora  pueda  leer:  está  dañado,  o  no  es  una  imagen  aunque",
                               "su  nombre  lo  parezca.", "",
                               "Seleccione otra imagen que sirva de fondo para el puzzle."}),
                       6, 1);
    }
}

void AbrirFic::CargaEnPicOrigin() {
    Surface& origen = Teselora().Pic_Origin;
    const int W = Pic_Comprobar.width, H = Pic_Comprobar.height;
    const int ancho = LadoConZoom(W, G.Zoom), alto = LadoConZoom(H, G.Zoom);
    std::shared_ptr<const Picture> trabajo = Pic_Comprobar.trabajo;
    if (!trabajo || trabajo->width != ancho || trabajo->height != alto) {
        // Another zoom: the file is read again, row by row, into the new working image (the
        // clipboard's picture stretched again from memory).
        StretchedCopy copia{ancho, alto, {}};
        int w = 0, h = 0;
        if (Pic_Comprobar.entera && ancho > 0 && alto > 0) {
            trabajo = Estirada(*Pic_Comprobar.entera, ancho, alto);
        } else if (ancho > 0 && alto > 0 &&
                   LoadPictureStretched(Pic_Comprobar.ruta, Pic_Comprobar.orientada, {&copia}, w, h) == 0 &&
                   w == W && h == H) {
            trabajo = std::move(copia.picture);
        } else if (trabajo && ancho > 0 && alto > 0) {
            // The file changed or went since it was chosen: the picture read then, stretched.
            trabajo = Estirada(*trabajo, ancho, alto);
        } else {
            trabajo = std::make_shared<const Picture>(
                Picture{ancho, alto, std::vector<uint32_t>(static_cast<size_t>(std::max(ancho, 0)) * std::max(alto, 0),
                                                           0xFFFFFFFFu)});
        }
        Pic_Comprobar.trabajo = trabajo;
    }
    origen.SetPicture(std::move(trabajo), true);

    Pic_DatosBmp.Cls();
    Pic_DatosBmp.CurrentX = 3;
    Pic_DatosBmp.CurrentY = 13;
    Pic_DatosBmp.Print("Ancho: " + Format(origen.Width(), "###0"));
    Pic_DatosBmp.CurrentX = 3;
    Pic_DatosBmp.CurrentY = 35;
    Pic_DatosBmp.Print("Alto: " + Format(origen.Height(), "###0"));
}

std::string NombreParaPortapapeles(const std::string& carpeta) {
    for (int n = 1; n <= 99999; ++n) {
        std::string nombre = "tsp" + Format(n, "00000") + ".bmp";
        if (!FileExists(RutaDe(carpeta, nombre)) && !FolderExists(RutaDe(carpeta, nombre))) return nombre;
    }
    return "";
}

// Accept writes the clipboard's picture as its file, safely, under a name still free: one
// taken meanwhile gives way to the next. 0, or the error after a message that says so.
int AbrirFic::GuardaPortapapeles() {
    const std::string carpeta = G.CarpetaImagen;
    std::string nombre = G.NombreImagen;
    if (FileExists(G.RutaImagen) || FolderExists(G.RutaImagen)) nombre = NombreParaPortapapeles(carpeta);
    const std::string ruta = RutaDe(carpeta, nombre.empty() ? G.NombreImagen : nombre);
    const int error = nombre.empty() ? ERR_FILE_ALREADY_EXISTS : SavePicture(*Pic_Comprobar.entera, ruta);
    if (error == 0) {
        G.NombreImagen = nombre;
        G.RutaImagen = ruta;
        Pic_Comprobar.ruta = ruta;
        return 0;
    }
    Suena(9);
    MuestraMensaje("Imagen del Portapapeles",
                   Lineas({"No  se  ha  podido  guardar  la  imagen  del  Portapapeles  en  el  fichero",
                           "\"" + ruta + "\".", "",
                           "Compruebe  que  se  puede  escribir  en  la  carpeta  y  que  el  disco  no",
                           "está  lleno,  o  elija  otra  carpeta."}),
                   5, 1);
    return error;
}

// A clipboard that offers a picture and does not hand it over: its owner stopped answering or
// went away, or what it gave is not a picture.
void AbrirFic::AvisaPortapapelesIlegible() {
    Suena(9);
    MuestraMensaje("Imagen del Portapapeles",
                   Lineas({"No  se  ha  podido  leer  la  imagen  del  Portapapeles:  el  programa",
                           "que  la  puso  allí  no  responde,  o  la  imagen  está  dañada.", "",
                           "Vuelva  a  copiar  la  imagen  o  seleccione  otra  imagen."}),
                   4, 1);
}

// The clipboard's picture is measured from its header before anything is decoded: a picture
// the limits refuse is refused as a file would be. One that is taken is held, not written: it is
// chosen as a file is, and only an accepted dialog writes it, under a name of its own.
void AbrirFic::Bot_Portapapeles_Click() {
    auto imagen = std::make_shared<Picture>();
    {
        ClipboardPicture portapapeles;
        Screen.SetMousePointer(POINTER_HOURGLASS);  // another program may keep us waiting
        const ClipboardRead leida = ReadClipboardPicture(portapapeles);
        Screen.SetMousePointer(POINTER_DEFAULT);
        if (leida == ClipboardRead::Nothing) return;
        if (leida == ClipboardRead::Unreadable) {
            AvisaPortapapelesIlegible();
            return;
        }
        const int W = portapapeles.width(), H = portapapeles.height();
        if (!ZoomAdmitido(W, H, ZoomNecesario(W, H))) {
            AvisaRechazo(W, H, 0);
            return;
        }
        if (const int error = portapapeles.Decode(*imagen); error == ERR_OUT_OF_MEMORY) {
            AvisaRechazo(W, H, error);
            return;
        } else if (error != 0) {
            AvisaPortapapelesIlegible();
            return;
        }
    }  // the bytes handed over go before the picture is chosen
    const std::string nombre = NombreParaPortapapeles(Dir1.Path());
    if (nombre.empty()) {
        Suena(9);
        MuestraMensaje("Imagen del Portapapeles",
                       Lineas({"No  queda  ningún  nombre  libre  para  la  imagen  del  Portapapeles",
                               "en  esta  carpeta  (de  tsp00001.bmp  a  tsp99999.bmp).", "",
                               "Elija  otra  carpeta."}),
                       4, 1);
        return;
    }
    Suena(12);
    File1.SetListIndex(-1);  // no file of the list is the one chosen
    EligeImagen(nombre, RutaDe(Dir1.Path(), nombre), std::move(imagen));
}
