// Comun: the game's one state record, read and written directly by every window and routine,
// with the tables filled at start-up and the helpers every part shares.
//
// Types follow the game's data: 16-bit fields are int16_t, 32-bit ones int32_t, singles float.
// Flags are int16_t holding VERDADERO (-1) or FALSO (0), the values the session file keeps.
// Fixed-length texts are std::string kept at their length in characters (FijaTexto); readers
// trim them (RTrim). Everything runs on the user-interface thread: no locking.
#pragma once

#include <cstdint>
#include <string>

#include "core/tabla.h"
#include "platform/raster/region.h"
#include "platform/raster/surface.h"
#include "platform/system/text.h"  // RTrim, for readers of the fixed texts

inline constexpr int16_t VERDADERO = -1;
inline constexpr int16_t FALSO = 0;

inline constexpr const char* CRLF = "\r\n";  // what start-up puts in FinLinea

// Lengths of the fixed texts, in characters.
inline constexpr int LARGO_NOMBRE = 9;
inline constexpr int LARGO_TEXTO_BOTON = 30;
inline constexpr int LARGO_TEXTO_PIEZAS = 18;
inline constexpr int LARGO_FIN_LINEA = 2;
inline constexpr int LARGO_FECHA = 10;
inline constexpr int LARGO_HORA = 8;
inline constexpr int LARGO_ARCHIVO_IMAGEN = 12;

inline constexpr int NRO_COMANDOS = 11;
inline constexpr int MAX_REGISTROS = 9999;  // records Historico holds: the four digits of their numbers

// One piece: the top-left corner of its rectangle (not of its drawing cell, which starts at
// X - MargenX, Y - MargenY). A piece is in place exactly when X = XOrigen and Y = YOrigen.
struct Pieza {
    int16_t X = 0;        // current x on the board
    int16_t Y = 0;        // current y on the board
    int16_t XOrigen = 0;  // x in the image: column * AnchoPieza; also its place on the board
    int16_t YOrigen = 0;  // y in the image: row * AltoPieza
};

// One solved puzzle of the history file, in file order.
struct FichaHistorico {
    std::string Fecha = std::string(LARGO_FECHA, ' ');                  // date it was solved, 10 characters
    std::string Hora = std::string(LARGO_HORA, ' ');                    // time of day it was solved, 8 characters
    std::string ArchivoImagen = std::string(LARGO_ARCHIVO_IMAGEN, ' '); // NombreImagen, 12 characters
    int16_t AnchoImagen = 0;   // width of the part of the image in play, pixels
    int16_t AltoImagen = 0;    // height of the part of the image in play, pixels
    int16_t PiezasLado = 0;    // pieces per side
    int16_t TipoPieza = 0;     // piece shape 0..5
    int16_t NroPiezas = 0;     // number of pieces
    int16_t AnchoPieza = 0;    // piece width, pixels
    int16_t AltoPieza = 0;     // piece height, pixels
    float Dificultad = 0;      // difficulty index 0..100
    int32_t Segundos = 0;      // playing time, seconds
    int16_t FactorPegado = 0;  // attraction factor, percent
    std::string Nombre = std::string(LARGO_NOMBRE, ' ');  // NombreJugador, 9 characters
};

struct Comun {
    // --- Settings: chosen in the settings dialog, saved in the session file in this order.
    std::string RutaImagen;      // full path of the puzzle image; a single blank: no image file to load
    int16_t FactorPegado = 0;    // attraction factor, percent 0..100 in steps of 5
    int16_t ColorFondo = 0;      // board colour, index 0..5 into ColoresFondo
    int16_t ModoCronometro = 0;  // chronometer: 1 shown, 2 hidden
    int16_t ModeloVisible = 0;   // flag: the model thumbnail Pic_Muestra is shown
    std::string NombreJugador = std::string(LARGO_NOMBRE, ' ');  // player's name, 9 characters
    int16_t Velocidad = 0;       // game speed, percent 0..100 in steps of 5; drives Espera
    int16_t Sonido = 0;          // 1 sounds on, 2 off
    int16_t Pistas = 0;          // 1 command-button hints on, 2 off
    TablaFija<int16_t, 1, NRO_COMANDOS> MostrarSiempre;  // flag each: command i is in the always-visible bar
    TablaFija<int16_t, 1, NRO_COMANDOS> MostrarDerecho;  // flag each: command i is in the right-button bar

    // --- Puzzle in play: saved in the session file.
    std::string NombreImagen;      // image file name without folder; "tspNNNNN.bmp" from the clipboard
    int16_t NroPiezas = 0;         // PiezasLado², twice that for the double shapes
    int16_t PiezasLado = 0;        // pieces per side, 3..20
    int16_t ImagenRestaurada = 0;  // flag: the clean image is shown over the finished puzzle
    int16_t TipoPieza = 0;         // 0 rectangles, 1 irregular, 2 circles, 3 rectangles, 4 ellipses, 5 stars
    int16_t PartidaValida = 0;     // flag: the game in play counts for the history
    int32_t Segundos = 0;          // elapsed playing time, seconds
    int16_t Zoom = 0;              // enlargement of the image file, percent
    std::string UnidadImagen;      // drive of the image folder
    std::string CarpetaImagen;     // folder of the image file
    // flag: the picture is turned as its EXIF orientation says. Every picture chosen now is;
    // a game saved before pictures were turned keeps its picture as stored.
    int16_t ImagenOrientada = 0;
    Tabla1<Pieza> Piezas;          // the piece table, 1..NroPiezas, by piece number
    Tabla1<int16_t> Orden;         // stacking order: Orden(k) is the piece at position k, 1 the top

