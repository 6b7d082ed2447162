#pragma once

#include <string_view>

#include "battlefield/sim/battle.h"
#include "rules/tables.h"

namespace velmora {
class GameData;
}

namespace velmora::battlefield {

/// What a stage holds for this one fight.
struct StagePlan {
    const PassConfig* stage = nullptr;
    std::vector<std::vector<Id>> waves;
    std::vector<PropCount> items;
    Amount gold = 0;
    /// The waves come round again, ever stronger, until the squad falls.
    bool endless = false;
};

/// Reads the raw reply of "pve/init". Throws an Error for one that cannot be fought.
StagePlan planStage(const GameData& tables, Id stageId, std::string_view initReply);

/// A squad against waves of undead, with survivors to save on the way.
class StageBattle final : public Battle {
public:
    StageBattle(const GameData& tables, StagePlan plan, const std::vector<Fighter>& squad, std::uint64_t seed);

    const PassConfig& stage() const { return *_plan.stage; }
    /// The undead still to be defeated; in an endless fight, the score.
    int counter() const { return _plan.endless ? _score : _undeadInAll - _kills; }
    /// From 1 to 3, were the fight won now.
    int stars() const;

private:
    void afterTick(std::span<const FighterId> fallen) override;
    bool isWon() const override;
    Outcome whenTimeIsUp() const override { return isTutorial() ? Outcome::won : Outcome::lost; }

    void countKill(const Fighter& undead);
    void closeGroupKill();
    void watchSurvivors();
    void callNextWave();
    void sendWave(const std::vector<Id>& monsters, double power);
    void sendSurvivors();
    int waveCount() const { return static_cast<int>(_plan.waves.size()); }

    bool isTutorial() const;
    bool isTeaching() const;
    void teach();

    const GameData& _tables;
    StagePlan _plan;
    std::vector<FighterId> _squad;
    std::vector<FighterId> _fleeing;
    int _undeadInAll = 0;
    int _wavesSent = 0;
    int _quietTicks = 0;
    int _kills = 0;
    int _score = 0;
    int _saved = 0;
    int _groupSize = 0;
    int _groupEndsAt = 0;
    int _largestGroup = 0;
    std::size_t _itemsDropped = 0;
    Amount _itemCount = 0;
    Amount _rescueGold = 0;
    /// In the tutorial, the slot whose skill the player has yet to use.
    std::size_t _lesson = 0;
    bool _lessonReady = false;
    int _lastLessonWave = 0;
};

}  // namespace velmora::battlefield
