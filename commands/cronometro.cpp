#include "commands/cronometro.h"

#include "core/comun.h"

// The panel's switch is drawn once its face picture exists; the state is kept already.
void CronometroEnMarcha() { G.CronometroActivo = VERDADERO; }
void CronometroParado() { G.CronometroActivo = FALSO; }

// The tick counts once the chronometer panel is drawn.
void Timer1_Timer() {}
