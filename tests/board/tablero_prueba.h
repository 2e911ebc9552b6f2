// What the board's tests share: the main window with the board's handlers wired (without
// the start-up sequence), a puzzle built from a generated picture with every piece in place,
// deals seeded so that a failing one can be replayed, and a reference composition of the back
// buffer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "board/celdas.h"
#include "board/tablero.h"
#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "platform/toolkit/testing.h"
#include "settings/abrirfic.h"
#include "shell/mensajes.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/semilla.h"
#include "tests/support/tablero.h"
#include "tests/support/tempfolder.h"

namespace prueba {

// The main window as start-up wires it, but loading without the start-up sequence.
class Ventana : public VentanaTeselora {
public:
    Ventana() { ConectaTablero(*this); }
};

struct Puzzle {
    int ancho = 320, alto = 240;  // the picture
    int16_t lado = 3;             // pieces per side
    int16_t tipo = 0;             // piece shape
    int16_t factor = 50;          // attraction
    int16_t fondo = 3;            // board colour
};

inline bool EnSuSitio(const Pieza& p) { return p.X == p.XOrigen && p.Y == p.YOrigen; }

class TableroTest : public ::testing::Test {
protected:
    void SetUp() override {
        EstadoDeArranque(640, 480);
        G.CarpetaPrograma = programa.path();  // where a solved game's record goes
        G.Sonido = 2;  // silent: Suena then lets no events through either
        G.Pistas = 2;
        G.CursorTrabajo = 9;
        InterceptaMensajes = [this](const std::string& titulo, const std::string& texto, int16_t lineas,
                                    int16_t botones) {
            mensajes.push_back(titulo + "|" + texto + "|" + std::to_string(lineas) + "|" + std::to_string(botones));
            if (alMensaje) alMensaje();
        };
        InterceptaAbrirFic = [] {};  // the settings dialog a new puzzle asks for closes at once
    }

    void TearDown() override {
        InterceptaMensajes = nullptr;
        InterceptaAbrirFic = nullptr;
        if (v.Loaded()) v.Unload();
        BorraEstado();
        if (HasFailure()) {
            std::printf("The deals of this test were seeded from %u: TESELORA_SEMILLA=%u deals them again.\n",
                        semillas.Primera(), semillas.Primera());
        }
    }

    // Sets the puzzle up and shows the window, the board not built yet.
    void Prepara(const Puzzle& p) {
        G.ColorFondo = p.fondo;
        G.PiezasLado = p.lado;
        G.TipoPieza = p.tipo;
        G.PiezasDobles = p.tipo > 1 ? 1 : 0;
        G.FactorPegado = p.factor;
        G.Zoom = 100;
        v.Pic_Origin.SetPicture(ImagenDeDetalle(p.ancho, p.alto), true);
        v.Show();
    }

    // Builds the puzzle with every piece in its place, piece k at stacking position k (the cut
    // without the deal); then shows the window with the board drawn as a restore draws it.
    void Monta(const Puzzle& p) {
        Prepara(p);
        CortaPuzzle();
        ASSERT_EQ(G.Piezas.Superior(), G.NroPiezas) << "the build sizes the piece table";
        ASSERT_EQ(G.Orden.Superior(), G.NroPiezas);
        Redibuja();
    }

    // Puts piece n at (x, y) on the board.
    static void Coloca(int16_t n, int x, int y) {
        G.Piezas(n).X = static_cast<int16_t>(x);
        G.Piezas(n).Y = static_cast<int16_t>(y);
    }

    // Redraws the board from the piece table, as a restore does.
    void Redibuja() {
        G.Restaurando = VERDADERO;
        Barajar();
        G.Restaurando = FALSO;
        tktest::ProcessEvents();
    }

    // What the back buffer must hold: the background, the frame, then every piece but the one
    // at stacking position `sinPosicion`, bottom first. Uses the piece buffers.
    Picture Composicion(int sinPosicion = 0) {
        Surface s;
        Composicion(s, sinPosicion);
        return s.Image();
    }

    // The same drawn into `s`, made the back buffer's size.
    void Composicion(Surface& s, int sinPosicion = 0) {
        if (s.Width() != v.Pic_Imagen.Width() || s.Height() != v.Pic_Imagen.Height())
            s.Resize(v.Pic_Imagen.Width(), v.Pic_Imagen.Height());
        s.SetBackColor(G.ColoresFondo(G.ColorFondo));
        s.Cls();
        s.Line(-1, -1, G.AnchoImagen, G.AltoImagen, G.ColorLinea, LineBox::B);
        for (int k = G.NroPiezas; k >= 1; --k) {
            if (k == sinPosicion) continue;
            const Pieza& p = G.Piezas(G.Orden(k));
            const int x = p.X - G.MargenX, y = p.Y - G.MargenY;
            if (G.TipoPieza == 0) {
                BitBlt(s, x, y, G.AnchoPieza, G.AltoPieza, v.Pic_Bitmap, p.XOrigen, p.YOrigen, SRCCOPY);
            } else {
                EnmascaraPieza(static_cast<int16_t>(k));
                BitBlt(s, x, y, G.AnchoCelda, G.AltoCelda, v.Pic_PiezaMascara, 0, 0, SRCAND);
                BitBlt(s, x, y, G.AnchoCelda, G.AltoCelda, v.Pic_PiezaImagen, 0, 0, SRCINVERT);
            }
        }
    }

