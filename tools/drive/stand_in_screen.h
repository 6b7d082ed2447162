#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "battlefield/orders.h"

namespace velmora {

/// Plays the part of the battle entry, the loading door and the battle screen, with no display of its own, so that
/// the engine can be run alone. It needs a Driver that started bare.
class StandInScreen {
public:
    /// Enters the battle.
    explicit StandInScreen(battlefield::Orders orders);
    ~StandInScreen() { close(); }

    /// Empties the battle's layers, as a screen's exit does.
    void close();
    int count(std::string_view name) const;
    bool hasOutcome() const;

    /// The names of the engine's messages in their order, less the "Notifycation" in them.
    std::vector<std::string> heard;
    /// Runs inside the engine's post of each.
    std::function<void(std::string_view name)> onMessage;

    std::vector<HeroIcon> icons;
    std::vector<HeroBars> bars;
    /// The slots whose skills became ready, in that order.
    std::vector<int> readied;
    StarRules starRules;
    int stars = 0;
    int counter = 0;
    Amount gold = 0;
    std::vector<Id> treasures;
    ReplayRecords records;

private:
    template <class Payload>
    void hear(const Notification<Payload>& message);
    template <class Payload, class Reaction>
    void hear(const Notification<Payload>& message, Reaction reaction);
    void listenToDoor(const BattleSceneDict& scene);
    void listenToFight();

    Lifetime _open;
};

}  // namespace velmora
