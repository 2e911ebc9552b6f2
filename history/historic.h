// Historic: the history window, the current game and the solved puzzles in four orders.
#pragma once

// Shows the window modally and returns when it has closed.
void MuestraHistoric();
