// The two aids that glide pieces across the board: the sort, to the slots of its layout, and the
// automatic solve, to their places. Both are running switches: they serve input only between
// pieces, never during a glide, and stop after the current piece once their flag goes false.
#include <cmath>

#include "board/celdas.h"
#include "board/tablero.h"
#include "commands/ayudas.h"
#include "commands/casillas.h"
#include "commands/comandos.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/system/numeric.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

namespace {

constexpr int PASO = 14;  // pixels a glide step moves on each axis

bool EnSuSitio(const Pieza& p) { return p.X == p.XOrigen && p.Y == p.YOrigen; }

// While the aid runs the board shows the hourglass and picks up nothing; its next mouse move
// after the aid sets its pointer again.
void Empieza() {
    Teselora().Pic_Trabajo.SetMousePointer(POINTER_HOURGLASS);
    G.CursorTrabajo = 9;
}

// The sort and the solve bring to the top of the stack pieces that they do not draw there (those
// already in place, and the sort's last turn of the stack). Once they end, the board is drawn
// again from the bottom of the stack up, so that the piece it shows on top is the one a click
// picks up.
void Termina(int16_t& enMarcha, int16_t comando) {
    RepintaTablero();
    G.Arrastrando = FALSO;
    enMarcha = FALSO;
    SueltaBoton(comando);
    Teselora().Pic_Trabajo.SetMousePointer(POINTER_DEFAULT);
}

// The top piece lifted and glided to (TX, TY), the pause `pausa` after every step, then put back
// into the board's composition there. No event is served meanwhile; the piece is in the
// composition again before its sound lets any through, so that a command given then finds the
// board whole and no piece lifted.
void Lleva(int16_t TX, int16_t TY, int pausa) {
    const Pieza& p = G.Piezas(G.Orden(1));
    int dx = Sgn(p.X - TX) * PASO, dy = Sgn(p.Y - TY) * PASO;
    LevantaPieza(p.X, p.Y);
    while (p.X != TX || p.Y != TY) {
        const int16_t x = p.X, y = p.Y;
        PasoHacia(TX, TY, dx, dy);
        if (p.X == x && p.Y == y) break;  // a move that cannot be made ends the glide where it is
        Espera(pausa);
    }
    MuestraPieza(Teselora().Pic_Imagen, 1);
    G.Arrastrando = FALSO;
}

}  // namespace

void PasoHacia(int16_t TX, int16_t TY, int& dx, int& dy) {
    const Pieza& p = G.Piezas(G.Orden(1));
    if (p.X == TX) dx = 0;
    if (p.Y == TY) dy = 0;
    int nx = p.X - dx, ny = p.Y - dy;
    if (Sgn(nx - TX) != Sgn(dx)) nx = TX;  // the last step stops on the point instead of passing it
    if (Sgn(ny - TY) != Sgn(dy)) ny = TY;
    MuevePieza(static_cast<float>(nx), static_cast<float>(ny));
}

Casillas::Casillas(int anchoTablero, int altoTablero, int anchoBarra, int anchoCelda, int altoCelda, int sueltas) {
    TX = anchoTablero - anchoBarra - anchoCelda;
    TY = 0;
    XColumna = TX;
    LimiteY = altoTablero - altoCelda;
    Bajando = true;
    primeraX_ = TX;
    primerLimiteY_ = LimiteY;
    anchoCelda_ = anchoCelda;
    altoCelda_ = altoCelda;

    // About as many columns as rows for the loose pieces, the pitch never above 1.1 cells; very
    // wide cells take it from the board's height.
    const int n = RoundEven(std::sqrt(static_cast<double>(sueltas)) + 1);
    if (anchoCelda > 0 && altoCelda > 0 && n > 0) {
        Factor = static_cast<float>(static_cast<double>(anchoTablero - anchoBarra) / n / anchoCelda);
        if (static_cast<double>(anchoCelda) / altoCelda > 3) {
            Factor = static_cast<float>(static_cast<double>(altoTablero) / n / altoCelda);
        }
    }
    if (Factor > 1.1f) Factor = 1.1f;
    SX = Int(static_cast<float>(anchoCelda) * Factor);
    SY = Int(static_cast<float>(altoCelda) * Factor);
}

