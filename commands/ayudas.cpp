// The play aids are not built yet. Until they are, each does nothing; the sort and the solve
// end at once as they do when nothing is left to move, so that their switch comes back up and
// the board takes pieces again.
#include "commands/ayudas.h"

#include "commands/botones.h"
#include "core/comun.h"
#include "shell/ventana.h"

namespace {
void Termina(int16_t& enMarcha, int16_t comando) {
    G.Arrastrando = FALSO;
    enMarcha = FALSO;
    G.BotonPulsado(comando) = FALSO;
    DibuBot(comando, Teselora().Pic_BotonSiempre(comando));
}
}  // namespace

void MuestraModelo() {}
void MuestraPiezasOcultas() {}
void MostrarPiezasBienoMal() {}
void OrdenarPiezas() { Termina(G.Ordenando, 7); }
void TutorDeJuego() {}
void ResuelvePuzzle() { Termina(G.Resolviendo, 9); }

void Pic_Muestra_MouseMove(int, int, double, double) { BorraPista(); }