    // --- Derived geometry: recomputed, never saved.
    int16_t PiezasDobles = 0;     // 1 when TipoPieza > 1, else 0; used as a number
    int16_t AnchoPieza = 0;       // width of a piece's rectangle
    int16_t AltoPieza = 0;        // height of a piece's rectangle
    int16_t AnchoImagen = 0;      // PiezasLado * AnchoPieza: width of the target area
    int16_t AltoImagen = 0;       // PiezasLado * AltoPieza: height of the target area
    float Dificultad = 0;         // difficulty index 0..100
    int16_t AnchoCelda = 0;       // width of a piece's drawing cell: piece plus two margins
    int16_t AltoCelda = 0;        // height of a piece's drawing cell
    int16_t MargenX = 0;          // room for knobs left and right; 0 but for the irregular pieces
    int16_t MargenY = 0;          // room for knobs above and below
    int16_t AjusteX = 0;          // 0 or 1: one-pixel correction of the irregular outlines
    int16_t AjusteY = 0;          // 0 or 1: the same vertically
    Color ColorLinea = 0;         // outlines and target-area frame: black when ColorFondo <= 2, else white
    int16_t PiezasColocadas = 0;  // pieces in place, recounted by ActualizaBSInfo

    // --- Screen and start-up data.
    // The room the main window gives the game, pixels: the screen's size at start-up, then the
    // window's inner size whenever the window system changes it. Every layout reads these.
    int16_t AnchoPantalla = 0;
    int16_t AltoPantalla = 0;
    int16_t AnchoMaximoImagen = 1024;  // largest working image, fixed at start-up by the screen
    int16_t AltoMaximoImagen = 768;
    std::string CarpetaPrograma;  // working folder at start-up; the session and history files live there
    std::string FinLinea = std::string(LARGO_FIN_LINEA, ' ');  // CR LF once start-up has set it; joins message lines
    HRGN Region1 = nullptr;  // clipping regions, created empty at start-up and reused by picking
    HRGN Region2 = nullptr;  //   and dropping for the whole run
    HRGN Region3 = nullptr;
    HRGN Region4 = nullptr;  // the snap rectangle around the lifted piece's true place
    HRGN Region5 = nullptr;

    // --- Run-time flags and scratch: never saved.
    int16_t Arrastrando = 0;         // flag: a piece is lifted and follows the pointer
    int16_t Resolviendo = 0;         // flag: command 9 (solve) is running
    int16_t Ordenando = 0;           // flag: command 7 (sort) is running
    int16_t MostrandoColocadas = 0;  // flag: command 6 shows pieces as green / red patches
    int16_t Restaurando = 0;         // flag: a saved game is being restored
    int16_t CronometroActivo = 0;    // flag: the chronometer is running
    int16_t CambioPuzzle = 0;        // flag: the settings dialog changed the puzzle, which must be rebuilt
    int16_t ImagenCorrecta = 0;      // flag: the image chosen in the settings dialog was accepted
    int16_t RespuestaSi = 0;         // flag: the last yes/no message box was answered yes
    int16_t NumeroError = 0;         // error number of the last failed file operation
    int16_t CursorTrabajo = 0;       // board pointer state: 0 no piece, 1 in place, 2 out of place, 9 unknown
    int16_t CursorCronome = 0;       // chronometer pointer state last applied; 9 none
    int16_t UltimoX = 0;             // last pointer x seen while a piece is lifted
    int16_t UltimoY = 0;             // last pointer y seen while a piece is lifted
    Pieza PiezaActual;               // copy of the piece under test or being lifted
    float PosX = 0;                  // scratch: outline loop counter, target x of animated moves
    float PosY = 0;                  // scratch: outline loop counter, target y of animated moves
    TablaFija<int16_t, 1, NRO_COMANDOS> BotonPulsado;  // flag each: command i's button is drawn pressed
    int16_t BotonPista = 0;          // command button under the pointer, 0 none
    int16_t BotonPistaMostrada = 0;  // command whose hint label was last shown, 0 none
    Tabla1<FichaHistorico> Historico;  // solved puzzles, the oldest first: 1..NroRegistros, at most MAX_REGISTROS
    int16_t NroRegistros = 0;        // how many Historico holds

    // --- Tables filled at start-up (LlenaTablas).
    TablaFija<std::string, 1, NRO_COMANDOS> TextoBoton{std::string(LARGO_TEXTO_BOTON, ' ')};  // command captions, 30 characters
    TablaFija<std::string, 3, 40> TextoPiezas{std::string(LARGO_TEXTO_PIEZAS, ' ')};  // piece-count lines, 18 characters; 21, 22 unused
    TablaFija<Color, 0, 5> ColoresFondo;  // board colours by ColorFondo, 0x00BBGGRR
};

extern Comun G;  // the one record of the process

// Puts the record back to its start-up state: numbers and flags 0, texts empty, fixed texts
// blank at their length, tables unfilled, no regions (those that existed are not deleted).
void ReiniciaEstado();

// Fills TextoBoton(1..11), TextoPiezas(3..20, 23..40) and ColoresFondo(0..5).
void LlenaTablas();

// The pacing delay: (7000 - 70 * Velocidad) * n counts of one microsecond each, so Espera(150)
// lasts about half a second at speed 50 and nothing at speed 100. Serves no events, but first
// puts on screen what was drawn.
void Espera(int n);

// A fixed-length text: s cut or filled with blanks on the right to exactly n characters.
std::string FijaTexto(const std::string& s, int n);
