// The command bars: the always-visible bar and the bar the right button opens.
#pragma once

void DibujaBotonesSiempre();  // lays out and draws the always-visible bar
