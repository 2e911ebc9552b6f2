// Looks at the game from inside a window's own loop (a splash's frames, a modal window): each
// check runs at every pass through the event loop until it holds, then its action runs once.
// Checks left when the Vigilante goes (its test has ended) never run.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/toolkit/testing.h"

class Vigilante {
public:
    ~Vigilante() { *vivo_ = false; }

    void Espera(std::function<bool()> listo, std::function<void()> cuando) {
        esperas_.push_back({std::move(listo), std::move(cuando)});
        if (!vigilando_) Vigila();
    }

private:
    void Vigila() {
        vigilando_ = true;
        auto pendientes = std::move(esperas_);
        esperas_.clear();
        for (auto& [listo, cuando] : pendientes) {
            if (listo())
                cuando();
            else
                esperas_.push_back({std::move(listo), std::move(cuando)});
        }
        vigilando_ = !esperas_.empty();
        if (vigilando_) tktest::After(1, [this, vivo = vivo_] {
                if (*vivo) Vigila();
            });
    }

    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> esperas_;
    bool vigilando_ = false;
};
