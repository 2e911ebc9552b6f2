// Pop-up topics of the settings dialog in the game's help: the WhatsThisHelpID of each control (a
// control without one of its own shows its container's).
#pragma once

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
