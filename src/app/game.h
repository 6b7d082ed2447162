#pragma once

#include <optional>

#include "base/scope.h"
#include "host/gfx/geometry.h"

namespace velmora {

/// The game on a Device: one run after another, each in a new scope, so that a restart leaves nothing over.
class Game {
public:
    /// `start` is called at the beginning of every run.
    Game(Size window, void (*start)());

    void tick(float seconds);
    bool hasEnded() const;

private:
    void beginRun();

    Size _window;
    void (*_start)();
    std::optional<Scope> _run;
};

}  // namespace velmora
