/*
 * Turns the events and the state of a battle into messages for the battle screen. introduce comes
 * first and sends the fixed facts, report then handles single events, update compares the battle
 * with the values last posted, and conclude sends the result. The battle is only read and is held
 * by reference, so it must outlive this object. Messages go out through post, which checks the
 * owner each time, and the delayed ones take the same way.
 */
#include "battlefield/reporter.h"

#include <cmath>
#include <utility>

#include "base/scope.h"
#include "battlefield/sim/duel.h"
#include "battlefield/sim/stage_battle.h"
#include "battlefield/view/field_view.h"
#include "host/notifications.h"
#include "host/scheduler.h"
#include "rules/constants.h"
#include "rules/game_data.h"

namespace velmora::battlefield {
namespace {

constexpr double kCutInSeconds = 1.2;
/// A boss or a new kind of undead is announced once the wave's own banner has passed.
constexpr double kAnnouncementDelaySeconds = 1.7;
constexpr int kLastSeconds = 10;

// Field ids count from 0 and the ids posted here from 1, so fighter 0 goes out as 1.
int uniqueIdOf(FighterId fighter) { return fighter + 1; }

/// The kinds that a player has met on the way to a stage. Only the normal campaign introduces any.
std::set<Id> familiarUndead(const GameData& tables, const PassConfig& stage) {
    // A normal stage with id 5 collects only the waves of normal stages with ids below 5, without
    // the tutorial's. For any other stage, and for the tutorial itself, nothing is skipped below,
    // so every kind in the table counts as familiar and none is announced.
    const bool introduces = stage.pve_type == kNormalStages && stage.id != kTutorialStageId;
    std::set<Id> kinds;
    for (const PassConfig& other : tables.pvepass) {
        const bool earlier = other.pve_type == kNormalStages && other.id < stage.id && other.id != kTutorialStageId;
        if (introduces && !earlier) continue;
        for (const auto& wave : other.waves) kinds.insert(wave.begin(), wave.end());
    }
    return kinds;
}

std::optional<int> ruleOf(int goal) { return goal > 0 ? std::optional(goal) : std::nullopt; }

// Health is rounded up, so that a living hero with 0.4 left shows 1 and not 0. SP is cut down to a
// whole number, and a fallen hero shows none, whatever is still stored.
HeroBars barsOf(const Fighter& hero) {
    return {.heroUid = uniqueIdOf(hero.id),
            .curSp = hero.alive() ? static_cast<int>(hero.sp) : 0,
            .maxSp = static_cast<int>(kFullSp),
            .curHp = static_cast<int>(std::ceil(hero.health)),
            .maxHp = static_cast<int>(std::ceil(hero.stats.health))};
}

}  // namespace

Reporter::Reporter(Owner owner, const StageBattle& battle, const GameData& tables)
    : _owner(std::move(owner)),
      _battle(battle),
      _stage(&battle),
      _heroes(battle.heroes(Side::left)),
      _familiar(familiarUndead(tables, battle.stage())) {}

Reporter::Reporter(Owner owner, const Duel& duel, Side viewer, bool canTimeOut)
    : _owner(std::move(owner)),
      _battle(duel),
      _duel(&duel),
      _viewer(viewer),
      _canTimeOut(canTimeOut),
      _heroes(duel.heroes(viewer)) {}

// Payload is deduced from the message alone, which is what lets callers pass a braced list as the
// payload.
template <class Payload>
void Reporter::post(const Notification<Payload>& message, const std::type_identity_t<Payload>& payload) {
    if (_owner.alive()) use<NotificationCenter>().post(message, payload);
}

void Reporter::post(const Notification<>& message) {
    if (_owner.alive()) use<NotificationCenter>().post(message);
}

void Reporter::introduce() {
    for (const FighterId id : _heroes) {
        const Fighter& hero = _battle.field()[id];
        post(NotifycationIconTableInit,
             {std::string(hero.name), uniqueIdOf(id), static_cast<int>(kFullSp), hero.rowId});
    }
    if (_stage) {
        const PassConfig& stage = _stage->stage();
        post(NotifycationBattleStarInit, {0, ruleOf(stage.star_survivors), ruleOf(stage.star_group_kill)});
    }
    if (showsClock()) post(NotifycationTimeLimitStage, _battle.secondsLeft());
    update();
}

void Reporter::start() { post(NotifycationBattleAutoStartNow); }

// Hits, healing, dodges and landed skills match no branch; what they do to a hero's health reaches
// the screen through the bars in update. The view serves only to turn field places into layer
// coordinates.
void Reporter::report(const Event& event, const FieldView& view) {
    const Field& field = _battle.field();
    const auto placeOf = [&](FighterId id) {
        const Point point = view.layerPoint(field[id].spot);
        return std::pair{static_cast<int>(point.x), static_cast<int>(point.y)};
    };

    if (const auto* entered = std::get_if<Entered>(&event)) {
        reportEntry(field[entered->fighter]);
    } else if (const auto* attacked = std::get_if<Attacked>(&event)) {
        reportState(field[attacked->attacker], "attack");
    } else if (const auto* cast = std::get_if<SkillBegan>(&event)) {
        reportSkill(*cast);
    } else if (const auto* died = std::get_if<Died>(&event)) {
        const Fighter& fallen = field[died->fighter];
        reportState(fallen, "dead");
        if (fallen.kind == FighterKind::hero && fallen.side == _viewer)
            post(NotifycationBattleHeroDead, uniqueIdOf(fallen.id));
    } else if (const auto* wave = std::get_if<WaveBegan>(&event)) {
        reportWave(*wave);
    } else if (const auto* group = std::get_if<GroupKilled>(&event)) {
        post(NotifycationMassiveKill, group->count);
    } else if (const auto* gold = std::get_if<GoldDropped>(&event)) {
        post(NotifycationGoldDrop, gold->total);
    } else if (const auto* drop = std::get_if<ItemDropped>(&event)) {
        const auto [x, y] = placeOf(drop->from);
        post(NotifycationTreasureDrop, {x, y, drop->item, drop->total});
    } else if (const auto* saved = std::get_if<SurvivorSaved>(&event)) {
        const auto [x, y] = placeOf(saved->survivor);
        post(NotifycationSurvivorGoldDrop, {x, y, saved->goldTotal});
    }
}

void Reporter::reportEntry(const Fighter& fighter) {
    const bool boss = fighter.kind == FighterKind::boss;
    // insert both tests whether the kind is known and marks it as known, so the second of two new
    // undead of one kind is passed over. A boss skips the test and is announced at each entry.
    if (!boss && (fighter.kind != FighterKind::undead || !_familiar.insert(fighter.rowId).second)) return;
    use<Scheduler>().after(_owner, kAnnouncementDelaySeconds, [this, boss, name = std::string(fighter.name)] {
        // Looked at when the delay is up, so an entry just before the end is not announced over
        // the outcome.
        if (!_battle.outcome()) post(boss ? NotifycationBossComing : NotifycationBattleLayerNewDrevokShow, name);
    });
}

void Reporter::reportState(const Fighter& fighter, const char* state) {
    if (fighter.kind == FighterKind::survivor) return;
    const ActorKind kind = fighter.kind == FighterKind::hero ? ActorKind::hero : ActorKind::undead;
    post(NotifycationActorStateChange, {kind, state, fighter.rowId, std::string(fighter.name)});
}

void Reporter::reportSkill(const SkillBegan& cast) {
    const Fighter& caster = _battle.field()[cast.caster];
    reportState(caster, cast.slot == SkillSlot::combo ? "attack" : "skill");
    if (cast.slot != SkillSlot::tap) return;

    post(BattleSwallowEffectBegin, {caster.side != _viewer, std::string(caster.name), std::string(cast.skill.name)});
    // The end of a cut-in is tied to this lifetime, so restarting it drops the end still pending:
    // with taps at 0 and 0.5 seconds, the effect ends at 1.7 and not at 1.2.
    _cutIn.restart();
    use<Scheduler>().after(_cutIn, kCutInSeconds, [this] { post(BattleSwallowEffectEnd); });
}

void Reporter::reportWave(const WaveBegan& wave) {
    // Number 0 is tested first, so the only wave of a stage gets the opening banner and not the
    // last one; waves in between get none.
    if (wave.number == 0) {
        post(NotifycationFinalWave, showsClock() ? WaveBanner::timedStart : WaveBanner::firstWave);
    } else if (wave.last) {
        post(NotifycationFinalWave, WaveBanner::lastWave);
    }
}

void Reporter::update() {
    updateHeroes();
    if (_stage && std::exchange(_counter, _stage->counter()) != _stage->counter())
        post(NotifycationDrevokCountUpdate, _counter);
    if (showsClock()) updateClock();
}

void Reporter::updateHeroes() {
    _bars.clear();
    for (const FighterId id : _heroes) _bars.push_back(barsOf(_battle.field()[id]));
    post(UpdateSpProgressBar, _bars);

    for (const FighterId id : _heroes) {
        const Fighter& hero = _battle.field()[id];
        // A skill already asked for counts as not ready, so its button goes off at the next
        // update. _ready remembers what was posted, so that a message goes out only on a change.
        if (hero.skillReady() && !hero.castAsked) {
            if (_ready.insert(id).second) post(NotifycationBattleHeroSkillEnable, uniqueIdOf(id));
        } else if (_ready.erase(id) > 0) {
            post(NotifycationBattleHeroSkillDisable, uniqueIdOf(id));
        }
    }
}

void Reporter::updateClock() {
    if (const int seconds = _battle.secondsLeft(); std::exchange(_seconds, seconds) != seconds) {
        post(NotifycationTimeLimitUpdate, seconds);
        if (seconds == kLastSeconds) post(NotifycationPlaySoundEffect, "last_seconds.mp3");
    }
    if (const int percent = _battle.percentLeft(); _duel && std::exchange(_percent, percent) != percent) {
        post(NotifycationPvpProgressUpdate, percent);
    }
}

// _duel has to be tested first, as _stage is null in a duel.
bool Reporter::showsClock() const { return _duel || _stage->stage().time_limit > 0; }

void Reporter::refuseSkill(const Fighter& hero) { post(NotifycationInsufficientSkillSp, uniqueIdOf(hero.id)); }

void Reporter::lockSkills() { post(NotifycationBattleHeroSkillDisableALL); }

void Reporter::conclude() {
    if (_duel) {
        post(NotifycationBattleRandomValues, _duel->randomValues());
        post(NotifycationBattlePvpDeadTime, _duel->deathTimes());
    }
    const Outcome outcome = _battle.outcome().value();
    // A time-out must be dealt with before the comparison below, which would take it for a loss of
    // the left and give the win to a viewer on the right.
    if (outcome == Outcome::timedOut)
        return post(_canTimeOut ? NotifycationBattlePvpTimeOutLost : NotifycationBattleLost);
    // The outcome belongs to the left, so a viewer on the right has won when it is lost: both
    // halves of the test are then false, and the win is posted.
    if ((outcome == Outcome::won) != (_viewer == Side::left)) return post(NotifycationBattleLost);
    post(NotifycationBattleWin, _stage ? _stage->stars() : kStarsPerStage);
}

}  // namespace velmora::battlefield