    // Whether the board point (x, y) shows on the window and no control floats over it there.
    bool AlAlcance(int x, int y) {
        const int wx = x - v.BarraHor.Value(), wy = y - v.BarraVer.Value();
        if (wx < 0 || wy < 0 || wx >= v.BarraVer.Left() || wy >= v.BarraHor.Top()) return false;
        for (const Control* c : {static_cast<const Control*>(&v.Pic_BotonesSiempre), static_cast<const Control*>(&v.Pic_Cronome),
                                 static_cast<const Control*>(&v.Pic_BotonesDerecho)}) {
            if (c->Visible() && RectI{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()}.contains(wx, wy)) {
                return false;
            }
        }
        return true;
    }

    // A point on piece n's own pixels that the hit test gives to n and the player can reach
    // (the one nearest the middle of its rectangle), or false when there is none.
    bool PuntoDe(int16_t n, int& x, int& y) {
        const Pieza p = G.Piezas(n);
        const int cx = p.X + G.AnchoPieza / 2, cy = p.Y + G.AltoPieza / 2;
        for (int radio = 0; radio < std::max(G.AnchoCelda, G.AltoCelda); ++radio) {
            for (int dy = -radio; dy <= radio; ++dy) {
                for (int dx = -radio; dx <= radio; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != radio || !AlAlcance(cx + dx, cy + dy)) continue;
                    const int16_t k = PiezaBajoPuntero(cx + dx, cy + dy);
                    if (k != 0 && G.Orden(k) == n) {
                        x = cx + dx;
                        y = cy + dy;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Drags piece n by the board offset (dx, dy) with the mouse, in `pasos` moves.
    void Arrastra(int16_t n, int dx, int dy, int pasos = 4) {
        int x = 0, y = 0;
        ASSERT_TRUE(PuntoDe(n, x, y)) << "piece " << n << " shows no pixel";
        tktest::Press(v.Pic_Trabajo, x, y);
        for (int i = 1; i <= pasos; ++i) tktest::MoveTo(v.Pic_Trabajo, x + dx * i / pasos, y + dy * i / pasos);
        tktest::Release(v.Pic_Trabajo, x + dx, y + dy);
        tktest::ProcessEvents();
    }

    // Plays the game to its end with the mouse, as a tidy player would: first every piece
    // lying on the target area is taken off it, topmost first, to the free board right of it
    // (so that no placed piece can hide a loose one); then the topmost loose piece is dragged
    // home until all are in place. Answers how many drags it took.
    int Juega() {
        int arrastres = 0;
        const RectI objetivo{0, 0, G.AnchoImagen, G.AltoImagen};
        const int libreX = G.AnchoImagen + G.MargenX + 2;
        const int anchoLibre = std::max(1, v.BarraVer.Left() - G.AnchoPieza - libreX);
        const int altoLibre = std::max(1, v.BarraHor.Top() - G.AltoPieza - 2 * G.AltoPieza);
        for (int vuelta = 0; vuelta < 4 * G.NroPiezas; ++vuelta) {
            int16_t elegida = 0;
            int x = 0, y = 0;
            for (int k = 1; k <= G.NroPiezas && elegida == 0; ++k) {
                const int16_t n = G.Orden(k);
                if (!Intersection(CeldaDe(k), objetivo).empty() && PuntoDe(n, x, y)) elegida = n;
            }
            if (elegida == 0) break;
            const Pieza& p = G.Piezas(elegida);
            const int destinoX = libreX + (arrastres * 37) % anchoLibre;
            const int destinoY = G.AltoPieza + (arrastres * 53) % altoLibre;
            Arrastra(elegida, destinoX - p.X, destinoY - p.Y, 6);
            ++arrastres;
        }
        while (G.PiezasColocadas < G.NroPiezas && arrastres < 4 * G.NroPiezas) {
            int16_t elegida = 0;
            int x = 0, y = 0;
            for (int k = 1; k <= G.NroPiezas && elegida == 0; ++k) {
                const int16_t n = G.Orden(k);
                if (!EnSuSitio(G.Piezas(n)) && PuntoDe(n, x, y)) elegida = n;
            }
            if (elegida == 0) break;
            const Pieza& p = G.Piezas(elegida);
            Arrastra(elegida, p.XOrigen - p.X, p.YOrigen - p.Y, 6);
            ++arrastres;
        }
        return arrastres;
    }

    SemillasDeReparto semillas;  // every deal of the test, from a seed it prints when it fails
    TempFolder programa;  // CarpetaPrograma
    Ventana v;
    std::vector<std::string> mensajes;  // "title|text|lines|buttons" of every message shown
    std::function<void()> alMensaje;    // runs when a message is shown
};

}  // namespace prueba
