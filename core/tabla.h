// Tables indexed as the game writes them: Piezas(Orden(k)).X, TextoPiezas(23), ColoresFondo(0).
// Indexes are checked in debug builds.
#pragma once

#include <array>
#include <cassert>
#include <utility>
#include <vector>

// Bounds fixed at compile time: TablaFija<Color, 0, 5> is ColoresFondo(0..5).
template <typename T, int Primero, int Ultimo>
class TablaFija {
public:
    static_assert(Primero <= Ultimo);
    static constexpr int Inferior = Primero;
    static constexpr int Superior = Ultimo;

    TablaFija() : v_{} {}
    explicit TablaFija(const T& relleno) { v_.fill(relleno); }

    T& operator()(int i) {
        assert(i >= Primero && i <= Ultimo);
        return v_[static_cast<size_t>(i - Primero)];
    }
    const T& operator()(int i) const {
        assert(i >= Primero && i <= Ultimo);
        return v_[static_cast<size_t>(i - Primero)];
    }
    void Rellena(const T& valor) { v_.fill(valor); }

private:
    std::array<T, Ultimo - Primero + 1> v_;
};

// Bounds 1..n set at run time: Piezas(1..NroPiezas), Orden(1..NroPiezas).
template <typename T>
class Tabla1 {
public:
    // Re-creates the table with bounds 1..n, every entry zero-filled.
    void Redimensiona(int n) {
        assert(n >= 0);
        v_.assign(static_cast<size_t>(n > 0 ? n : 0), T{});
    }
    int Superior() const { return static_cast<int>(v_.size()); }  // n; 0 before the first Redimensiona
    void Agrega(T valor) { v_.push_back(std::move(valor)); }      // a new last entry, n + 1
    // Takes entry i out; the later ones move down one place.
    void Quita(int i) {
        assert(i >= 1 && i <= Superior());
        v_.erase(v_.begin() + (i - 1));
    }

    T& operator()(int i) {
        assert(i >= 1 && i <= Superior());
        return v_[static_cast<size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= Superior());
        return v_[static_cast<size_t>(i - 1)];
    }

private:
    std::vector<T> v_;
};
