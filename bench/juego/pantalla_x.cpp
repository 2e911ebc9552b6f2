/*
 * Watches an X screen from outside the program measured, and starts, kills and measures that
 * program. The Pantalla constructor asks the server for window and damage events; Atiende fetches
 * them and Trata turns them into the window list and the time of the last change. Both move on
 * only while Atiende runs, and times are taken when an event is handled, so a caller must call it
 * often to get exact ones. Input goes in through XTEST, and memory and CPU time are read from
 * /proc. Failures to connect or to start a program throw std::runtime_error.
 */
#include "bench/juego/pantalla_x.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace juego {

double Ms(Reloj::time_point desde, Reloj::time_point hasta) {
    return std::chrono::duration<double, std::milli>(hasta - desde).count();
}

// Takes a copy, so the caller's order is kept. An even count gives the mean of the middle two: 1,
// 2, 3, 10 give 2.5; no values give 0.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

namespace {

[[noreturn]] void Falla(const std::string& que) { throw std::runtime_error(que); }

constexpr uint32_t XK_SHIFT_L = 0xFFE1;

}  // namespace

Pantalla::Pantalla() {
    c_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for.
    if (xcb_connection_has_error(c_)) Falla("no X display (DISPLAY is not set, or its server does not answer)");
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const xcb_screen_t* s = xcb_setup_roots_iterator(setup).data;
    raiz_ = s->root;
    ancho_ = s->width_in_pixels;
    alto_ = s->height_in_pixels;

    const xcb_query_extension_reply_t* dano = xcb_get_extension_data(c_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
    if (!dano || !dano->present) Falla("the X server has no DAMAGE extension");
    if (!test || !test->present) Falla("the X server has no XTEST extension");
    eventoDano_ = dano->first_event;
    // DAMAGE wants the version agreed before any other request of the extension; the answer itself
    // is not needed.
    free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));

    // Every window mapped or unmapped on the root, and every pixel drawn anywhere on it.
    const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, raiz_, XCB_CW_EVENT_MASK, &mascara);
    // At the raw level each drawing operation is reported without the client having to subtract
    // the damage first; the other levels would fall silent until it did.
    xcb_damage_create(c_, xcb_generate_id(c_), raiz_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);

    // The key code of the left Shift.
    const uint8_t primera = setup->min_keycode, cuantas = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapa =
        xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, primera, cuantas), nullptr);
    if (mapa) {
        const xcb_keysym_t* simbolos = xcb_get_keyboard_mapping_keysyms(mapa);
        // The table is flat, keysyms_per_keycode entries for each key: with min_keycode 8, row k =
        // 42 is key code 50. X key codes start at 8, so 0 can stand for "not found".
        for (int k = 0; k < cuantas && teclaMayusculas_ == 0; ++k) {
            for (int j = 0; j < mapa->keysyms_per_keycode; ++j) {
                if (simbolos[k * mapa->keysyms_per_keycode + j] == XK_SHIFT_L) teclaMayusculas_ = primera + k;
            }
        }
        free(mapa);
    }
    if (teclaMayusculas_ == 0) Falla("the keyboard map has no Shift key");
    // Waits until the server has handled the requests above, so that nothing drawn after the
    // constructor goes unreported.
    Sincroniza();
    ultimoCambio_ = Reloj::now();
}

Pantalla::~Pantalla() { xcb_disconnect(c_); }

// Windows still on screen stay listed, but with their mapping time reset to the clock's zero.
void Pantalla::Olvida() {
    std::erase_if(ventanas_, [](const Ventana& v) { return !v.visible; });
    for (Ventana& v : ventanas_) v.mapeada = Reloj::time_point{};
}

