// AbrirFic: the settings dialog, where the player sets up a puzzle and changes the settings:
// the picture and its zoom, the piece count and shape, the board colour, the attraction factor
// with its test, the speed, three switches and the commands of each command bar. It edits the
// shared settings in place; accept keeps them and says through CambioPuzzle whether the puzzle
// must be built again, cancel puts back those it opened with.
//
// The routines of the dialog are spread over the files of settings/ by group: abrirfic.cpp
// (layout, opening, accept and cancel), imagen.cpp (the picture), deslizadores.cpp (the three
// sliders and the attraction test), piezas.cpp (piece count, shape and colour) and
// selectores.cpp (switches, command-bar page, hover hands and the "?" button).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/tabla.h"
#include "platform/raster/surface.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/filelists.h"
#include "platform/toolkit/form.h"

// Shows the dialog modally and returns when it has closed; CambioPuzzle then says whether the
// puzzle must be built again. The dialog is made for each showing and freed after it.
void MuestraAbrirFic();

// While set, MuestraAbrirFic shows no window and runs this instead: the tests of what comes
// before and after the dialog answer it this way (doing nothing is a dialog closed at once).
extern std::function<void()> InterceptaAbrirFic;

// Commands 2 (this dialog) and 11 (leaving the game) always have a button somewhere: one that
// is in neither command bar is put in the right-button bar, so that a player can never lock
// themselves out of the settings or out of leaving.
void AseguraComandosImprescindibles();

// The pictures the file list shows: BMP through our own codec, the rest through the toolkit.
inline constexpr const char* PATRON_IMAGENES = "*.bmp;*.png;*.jpg;*.jpeg;*.gif";
// The clipboard's picture is held until accept writes it as a file of its own in the folder
// shown, the first of "tsp00001.bmp" to "tsp99999.bmp" that is free: a name that fits the
// history's 12 characters, and one no later picture takes, so a saved game keeps its picture.
// The folder's free name for it, or "" when every one is taken.
std::string NombreParaPortapapeles(const std::string& carpeta);

// The two arrows of one slider: where they lie in the slider's surface and whether each is held.
struct Flechas {
    int16_t XArriba = 0, YArriba = 0;  // top-left corner of the up arrow
    int16_t XAbajo = 0, YAbajo = 0;    // top-left corner of the down arrow
    int16_t PulsadaArriba = 0;         // flag: the up arrow is held
    int16_t PulsadaAbajo = 0;          // flag: the down arrow is held
};

class AbrirFic : public Form {
public:
    AbrirFic();

    // In the middle of the room the main window gives the game, as the twips of the layout
    // put it, kept inside that room; again whenever the main window changes size.
    void Coloca();

    // --- The picture (imagen.cpp).
    PictureBox Pic_ImagenPuzz{*this};
    DriveListBox Drive1{Pic_ImagenPuzz};
    DirListBox Dir1{Pic_ImagenPuzz};
    FileListBox File1{Pic_ImagenPuzz};
    CommandButton Bot_Portapapeles{Pic_ImagenPuzz};  // "Cargar imagen del Portapapeles"
    PictureBox Pic_Modelo{Pic_ImagenPuzz};           // preview of the chosen file
    PictureBox Pic_Zoom{Pic_ImagenPuzz};             // the zoom slider
    PictureBox Pic_PorcZoom{Pic_Zoom};
    PictureBox Pic_DatosBmp{Pic_ImagenPuzz};  // size of the working image

    // --- Piece shape and board colour (piezas.cpp). The red frames lie behind the boxes, so
    // that only their outer two pixels show around the chosen box.
    PictureBox Pic_TiposPuz{*this};
    Shape Rec_MarcaTip{Pic_TiposPuz};
    ControlArray<PictureBox> Pic_TipPuz{Pic_TiposPuz, 0, 5};
    PictureBox Pic_Colorfon{*this};
    Shape Rec_MarcaCol{Pic_Colorfon};
    ControlArray<PictureBox> Pic_ColFon{Pic_Colorfon, 0, 5};

