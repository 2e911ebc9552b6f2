// The program: the command line, the application object and the main window, nothing else.
#include <optional>

#include "platform/toolkit/application.h"
#include "shell/opciones.h"
#include "shell/teselora.h"

int main(int argc, char** argv) {
    const Opciones opciones = LeeOpciones(argc, argv);
    if (const std::optional<int> fin = AtiendeLineaDeOrdenes(opciones, stdout, stderr)) return *fin;
    int soloElPrograma = 1;  // the options are the game's: Qt is given none of them
    Application app(soloElPrograma, argv);
    teselora ventana;
    ventana.EntrarEnCarpeta = true;
    ventana.CarpetaPedida = opciones.carpeta;
    ventana.Load();
    return app.exec();
}
