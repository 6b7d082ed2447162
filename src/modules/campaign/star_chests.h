#pragma once

#include <array>

#include "core/screen.h"

namespace velmora {

/// The copper, silver and gold chest that the stars of the shown city and tab open. Chests count from 1.
class StarChests {
public:
    static constexpr int kCount = 3;

    explicit StarChests(DrevokUIBase& screen) : _screen(screen) {}

    void initSceneTreasure();
    void onPveTreasureClicked(int chest);

private:
    enum class State { locked, claimable, claimed };
    struct Chest {
        State state = State::locked;
        bool requesting = false;
    };

    void show(int chest, State state);
    void claim(int chest);
    void showContents(int chest) const;

    DrevokUIBase& _screen;
    std::array<Chest, kCount> _chests;
};

}  // namespace velmora
