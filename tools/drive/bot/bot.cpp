#include "drive/bot/bot.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "base/error.h"
#include "core/game_tables.h"
#include "core/guide_steps.h"
#include "core/unlock_levels.h"
#include "data/pve_data.h"
#include "data/squad_data.h"
#include "drive/bot/errands.h"
#include "drive/bot/fights.h"
#include "drive/bot/hands.h"
#include "drive/guided_player.h"
#include "rules/campaign.h"

namespace velmora {
namespace {

/// The last is that of the next morning.
constexpr std::array kSittingHours{8, 13, 20, 32};
constexpr int kMostDays = 60;
/// A lost stage is tried again once the squad is this much stronger.
constexpr double kGrowthBeforeRetry = 1.04;
constexpr int kLevelsPerNote = 5;
/// The clock's quiet poll, which brings what the server's new day reset (limits, skill points), comes this long after
/// the first tick of that day.
constexpr double kSecondsToTheNextPoll = 65;

double fightValue() { return SquadData::getFightingCapacity(SquadData::TYPE_PVE); }

std::string squadText() {
    std::string text;
    for (const HeroPtr& hero : bot::squadHeroes()) {
        text += fmt::format(" {} {}/+{}/{}*", gameData().requireHero(hero->hero_id).name, hero->level, hero->quality,
                            hero->star);
    }
    return text;
}

/// The stages of the map that the level opens, and which are not won yet.
std::string stagesNotWon() {
    std::string ids;
    for (const PassConfig& stage : gameData().pvepass) {
        if (isOnTheMap(stage) && stage.level_limit <= userData().level && !PveData::pvePassed(stage.id))
            ids += fmt::format(" {}", stage.id);
    }
    return ids;
}

}  // namespace

Bot::Bot(Driver& game, Habit habit, std::ostream& diary) : _game(game), _habit(habit), _diary(diary) {
    _game.signIn();
    followGuide(_game, GUIDE_END_INDEX);
    _positionsSeen = static_cast<int>(SquadData::getUnlockedGrids().size());
    note("finishes the guide");
}

void Bot::playTo(int level) {
    for (playSitting(level); userData().level < level; playSitting(level)) {
        if (day() > kMostDays) throw Error(fmt::format("level {} is not reached in {} days", level, kMostDays));
        comeBackLater();
    }
    const std::string unwon = stagesNotWon();
    note(unwon.empty() ? "has won every stage of its level" : "has not won" + unwon);
}

void Bot::playSitting(int level) {
    _lostWith.clear();
    for (runErrands(); userData().level < level; runErrands()) {
        const PassConfig* stage = bot::chooseStage(_game, [this](const PassConfig& row) { return dares(row); });
        if (!stage || !hasEnergyFor(*stage)) break;
        attack(*stage);
    }
    bot::goHome(_game);
    _game.expectSameAsServer();
    note(fmt::format("stops: {} wins, {} defeats, {} gold, {} heroes;{}", _wins, _defeats, userData().gold,
                     userData().hero.size(), squadText()));
}

void Bot::runErrands() {
    bot::claimStarChests(_game);
    bot::claimQuests(_game);
    bot::exchangeGold(_game);
    bot::unpackWarehouse(_game);
    bot::recruit(_game);
    bot::fillSquad(_game);
    noteNewPositions();
    if (_habit == Habit::neglects) return;
    bot::wearEquipment(_game);
    bot::improveHeroes(_game);
}

void Bot::noteNewPositions() {
    const int positions = static_cast<int>(SquadData::getUnlockedGrids().size());
    if (positions <= _positionsSeen) return;
    _positionsSeen = positions;
    Opening opening{.level = userData().level, .positions = positions};
    std::string names;
    for (const HeroPtr& hero : bot::squadHeroes()) {
        opening.fielded.push_back(hero->hero_id);
        names += " " + gameData().requireHero(hero->hero_id).name;
    }
    note(fmt::format("fields {} heroes on {} positions:{}", opening.fielded.size(), positions, names));
    _openings.push_back(std::move(opening));
}

bool Bot::hasEnergyFor(const PassConfig& stage) {
    return userData().energy >= stage.energy || bot::drinkEnergyPotion(_game);
}

bool Bot::dares(const PassConfig& stage) const {
    const auto lost = _lostWith.find(stage.id);
    return lost == _lostWith.end() || fightValue() >= lost->second * kGrowthBeforeRetry;
}

void Bot::attack(const PassConfig& stage) {
    const int level = userData().level;
    if (bot::fight(_game, stage)) {
        ++_wins;
    } else {
        ++_defeats;
        _lostWith[stage.id] = fightValue();
        note(fmt::format("loses {}", stage.id));
    }
    if (userData().level / kLevelsPerNote > level / kLevelsPerNote) note("rises");
}

void Bot::comeBackLater() {
    const int now = _game.clock().secondsOfLocalDay(_game.clock().now());
    const int hour = *std::ranges::upper_bound(kSittingHours, now / kSecondsPerHour + 1);
    _game.advanceClock(hour * kSecondsPerHour - now);
    _game.wait(kSecondsToTheNextPoll);
    if (!_game.isSignedIn()) _game.signIn();
    _game.expectSameAsServer();
    // The visit fetches the new day's runs.
    if (userData().level >= use<UnlockLevels>().LEVEL_DAYLYPASS_UNLOCK) bot::visit(_game, bot::kDailyRuns);
}

int Bot::day() const {
    const EpochSeconds start = _game.options().time;
    const EpochSeconds midnight = start - _game.clock().secondsOfLocalDay(start);
    return static_cast<int>((_game.clock().now() - midnight) / kSecondsPerDay) + 1;
}

void Bot::note(std::string_view event) const {
    const int minutes = _game.clock().secondsOfLocalDay(_game.clock().now()) / kSecondsPerMinute;
    _diary << fmt::format("day {} {:02}:{:02}  level {:2}  stage {}  power {:5.0f}  energy {:3}  {}", day(),
                          minutes / 60, minutes % 60, userData().level, userData().pve_id, fightValue(),
                          userData().energy, event)
           << std::endl;
}

}  // namespace velmora
