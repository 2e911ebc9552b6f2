// Historic: the history window, an open ring-bound notebook with index tabs down both edges.
// Its first sheet is the game in progress, where the player types the name solved puzzles
// are recorded under; turning the pages or clicking a tab shows the solved puzzles, two to a
// double page, in four orders: by date, by player name, by image, by difficulty and time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/comun.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "shell/ventana.h"

// Shows the window modally, loaded afresh; returns when it has closed.
void MuestraHistoric();

// A game's time as the window prints it: "1:01:01" under a day, "27:46:39" from a day on, a
// dash for a negative one.
std::string TiempoDeJuego(int32_t segundos);

class Historic : public Form {
public:
    Historic();

    // In the middle of the main window (of the screen before it shows); again whenever the
    // main window changes size.
    void Coloca() { CentreOver(VentanaPrincipal()); }

    TextBox Tex_Nombre{*this};                   // the player's name, on the current-game sheet
    ControlArray<PictureBox> Pic_Tapa{*this, 1, 2};  // covers over the left and the right tab column
    PictureBox Pic_Parche1{*this};               // the record labels of the right page
    PictureBox Pic_Parche2{*this};               // the same labels, for the left page

    // The sort keys of views 2, 3 and 4 in ascending order, letter case ignored: the window's
    // sorted lists (kept as tables, which hold thousands of keys without a control to redraw).
    std::vector<std::string> Lis_Orden2, Lis_Orden3, Lis_Orden4;

    // Reset by every loading.
    int16_t Vista = 0;     // 0 the current-game sheet, 1 to 4 a record view
    int16_t Posicion = 0;  // record places of the view already shown; a page shows the next two
    int16_t XPagina = 0;   // 0 while the left page is printed, 251 while the right one is
    int16_t NroFicha = 0;  // the record of Historico being printed
    bool Orden2Lleno = false, Orden3Lleno = false, Orden4Lleno = false;

    // The key of record i in view 2, 3 or 4; its last four characters are i.
    static std::string ClaveOrden(int vista, int i);

protected:
    void Form_Load() override;

private:
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void Pic_Tapa_MouseMove();
    void Tex_Nombre_Change();

    void MuestraPuzzleActual();
    void VistaFecha() { MuestraVista(1); }
    void VistaNombre() { MuestraVista(2); }
    void VistaImagen() { MuestraVista(3); }
    void VistaDificultad() { MuestraVista(4); }
    void MuestraVista(int v);  // the next page of view v
    void MuestraFicha();
    void PaginaSiguiente();
    void PaginaAnterior();

    void PonTapas(int vista);
    void LimpiaValores();
    int FichaDePuesto(int p) const;
    void Imprime(double x, double y, const std::string& texto);
    // The rows where a puzzle's data stand, from its size to its time.
    struct FilasPuzzle {
        int tamano, lado, clase, tipo, piezas, ancho, alto, dificultad, tiempo;
    };
    void ImprimePuzzle(double x, const FilasPuzzle& y, const FichaHistorico& h);
};

// The one history window of the process.
Historic& VentanaHistoric();