void Pantalla::Trata(const void* e) {
    const auto* evento = static_cast<const xcb_generic_event_t*>(e);
    // The top bit only marks events sent by another client; the type is in the other seven.
    const uint8_t tipo = evento->response_type & 0x7F;
    const Reloj::time_point ahora = Reloj::now();
    if (tipo == eventoDano_ + XCB_DAMAGE_NOTIFY) {
        ultimoCambio_ = ahora;
    } else if (tipo == XCB_MAP_NOTIFY) {
        const auto* m = static_cast<const xcb_map_notify_event_t*>(e);
        // Windows that bypass the window manager, such as menus and tooltips, are not listed.
        if (m->event != raiz_ || m->override_redirect) return;
        Ventana v;
        v.id = m->window;
        v.mapeada = ahora;
        v.visible = true;
        // The window may have gone by now; then there is no reply and the size keeps its initial
        // value.
        if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, m->window), nullptr)) {
            v.ancho = g->width;
            v.alto = g->height;
            free(g);
        }
        // A window mapped again moves to the end, so the last entry is the one mapped most
        // recently.
        std::erase_if(ventanas_, [&](const Ventana& o) { return o.id == v.id; });
        ventanas_.push_back(v);
        ultimoCambio_ = ahora;
    } else if (tipo == XCB_UNMAP_NOTIFY || tipo == XCB_DESTROY_NOTIFY) {
        const uint32_t id = tipo == XCB_UNMAP_NOTIFY ? static_cast<const xcb_unmap_notify_event_t*>(e)->window
                                                     : static_cast<const xcb_destroy_notify_event_t*>(e)->window;
        for (Ventana& v : ventanas_) {
            // The visible test keeps the first time: a destroy that follows an unmap does not
            // overwrite desmapeada. The entry stays in the list so that its times can still be
            // read.
            if (v.id == id && v.visible) {
                v.visible = false;
                v.desmapeada = ahora;
                ultimoCambio_ = ahora;
            }
        }
    }
}

void Pantalla::Atiende(std::chrono::microseconds espera) {
    xcb_flush(c_);
    pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
    // Rounded up to whole milliseconds: 300 us wait 1 ms, 1500 us wait 2, and zero or less does
    // not wait.
    const int ms = static_cast<int>(std::max<int64_t>((espera.count() + 999) / 1000, 0));  // never a busy wait
    // Events that xcb read while waiting for a reply are already in its queue and no longer make
    // the socket readable; poll would sleep in spite of them.
    if (xcb_generic_event_t* e = xcb_poll_for_queued_event(c_)) {
        Trata(e);
        free(e);
    } else if (poll(&p, 1, ms) < 0) {
        return;
    }
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
        Trata(e);
        free(e);
    }
    // xcb_poll_for_event returns null both for no event and for a broken connection, so this check
    // tells them apart.
    if (xcb_connection_has_error(c_)) Falla("the X server closed the connection");
}

void Pantalla::Mueve(int x, int y) {
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, raiz_, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_flush(c_);
}

// Button 1 acts where the pointer stands, so Mueve has to come before it.
void Pantalla::Boton(bool pulsado) {
    xcb_test_fake_input(c_, pulsado ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
}

void Pantalla::PulsaMayusculas() {
    xcb_test_fake_input(c_, XCB_KEY_PRESS, teclaMayusculas_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_KEY_RELEASE, teclaMayusculas_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
}

// The server answers a client's requests in order, so this reply shows that the earlier ones have
// been handled. Its content is dropped.
void Pantalla::Sincroniza() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

Proceso::Proceso(const std::string& programa, const std::string& carpeta, const std::string& registro) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The actions run in the child in this order: the log is opened before the change of folder,
    // so a relative path counts from the parent's folder, and stderr is then joined to it.
    // O_APPEND lets successive starts share one log.
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, registro.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&acciones, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
    // The game plays in the folder named; the bare window takes no notice of it.
    char opcion[] = "--carpeta";
    char* argv[] = {const_cast<char*>(programa.c_str()), opcion, const_cast<char*>(carpeta.c_str()), nullptr};
    // Taken before the spawn, so that creating the process counts as part of the start.
    inicio_ = Reloj::now();
    const int error = posix_spawn(&pid_, programa.c_str(), &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    // posix_spawn returns the error number itself. The actions are destroyed first because this
    // throws.
    if (error != 0) Falla("cannot start " + programa);
}

Proceso::~Proceso() { Mata(); }

// With WNOHANG waitpid does not block, and returns 0 while the child is running.
bool Proceso::Vive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

// SIGKILL leaves the program no chance to save or tidy up. The wait lasts until it has ended, and
// pid_ = -1 makes a second call, as from the destructor, do nothing.
void Proceso::Mata() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int64_t CpuNsDe(pid_t pid) {
    const std::string tareas = "/proc/" + std::to_string(pid) + "/task";
    int64_t total = 0;
    if (DIR* d = opendir(tareas.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream f(tareas + "/" + e->d_name + "/schedstat");
            int64_t ns = 0;
            // The first number is the thread's time on the CPU in nanoseconds. A thread that ends
            // before its file is read adds nothing.
            if (f >> ns) total += ns;
        }
        closedir(d);
    }
    return total;
}

int64_t Proceso::CpuNs() const { return CpuNsDe(pid_); }

// Has to be read while the process lives; without the line the result is 0. The kernel gives kB,
// so 204800 becomes 200.
double Proceso::PicoMb() const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.rfind("VmHWM:", 0) == 0) {
            std::istringstream in(linea.substr(6));
            double kb = 0;
            in >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

}  // namespace juego
