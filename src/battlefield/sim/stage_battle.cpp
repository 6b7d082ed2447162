/*
 * Runs a stage fight on top of Battle: planStage checks the server's reply and turns it into a
 * plan, and StageBattle sends that plan's waves into the field and keeps count of kills, drops and
 * rescues. After a tick, afterTick books the fallen first, then closes the kill group, looks after
 * the survivors, guides the tutorial and calls the next wave last. What happens is reported
 * through the field's events. An endless stage repeats its waves with growing power and deals no
 * drops.
 */
#include "battlefield/sim/stage_battle.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/error.h"
#include "battlefield/sim/muster.h"
#include "rules/api/battle.h"
#include "rules/constants.h"
#include "rules/game_data.h"

namespace velmora::battlefield {
namespace {

constexpr int kLongestFightSeconds = 300;
constexpr std::size_t kMostWaves = 20;
constexpr std::size_t kLargestWave = 60;
constexpr Amount kLargestDrop = 1'000'000'000;
constexpr double kStartSp = 220;

/// A wave walks in as a block of this many files, from beyond the edge of the widest window.
constexpr int kFiles = 4;
constexpr double kWaveStart = 700;
constexpr double kRankSpacing = 90;
constexpr double kSurvivorLead = 90;
constexpr int kTicksBetweenWaves = 20;

/// Kills count as one group while each follows the last within this time.
constexpr int kGroupKillTicks = 18;
constexpr int kEndlessStragglers = 3;
constexpr double kEndlessGrowth = 1.2;
constexpr int kPointsPerKill = 10;
constexpr int kPointsPerBoss = 100;

constexpr std::size_t kLessons = 2;
constexpr std::size_t kLessonAudience = 6;
constexpr double kLessonSpPerTick = 3;
constexpr double kTutorialLeastHealth = 0.25;

}  // namespace

StagePlan planStage(const GameData& tables, Id stageId, std::string_view initReply) {
    const auto reply = decode<PveInitRequest::Reply>(Json::parse(initReply)["data"]);
    if (reply.monster.empty() || reply.monster.size() > kMostWaves) {
        throw Error(fmt::format("a stage of {} waves", reply.monster.size()));
    }
    StagePlan plan;
    // Points into the tables, which must therefore outlive the plan.
    plan.stage = &tables.requirePass(stageId);
    for (const auto& entries : reply.monster) {
        if (entries.empty() || entries.size() > kLargestWave)
            throw Error(fmt::format("a wave of {} undead", entries.size()));
        auto& wave = plan.waves.emplace_back();
        // Looked up now, so that an unknown monster fails here and not in the middle of the fight.
        for (const StageMonster& entry : entries) wave.push_back(tables.requireMonster(entry.id).id);
    }
    for (const StageDrop& drop : reply.prop) {
        if (drop.amount < 0 || drop.amount > kLargestDrop) throw Error(fmt::format("a drop of {} items", drop.amount));
        if (drop.prop_id == CurrencyTypeConstants::GOLD) {
            plan.gold += drop.amount;
        } else {
            plan.items.push_back({tables.requireProp(drop.prop_id).id, drop.amount});
        }
    }
    return plan;
}

// The base class is initialised first, so it reads the time limit before the plan is moved from;
// after that only _plan may be used. The quiet time starts out full, which lets the first wave
// come without a wait.
StageBattle::StageBattle(const GameData& tables, StagePlan plan, const std::vector<Fighter>& squad, std::uint64_t seed)
    : Battle(seed, plan.stage->time_limit > 0 ? plan.stage->time_limit : kLongestFightSeconds),
      _tables(tables),
      _plan(std::move(plan)),
      _quietTicks(kTicksBetweenWaves) {
    for (Fighter hero : squad) {
        hero.sp = hero.tapSkill ? kStartSp : 0;
        _squad.push_back(field().add(hero));
    }
    for (const auto& wave : _plan.waves) _undeadInAll += static_cast<int>(wave.size());
    if (isTutorial()) field().protectHeroes(kTutorialLeastHealth);
}

// Each hero lost costs one star, and so does each of the two goals missed, but one star is always
// left. Survivors are not in the standing count, so they cannot hide a lost hero.
int StageBattle::stars() const {
    const int heroesLost = static_cast<int>(_squad.size()) - field().standing(Side::left);
    const int missed = (_saved < stage().star_survivors) + (_largestGroup < stage().star_group_kill);
    return std::max(1, kStarsPerStage - heroesLost - missed);
}

void StageBattle::afterTick(std::span<const FighterId> fallen) {
    for (const FighterId id : fallen) {
        if (field()[id].side == Side::right) countKill(field()[id]);
    }
    // Checked after the kills are counted, so a kill on the very tick the group would end still
    // joins it: after a kill at tick 100 the group ends at 118, and another at 118 moves that to
    // 136. With nobody left standing it closes at once.
    if (field().tick() >= _groupEndsAt || field().standing(Side::right) == 0) closeGroupKill();
    watchSurvivors();
    if (isTeaching()) teach();
    callNextWave();
}

bool StageBattle::isWon() const {
    // Survivors still on the run hold back the win, so that their rescue can count.
    return !_plan.endless && !isTeaching() && _wavesSent >= waveCount() && field().standing(Side::right) == 0 &&
           _fleeing.empty();
}

// The server has already decided the drops; they are dealt out evenly over the kills, the last with the last.
void StageBattle::countKill(const Fighter& undead) {
    ++_groupSize;
    _groupEndsAt = field().tick() + kGroupKillTicks;
    _score += undead.kind == FighterKind::boss ? kPointsPerBoss : kPointsPerKill;
    if (_plan.endless) return;

    ++_kills;
    auto& events = field().events();
    // The event carries the running total, rescue gold included, not the gold of this one kill.
    if (_plan.gold > 0) events.emplace_back(GoldDropped{undead.id, _plan.gold * _kills / _undeadInAll + _rescueGold});
    // Multiplies before dividing, to spread the items by whole numbers: 3 items over 7 undead fall
    // with kills 3, 5 and 7 (9 / 7 = 1, 15 / 7 = 2, 21 / 7 = 3).
    while (static_cast<int>(_itemsDropped) < std::ssize(_plan.items) * _kills / _undeadInAll) {
        const PropCount& item = _plan.items[_itemsDropped++];
        events.emplace_back(ItemDropped{undead.id, item.prop_id, _itemCount += item.num});
    }
}

void StageBattle::closeGroupKill() {
    if (_groupSize > 1) field().events().emplace_back(GroupKilled{_groupSize});
    // A single kill is not announced, but it still counts towards the largest group.
    _largestGroup = std::max(_largestGroup, std::exchange(_groupSize, 0));
}

void StageBattle::watchSurvivors() {
    for (const FighterId id : _fleeing) {
        if (!field()[id].escaped) continue;
        ++_saved;
        _rescueGold += stage().survivor_gold;
        field().events().emplace_back(SurvivorSaved{id, _plan.gold * _kills / _undeadInAll + _rescueGold});
    }
    // The escaped are no longer present, so they leave the list in the same call that counted them
    // and are saved only once. The fallen leave it uncounted.
    std::erase_if(_fleeing, [this](FighterId id) { return !field()[id].present(); });
}

void StageBattle::callNextWave() {
    if (field().standing(Side::right) > (_plan.endless ? kEndlessStragglers : 0)) return;
    const bool more = _plan.endless || _wavesSent < waveCount();
    // The quiet ticks are counted only while the field is clear enough and a wave is still to
    // come.
    if ((!more && !isTeaching()) || ++_quietTicks < kTicksBetweenWaves) return;
    _quietTicks = 0;

    double power = stage().monster_power / 100.0;
    if (!more) {
        // The tutorial's pupil is slow: the first wave comes again until both skills have been used.
        _undeadInAll += static_cast<int>(_plan.waves.front().size());
        ++_wavesSent;
        return sendWave(_plan.waves.front(), power);
    }
    // The third endless wave has two before it and so comes at 1.2 * 1.2 = 1.44 times the stage's
    // power.
    for (int wave = 0; _plan.endless && wave < _wavesSent; ++wave) power *= kEndlessGrowth;
    field().events().emplace_back(WaveBegan{_wavesSent, !_plan.endless && _wavesSent + 1 == waveCount()});
    field().useOpeningSkills(Side::left);
    sendSurvivors();
    // Raises _wavesSent only here, since the event and sendSurvivors above need the number of the
    // wave now starting, counted from 0.
    sendWave(_plan.waves[static_cast<std::size_t>(_wavesSent++ % waveCount())], power);
}

void StageBattle::sendWave(const std::vector<Id>& monsters, double power) {
    Random& random = field().random();
    for (int place = 0; const Id monster : monsters) {
        Fighter undead = musterUndead(_tables, monster, power);
        const int rank = place / kFiles;
        // Each rank starts one file further on, so that no file is all of one kind.
        const double lane = (((place + rank) % kFiles + random.unit()) / kFiles * 2 - 1) * kFieldDepth;
        undead.spot = {kWaveStart + (rank + random.unit()) * kRankSpacing, undead.kind == FighterKind::boss ? 0 : lane};
        // With nobody to fight it walks to the middle along its own lane.
        undead.post = {0, undead.spot.y};
        field().add(undead);
        ++place;
    }
}

void StageBattle::sendSurvivors() {
    // Deals the survivors out over the waves in turn: of 5 survivors in 3 waves, wave 0 brings
    // numbers 0 and 3, wave 1 brings 1 and 4, and wave 2 brings 2.
    for (int number = _wavesSent; number < stage().survivor_num && !_plan.endless; number += waveCount()) {
        Fighter survivor = musterSurvivor();
        survivor.spot = {kWaveStart - kSurvivorLead, field().random().real(-kFieldDepth, kFieldDepth)};
        survivor.post = {-kWaveStart, survivor.spot.y};
        _fleeing.push_back(field().add(survivor));
    }
}

bool StageBattle::isTutorial() const { return stage().id == kTutorialStageId; }

// The limit also keeps _lesson a valid index into _squad for teach, even with a squad of one.
bool StageBattle::isTeaching() const { return isTutorial() && _lesson < std::min(kLessons, _squad.size()); }

// The guide points at the first two skills in turn. Until both have been used only the one in turn becomes ready,
// and only before a fresh crowd that shows what it can do.
void StageBattle::teach() {
    Fighter& pupil = field()[_squad[_lesson]];
    if (!pupil.tapSkill || pupil.casts > 0) {
        ++_lesson;
        _lessonReady = false;
        _lastLessonWave = _wavesSent;
    } else {
        pupil.sp = std::min(kFullSp, pupil.sp + kLessonSpPerTick);
        // Only a wave sent after the last lesson ended counts as fresh.
        const bool crowd = _wavesSent > _lastLessonWave && field().foesInSight(Side::left).size() >= kLessonAudience;
        // Once set it stays set for this lesson, even if the crowd thins out before the skill is
        // used.
        _lessonReady |= crowd && pupil.sp >= kFullSp;
    }
    for (const FighterId id : _squad) {
        // Held one top-up short of full, at 497, so that the pupil reaches 500 on the very tick
        // the crowd is there.
        if (id != pupil.id || !_lessonReady) field()[id].sp = std::min(field()[id].sp, kFullSp - kLessonSpPerTick);
    }
}

}  // namespace velmora::battlefield
