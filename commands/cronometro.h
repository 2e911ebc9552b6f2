// The chronometer: counts the playing time in whole seconds.
#pragma once

void CronometroEnMarcha();  // runs it
void CronometroParado();    // stops it
