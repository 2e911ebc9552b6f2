// The game's help: the player's guide that command 1 opens, and the short pop-up topic of
// every control of the settings dialog for its "?" button, both read from the help text built
// into the program (assets/help/ayuda.txt).
#pragma once

#include <string>
#include <vector>

// The help window's first topic.
inline constexpr int AYUDA_BIENVENIDA = 1;

// Pop-up topics of the settings dialog: the WhatsThisHelpID of each control (a control without
// one of its own shows its container's).
inline constexpr int AYUDA_IMAGEN_PUZZLE = 200;       // Pic_ImagenPuzz
inline constexpr int AYUDA_UNIDAD = 201;              // Drive1
inline constexpr int AYUDA_CARPETA = 202;             // Dir1
inline constexpr int AYUDA_FICHERO = 203;             // File1
inline constexpr int AYUDA_PORTAPAPELES = 204;        // Bot_Portapapeles
inline constexpr int AYUDA_MUESTRA = 205;             // Pic_Modelo
inline constexpr int AYUDA_ZOOM = 206;                // Pic_Zoom
inline constexpr int AYUDA_TAMANO_IMAGEN = 207;       // Pic_DatosBmp
inline constexpr int AYUDA_NRO_PIEZAS = 208;          // Pic_NroPiezas, Lis_NroPiezas
inline constexpr int AYUDA_FORMA_PIEZAS = 209;        // Pic_TiposPuz, Pic_TipPuz(0..5)
inline constexpr int AYUDA_COLOR_FONDO = 210;         // Pic_Colorfon, Pic_ColFon(0..5)
inline constexpr int AYUDA_FACTOR_ATRACCION = 211;    // Pic_FactorPegado
inline constexpr int AYUDA_PRUEBA = 212;              // Pic_Prueba, Bot_Prueba
inline constexpr int AYUDA_VELOCIDAD = 213;           // Pic_Velocidad
inline constexpr int AYUDA_CRONOMETRO = 214;          // Pic_Cronometro
inline constexpr int AYUDA_SONIDO = 215;              // Pic_Sonido
inline constexpr int AYUDA_PISTAS = 216;              // Pic_Pistas
inline constexpr int AYUDA_PERSONALIZAR_BOTONES = 217;  // Bot_Botones
inline constexpr int AYUDA_QUE_ES = 218;              // Bot_QueEs
inline constexpr int AYUDA_ACEPTAR = 219;             // Pic_Si
inline constexpr int AYUDA_CANCELAR = 220;            // Pic_No
inline constexpr int AYUDA_LUGAR_BOTON = 221;         // Picture2(i), Opt_Siempre(i), Opt_Derecho(i)
inline constexpr int AYUDA_CERRAR_BOTONES = 222;      // Pic_SalirPicBotones

inline constexpr int TEMAS_EMERGENTES[] = {
    AYUDA_IMAGEN_PUZZLE,    AYUDA_UNIDAD,   AYUDA_CARPETA,   AYUDA_FICHERO,          AYUDA_PORTAPAPELES,
    AYUDA_MUESTRA,          AYUDA_ZOOM,     AYUDA_TAMANO_IMAGEN, AYUDA_NRO_PIEZAS,   AYUDA_FORMA_PIEZAS,
    AYUDA_COLOR_FONDO,      AYUDA_FACTOR_ATRACCION, AYUDA_PRUEBA, AYUDA_VELOCIDAD,   AYUDA_CRONOMETRO,
    AYUDA_SONIDO,           AYUDA_PISTAS,   AYUDA_PERSONALIZAR_BOTONES, AYUDA_QUE_ES, AYUDA_ACEPTAR,
    AYUDA_CANCELAR,         AYUDA_LUGAR_BOTON, AYUDA_CERRAR_BOTONES,
};

// Topics from 1 to 99 form the help window's contents, in the order the text gives them.
inline constexpr int ULTIMO_TEMA_DEL_INDICE = 99;

struct TemaAyuda {
    int Numero = 0;
    std::string Titulo;
    std::string Texto;  // paragraphs separated by an empty line, list items by a line break
};

// The topics of a help text: "@number title" starts one; lines that follow make paragraphs
// (an empty line ends one), "- " starts a list item, "#" a comment.
std::vector<TemaAyuda> LeeTextoAyuda(const std::string& texto);

// Registers every topic of the built-in help and the window's contents.
void CargaAyuda();

// Opens the help window at its first topic; returns at once, the window stays by itself.
void MuestraAyuda();