    // --- Attraction factor and its test board (deslizadores.cpp).
    PictureBox Pic_FactorPegado{*this};
    PictureBox Pic_PorcFactorPegado{Pic_FactorPegado};
    PictureBox Pic_Prueba{Pic_FactorPegado};
    CommandButton Bot_Prueba{Pic_Prueba};
    PictureBox Pic_PruebaPeq{Pic_Prueba};  // the test piece

    // --- The right-hand column.
    CommandButton Bot_Botones{*this};  // "Personalizar botones >>": the command-bar page
    CommandButton Bot_QueEs{*this};    // "?": context help
    PictureBox Pic_NroPiezas{*this};
    ListBox Lis_NroPiezas{Pic_NroPiezas};
    PictureBox Pic_Cronometro{*this};  // the three switches (selectores.cpp)
    PictureBox Pic_Sonido{*this};
    PictureBox Pic_Pistas{*this};
    PictureBox Pic_Velocidad{*this};  // the speed slider
    PictureBox Pic_PorcVelocidad{Pic_Velocidad};
    PictureBox Pic_No{*this};  // cancel: a red cross
    PictureBox Pic_Si{*this};  // accept: a green tick

    // --- The command-bar page, over everything else when shown (selectores.cpp).
    PictureBox Pic_LugarBotones{*this};
    ControlArray<PictureBox> Picture2{Pic_LugarBotones, 1, 11};  // one panel a command
    ControlArray<Label> Lab_Botones{1, 11, [this](int i) -> Control& { return Picture2(i); }};
    ControlArray<PictureBox> Pic_BotLugBot{1, 11, [this](int i) -> Control& { return Picture2(i); }};
    ControlArray<OptionButton> Opt_Siempre{1, 11, [this](int i) -> Control& { return Picture2(i); }};
    ControlArray<OptionButton> Opt_Derecho{1, 11, [this](int i) -> Control& { return Picture2(i); }};
    PictureBox Pic_SalirPicBotones{Pic_LugarBotones};

    // --- Hidden surfaces.
    Surface Pic_BmpVario{318, 24};  // the strip of small images: shape icons, arrows, switch keys
    // The chosen file as read: its path, its size (turned as its EXIF orientation says when
    // `orientada`; 0 x 0 when it could not be read) and the working image read with the
    // preview, shared with Pic_Origin. The picture itself is never held whole: a file is read
    // row by row into what the preview and the working image take of it, and again at each
    // change of zoom.
    struct Comprobada {
        std::string ruta;
        int width = 0, height = 0;
        bool orientada = false;
        std::shared_ptr<const Picture> trabajo;  // at the zoom it was last read for
        std::shared_ptr<const Picture> entera;   // the clipboard's picture, held whole: `ruta` is written at accept
    } Pic_Comprobar;
    // The working image's picture at opening, for cancel to put back (shared, not copied: a
    // picture is never changed once made).
    std::shared_ptr<const Picture> Pic_OriginMem;

    // --- Dialog state, from Load to Unload.
    // The settings the dialog opened with: cancel puts them back, and so does a termination of
    // the game while the dialog is open, before it saves the game.
    struct Copia {
        std::string RutaImagen, NombreImagen;
        int16_t PiezasLado = 0, TipoPieza = 0;
        TablaFija<int16_t, 1, 11> MostrarSiempre, MostrarDerecho;
        int16_t Sonido = 0, ModoCronometro = 0, Pistas = 0, ColorFondo = 0, FactorPegado = 0, Velocidad = 0,
                Zoom = 0, ImagenCorrecta = 0, ImagenOrientada = 0;
        int16_t NroPiezas = 0;  // the pieces on the board, which the saved game must match
        void Toma();            // from the state record
        void Devuelve() const;  // into the state record, with the double-shape flag (not ImagenCorrecta)
    } CopiaInicial;
    int16_t Cargando = 0;       // flag: the opening sequence runs
    int16_t LlenandoLista = 0;  // flag: the file handling refills the piece-count list
    Flechas FlechasFactor, FlechasVelocidad, FlechasZoom;
    // The switch texts, 12 characters each: TextoSelector(value 0..3, switch 1..3).
    TablaFija<std::string, 0, 11> TextosSelector;
    std::string& TextoSelector(int valor, int orden) { return TextosSelector(valor * 3 + orden - 1); }

