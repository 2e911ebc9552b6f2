// mensajes: the game's one message and question box, shown modally in the middle of the
// main window, and MuestraMensaje, through which every message and yes/no question goes.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "shell/ventana.h"

// The lines of a message joined by CR LF, as MuestraMensaje takes them.
std::string Lineas(std::initializer_list<std::string> lineas);

// Shows Titulo and Texto (lines joined by CR LF) in a window sized for NroLineas lines and
// returns when it has been closed. Botones 1 gives one close button; any other value the yes
// and no buttons, after which RespuestaSi holds the answer (-1 yes, 0 no).
void MuestraMensaje(const std::string& Titulo, const std::string& Texto, int16_t NroLineas, int16_t Botones);

// While set, MuestraMensaje opens no window and hands its arguments here instead (tests see the
// messages a routine shows this way, and answer a question by setting RespuestaSi).
using InterceptorMensajes = std::function<void(const std::string& Titulo, const std::string& Texto,
                                               int16_t NroLineas, int16_t Botones)>;
extern InterceptorMensajes InterceptaMensajes;

class mensajes : public Form {
public:
    mensajes();

    // In the middle of the main window (of the screen before it shows); again whenever the
    // main window changes size.
    void Coloca() { CentreOver(VentanaPrincipal()); }

    TextBox Tex_Titulo{*this};    // the title: navy, bold
    TextBox Tex_Mensaje{*this};   // the message, as many lines as announced
    PictureBox Pic_Si{*this};     // the yes button, a green tick
    PictureBox Pic_No{*this};     // the no button, a red cross
    PictureBox Pic_Salir{*this};  // the single close button, the exit door
    PictureBox Pic_Focus{*this};  // out of sight; holds the focus so that no text box shows a caret

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void Pic_Si_Click();
    void Pic_No_Click();
    void Pic_Salir_Click();
    void Contesta(int16_t respuesta);
    static void ManoSobre(PictureBox& boton);
};

// The one message box of the process.
mensajes& Mensajes();
