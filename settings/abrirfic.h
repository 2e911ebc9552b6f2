// AbrirFic: the settings dialog, where the player sets up a puzzle and changes the settings.
#pragma once

// Shows the dialog modally and returns when it has closed; CambioPuzzle then says whether the
// puzzle must be built again.
void MuestraAbrirFic();