    // Watches the attraction test: called after every move, hide and show of the test piece.
    std::function<void(int left, int top, bool visible)> SiguePrueba;

    // Routines the groups share (the Interfaces of the dialog).
    void ImprimeTexto3D(Surface& Donde, int16_t X, int16_t Y, const std::string& Texto);
    void File1_Click();
    // The file handling of a picture: the file `ruta`, or the picture `enMemoria` that accept
    // will write there.
    void EligeImagen(const std::string& nombre, const std::string& ruta, std::shared_ptr<const Picture> enMemoria);
    void CargaEnPicOrigin();
    void CargaLisNroPiezas();
    void Pic_TipPuz_Click(int16_t Index);
    void Pic_ColFon_Click(int16_t Index);
    void ImprimeFactorPegado();
    void ImprimeVelocidad();
    void ImprimeZoom();
    void DibujaSelector(const std::string& TextoT, int16_t OrdenSelector, int16_t ValorSelector, PictureBox& Objeto);
    void HaPulsado(int16_t& ValSelXXX, int16_t OrdenSelector, PictureBox& Objeto);
    void ValidaSeleccion();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    // Wiring and layout of each group, from the constructor.
    void DisponeImagen();
    void DisponePiezas();
    void DisponeDeslizadores();
    void DisponeSelectores();
    void DisponePaginaBotones();
    void DisponeAyuda();

    // Opening steps of the groups.
    void AbreImagen();
    void PreparaDeslizadores();
    void PreparaSelectores();

    // Accept and cancel, and where neither has a picture to work on.
    void Pic_Si_MouseDown();
    void Pic_No_MouseDown();
    bool NadaQueValidar() const;
    void PideUnaImagen();

    // The picture.
    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();
    void Bot_Portapapeles_Click();
    void File1_MouseMove();
    void AplicaFormas(int W, int H);
    void DibujaForma(int j);
    bool EligeZoom(int ancho, int alto);
    void RechazaImagen(int ancho, int alto, int error);
    void AvisaRechazo(int ancho, int alto, int error);
    void AvisaPortapapelesIlegible();
    int GuardaPortapapeles();

    // The sliders.
    struct Deslizador;
    Deslizador FamiliaDe(PictureBox& superficie);
    void Deslizador_MouseDown(PictureBox& superficie, double X, double Y);
    void Deslizador_MouseMove(PictureBox& superficie, double X, double Y);
    void Deslizador_MouseUp(PictureBox& superficie);
    void Bot_Prueba_Click();

    // Piece count and shape.
    void Lis_NroPiezas_Click();

    // Switches, the command-bar page, help.
    void Selector_MouseDown(PictureBox& superficie, double X, double Y);
    void Selector_MouseMove(PictureBox& superficie, double X, double Y);
    void Bot_Botones_Click();
    void Pic_SalirPicBotones_Click();
    void Bot_QueEs_Click();

    bool sincronizandoListas_ = false;  // the lists are put on the current folder without a sound
    bool carpetasConFoco_ = false;      // the folder list has the keyboard: Enter opens its entry
};

// The settings dialog: made when it is first asked for, gone after MuestraAbrirFic.
AbrirFic& DialogoAbrirFic();
// Frees the dialog and everything it holds, unless it is open.
void DescartaAbrirFic();
// The settings the open dialog opened with; null while it is not open.
const AbrirFic::Copia* AjustesAlAbrirAbrirFic();
// The dialog while it is open, else null.
AbrirFic* AbrirFicAbierto();
