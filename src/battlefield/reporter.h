#pragma once

#include <set>
#include <type_traits>
#include <vector>

#include "base/lifetime.h"
#include "battlefield/sim/events.h"
#include "rules/battle_contract.h"

namespace velmora {
class GameData;
}

namespace velmora::battlefield {

class Battle;
class Duel;
class FieldView;
class StageBattle;

/// Tells the battle screen what happens in a fight. It falls silent once its owner has ended, even in mid-report.
class Reporter {
public:
    Reporter(Owner owner, const StageBattle& battle, const GameData& tables);
    /// Only an arena fight or its replay can end in a time-out; a plunder fight that runs out is lost.
    Reporter(Owner owner, const Duel& duel, Side viewer, bool canTimeOut);

    /// The viewer's heroes, the star rules, the counter and the clock.
    void introduce();
    void start();
    void report(const Event& event, const FieldView& view);
    /// Whatever has changed of the bars, the ready skills, the counter and the clock.
    void update();
    void refuseSkill(const Fighter& hero);
    void lockSkills();
    void conclude();

private:
    template <class Payload>
    void post(const Notification<Payload>& message, const std::type_identity_t<Payload>& payload);
    void post(const Notification<>& message);

    void reportEntry(const Fighter& fighter);
    void reportState(const Fighter& fighter, const char* state);
    void reportSkill(const SkillBegan& cast);
    void reportWave(const WaveBegan& wave);
    void updateHeroes();
    void updateClock();
    bool showsClock() const;

    Owner _owner;
    const Battle& _battle;
    // One of these two is the battle.
    const StageBattle* _stage = nullptr;
    const Duel* _duel = nullptr;
    Side _viewer = Side::left;
    bool _canTimeOut = false;

    std::vector<FighterId> _heroes;
    /// Posted every tick; kept so that the posting allocates nothing.
    std::vector<HeroBars> _bars;
    std::set<FighterId> _ready;
    /// The kinds of undead that need no introduction.
    std::set<Id> _familiar;
    int _counter = -1;
    int _seconds = -1;
    int _percent = -1;
    Lifetime _cutIn;
};

}  // namespace velmora::battlefield
