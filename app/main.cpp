// The program: the application object and the main window, nothing else.
#include "platform/toolkit/application.h"
#include "shell/teselora.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    teselora ventana;
    ventana.Load();
    return app.exec();
}
