// The main window's controls and hidden surfaces, which the routines of every part of the
// game draw on and move. The window's behaviour (start-up, event handlers) is the shell's
// `teselora`, derived from this class; there is one main window per process.
#pragma once

#include "platform/raster/surface.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"

class VentanaTeselora : public Form {
public:
    VentanaTeselora();
    ~VentanaTeselora() override;

    // Shown controls, in stacking order from the bottom: the board first, then what floats over it.
    PictureBox Pic_Trabajo{*this};  // the board as the player sees it; not persistent, repainted from Pic_Imagen
    PictureBox Pic_Muestra{Pic_Trabajo};  // the model: the image at half size, inside the board
    PictureBox Pic_BotonesSiempre{*this};  // the always-visible command bar, top right
    ControlArray<PictureBox> Pic_BotonSiempre{Pic_BotonesSiempre, 1, 11};  // its buttons, by command
    PictureBox Pic_BSInfo{Pic_BotonesSiempre};  // pieces placed over the total, in the bar
    PictureBox Pic_BotonesDerecho{*this};  // the command bar the right button opens
    ControlArray<PictureBox> Pic_BotonDerecho{Pic_BotonesDerecho, 1, 11};  // its buttons, by command
    PictureBox Pic_Cronome{*this};  // the chronometer panel, 62 x 39
    PictureBox Pic_RotuloPistas{*this};  // the hint label of the command buttons
    ScrollBar BarraHor{*this, SCROLL_HORIZONTAL};  // scrolls the board, along the bottom edge
    ScrollBar BarraVer{*this, SCROLL_VERTICAL};  // scrolls the board, along the right edge
    PictureBox Pic_Cuadrito{*this};  // fills the corner between the two scroll bars
    Timer Timer1{*this};  // the one-second tick of the chronometer and the hints

    // Hidden surfaces: never on screen, all persistent.
    Surface Pic_Imagen;  // back buffer of the board: background, frame and every piece not being dragged
    Surface Pic_Origin;  // the puzzle image at the chosen zoom, without outlines
    Surface Pic_Bitmap;  // the image with every piece outline drawn on it; pieces take their pixels here
    Surface Pic_PiezaColor;  // one colour, green or red, sized like Pic_Bitmap, while placed pieces are shown
    Surface Pic_Mascara;  // whole-image mask of the double shapes: figures black on white
    Surface Pic_Temporal;  // the two knob templates of the irregular pieces, side by side
    Surface Pic_PiezaMascara;  // the mask of one piece: black inside, white outside
    Surface Pic_PiezaImagen;  // the pixels of one piece, black outside it
    Surface Pic_PiezaFinal;  // compositing buffer: the board under a piece with the piece laid over it
    Surface Pic_W;  // loading buffer of a whole picture; pictures are read at their zoom, so it stays empty
    Surface Pic_BmpBoton;  // the strip of 13 button pictures, 638 x 50
};

// The one main window of the process; valid while it exists.
VentanaTeselora& Teselora();
// The main window, or null while there is none (a window tried on its own).
VentanaTeselora* VentanaPrincipal();
