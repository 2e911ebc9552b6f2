// teselora: the main window. Covers the screen, or whatever the window system gives it, and lays
// itself out again when that changes; its load runs the start-up sequence, which
// ends with the window shown, the last game restored and the chronometer running.
#pragma once

#include <optional>
#include <string>

#include "platform/system/filelock.h"
#include "shell/ventana.h"

// The file whose lock says that a copy of the game is playing in its folder.
inline constexpr const char* FICHERO_CERROJO = "teselora.lock";

class teselora : public VentanaTeselora {
public:
    teselora();

    // Set by the program before Load: start-up makes the player's folder the current folder, the
    // data folder or `CarpetaPedida` when the command line named one. The GUI tests leave it
    // off and play where they are.
    bool EntrarEnCarpeta = false;
    std::optional<std::string> CarpetaPedida;

protected:
    void Form_Load() override;
    void Form_CloseRequest() override;
    void Form_Resize() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Minimized(bool minimized) override;

private:
    bool EntraEnLaCarpeta();
    bool TomaLaCarpeta();

    FileLock CerrojoCarpeta;  // held from start-up to the end of the program
};
