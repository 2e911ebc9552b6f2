// The real game on an X server, for the benchmarks of its start-up and of its mouse: a fresh
// process, the top-level windows it maps, when the screen last changed (the DAMAGE extension on
// the root window), input synthesized through XTEST, and what the process spent (/proc).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace juego {

using Reloj = std::chrono::steady_clock;
double Ms(Reloj::time_point desde, Reloj::time_point hasta);

// The X display of $DISPLAY. Every failure throws std::runtime_error with what went wrong.
class Pantalla {
public:
    Pantalla();
    ~Pantalla();
    Pantalla(const Pantalla&) = delete;
    Pantalla& operator=(const Pantalla&) = delete;

    int Ancho() const { return ancho_; }
    int Alto() const { return alto_; }

    // A top-level window mapped since the last Olvida, with its size when it was mapped.
    struct Ventana {
        uint32_t id = 0;
        int ancho = 0, alto = 0;
        Reloj::time_point mapeada, desmapeada;
        bool visible = false;
    };
    const std::vector<Ventana>& Ventanas() const { return ventanas_; }
    Reloj::time_point UltimoCambio() const { return ultimoCambio_; }  // pixels, a map or an unmap
    void Olvida();

    // Reads what the server sent, waiting up to `espera` for the first event.
    void Atiende(std::chrono::microseconds espera);

    // Input, as a hand gives it; each reaches the server at once.
    void Mueve(int x, int y);
    void Boton(bool pulsado);  // the left button
    void PulsaMayusculas();    // Shift pressed and released: a key that types nothing

    // A round trip: the server has handled every request sent before.
    void Sincroniza();

private:
    xcb_connection_t* c_ = nullptr;
    uint32_t raiz_ = 0;
    int ancho_ = 0, alto_ = 0;
    uint8_t eventoDano_ = 0;
    uint8_t teclaMayusculas_ = 0;
    std::vector<Ventana> ventanas_;
    Reloj::time_point ultimoCambio_;
    void Trata(const void* evento);
};

// A process started fresh in `carpeta`, its output into `registro`.
class Proceso {
public:
    Proceso(const std::string& programa, const std::string& carpeta, const std::string& registro);
    ~Proceso();  // killed, if it still runs
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;

    pid_t Pid() const { return pid_; }
    Reloj::time_point Inicio() const { return inicio_; }
    bool Vive() const;
    int64_t CpuNs() const;   // on a processor, all its threads together
    double PicoMb() const;   // VmHWM: the peak of its resident memory
    // Killed without the chance to save (SIGKILL), and waited for.
    void Mata();

private:
    pid_t pid_ = -1;
    Reloj::time_point inicio_;
};

// Nanoseconds that the threads of process `pid` have spent on a processor.
int64_t CpuNsDe(pid_t pid);

double Mediana(std::vector<double> v);

}  // namespace juego
