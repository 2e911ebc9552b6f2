// An environment variable set for the life of the object, then put back as it was.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class Entorno {
public:
    Entorno(const char* nombre, const std::string& valor) : nombre_(nombre) {
        if (const char* v = std::getenv(nombre)) antes_ = v;
        setenv(nombre, valor.c_str(), 1);
    }
    ~Entorno() {
        if (antes_)
            setenv(nombre_, antes_->c_str(), 1);
        else
            unsetenv(nombre_);
    }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

private:
    const char* nombre_;
    std::optional<std::string> antes_;
};