void Casillas::Avanza() {
    Siguiente();
    SaltaTapadas();
}

void Casillas::Evita(const RectI& r) {
    tapadas_.push_back(r);
    SaltaTapadas();
}

bool Casillas::Tapada() const {
    const RectI celda{TX, TY, TX + anchoCelda_, TY + altoCelda_};
    for (const RectI& r : tapadas_)
        if (!Intersection(celda, r).empty()) return true;
    return false;
}

// Passed over until a free slot; a whole round of covered slots (never on a real board) ends
// at the first slot, used all the same.
void Casillas::SaltaTapadas() {
    vuelta_ = false;
    while (Tapada() && !vuelta_) Siguiente();
}

void Casillas::Siguiente() {
    vuelta_ = false;
    if (Bajando) {
        if (LimiteY >= TY + SY) {
            TY += SY;  // down the column
        } else {
            XColumna = TX;
            Bajando = false;
        }
    }
    if (Bajando) return;
    if (TX - SX >= 0) {
        TX -= SX;  // left along the row
    } else if (XColumna - SX >= 0) {
        // The next column: one pitch left of the last one, one pitch above its row.
        TX = XColumna - SX;
        LimiteY = TY - SY;
        TY = 0;
        Bajando = true;
    } else {
        // No room left of the board for another column: the first slot again.
        vuelta_ = true;
        TX = primeraX_;
        XColumna = primeraX_;
        LimiteY = primerLimiteY_;
        TY = 0;
        Bajando = true;
    }
}

void OrdenarPiezas() {
    VentanaTeselora& v = Teselora();
    Empieza();
    Casillas casilla(v.Pic_Trabajo.Width(), v.Pic_Trabajo.Height(), v.Pic_BotonesSiempre.Width(), G.AnchoCelda,
                     G.AltoCelda, G.NroPiezas - G.PiezasColocadas);
    // Where the chronometer and the model stand as the sort starts, on the board.
    const PictureBox& crono = v.Pic_Cronome;
    if (crono.Visible()) {
        const int x = crono.Left() + v.BarraHor.Value(), y = crono.Top() + v.BarraVer.Value();
        casilla.Evita({x, y, x + crono.Width(), y + crono.Height()});
    }
    const PictureBox& modelo = v.Pic_Muestra;
    if (modelo.Visible()) casilla.Evita({modelo.Left(), modelo.Top(), modelo.Left() + modelo.Width(), modelo.Top() + modelo.Height()});
    const int n = PiezasEnJuego();
    // Every piece is visited once, from the bottom of the stack up, each brought to the top first.
    PiezaPrioritaria(static_cast<int16_t>(n));
    for (int i = 1; i <= n; ++i) {
        if (!EnSuSitio(G.Piezas(G.Orden(1)))) {
            int16_t tx = 0, ty = 0;
            Int16(casilla.TX, tx);
            Int16(casilla.TY, ty);
            Lleva(tx, ty, 4);
            Suena(10);
            casilla.Avanza();
        }
        DoEvents();
        if (G.Ordenando == FALSO) break;  // stopped, or another command was given meanwhile
        PiezaPrioritaria(static_cast<int16_t>(PiezasEnJuego()));
    }
    Termina(G.Ordenando, 7);
}

void ResuelvePuzzle() {
    Empieza();
    // The top piece first, then the bottom one each time: a whole solve keeps the stacking order.
    const int n = PiezasEnJuego();
    for (int i = 1; i <= n; ++i) {
        const Pieza& p = G.Piezas(G.Orden(1));
        if (!EnSuSitio(p)) {
            Lleva(p.XOrigen, p.YOrigen, 3);
            ActualizaBSInfo();
            G.PartidaValida = FALSO;
            Suena(6);
        }
        DoEvents();
        if (G.Resolviendo == FALSO) break;
        PiezaPrioritaria(static_cast<int16_t>(PiezasEnJuego()));
    }
    G.Arrastrando = FALSO;
    if (G.Resolviendo != FALSO) RestauraBitmap();  // every piece visited: the clean image
    Termina(G.Resolviendo, 9);
}
