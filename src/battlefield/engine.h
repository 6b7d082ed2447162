#pragma once

#include <memory>

#include "base/lifetime.h"
#include "battlefield/orders.h"

namespace velmora {
class GameData;
}

namespace velmora::battlefield {

/// The tags of the scene's layers in which the engine draws.
struct EngineLayers {
    int field = 0;
    int effects = 0;
    int door = 0;
};

/// Simulates and draws every fight. Once started it speaks only through the notifications of rules/battle_contract.h.
class BattleEngine {
public:
    void start(std::shared_ptr<const GameData> tables, EngineLayers layers);

private:
    void closeDoor(bool forDuel);
    void createFight(const BattleSceneDict& scene);

    Lifetime _listening;
    std::shared_ptr<const GameData> _tables;
    EngineLayers _layers;
    /// What the entry of the next fight has sent so far.
    Orders _orders;
};

}  // namespace velmora::battlefield
