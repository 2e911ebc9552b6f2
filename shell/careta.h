// careta: the splash screen shown while the game starts.
#pragma once

void MuestraCareta();  // shows it modally until it closes itself
void CierraCareta();   // closes it if it is still open
