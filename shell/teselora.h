// teselora: the main window. Covers the screen; its load runs the start-up sequence, which
// ends with the window shown, the last game restored and the chronometer running.
#pragma once

#include "shell/ventana.h"

class teselora : public VentanaTeselora {
public:
    teselora();

protected:
    void Form_Load() override;
    void Form_CloseRequest() override;
};
