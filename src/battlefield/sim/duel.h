#pragma once

#include <string>
#include <string_view>

#include "battlefield/sim/battle.h"

namespace velmora::battlefield {

/// Squad against squad and against the clock: an arena fight, its replay, or a plunder fight.
/// With both sides on auto-fight it depends on nothing but the squads and the seed.
class Duel final : public Battle {
public:
    static constexpr int kSeconds = 90;

    Duel(const std::vector<Fighter>& left, const std::vector<Fighter>& right, std::uint64_t seed);

    /// The seed, as a battle log keeps it.
    std::string randomValues() const;
    /// Throws an Error for a text that `randomValues` did not make.
    static std::uint64_t seedOf(std::string_view randomValues);
    /// "L1001@312,R1004@355,": the side, the hero and the tick of each death.
    const std::string& deathTimes() const { return _deathTimes; }

private:
    void afterTick(std::span<const FighterId> fallen) override;
    bool isWon() const override { return field().standing(Side::right) == 0; }
    Outcome whenTimeIsUp() const override { return Outcome::timedOut; }

    std::uint64_t _seed;
    std::string _deathTimes;
};

}  // namespace velmora::battlefield
