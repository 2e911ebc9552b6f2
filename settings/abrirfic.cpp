#include "settings/abrirfic.h"

// The settings dialog is not built yet.
void MuestraAbrirFic() {}
