// The chronometer: counts the playing time in whole seconds.
#pragma once

void CronometroEnMarcha();  // runs it
void CronometroParado();    // stops it
void Timer1_Timer();        // the one-second tick: the chronometer step, then the hint step
