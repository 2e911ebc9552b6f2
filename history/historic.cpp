#include "history/historic.h"

// The history window is not built yet.
void MuestraHistoric() {}
