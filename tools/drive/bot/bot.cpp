/*
 * Plays an account from sign-in up to a level or a day and writes a diary of it. The constructor
 * goes through the guide and records the starting counts; playTo then alternates sittings with
 * jumps of the clock. Within a sitting, errands run before each fight so that rewards are put to
 * use before the next stage is chosen, and attack updates the counts of wins, losses and waits.
 * Those counts and the shared tally end up in the closing notes and in balance(), which
 * balanceFaults judges against fixed limits.
 */
#include "drive/bot/bot.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <limits>

#include "base/error.h"
#include "core/game_tables.h"
#include "core/guide_steps.h"
#include "core/unlock_levels.h"
#include "core/util.h"
#include "data/book_data.h"
#include "data/pve_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "drive/bot/errands.h"
#include "drive/bot/fights.h"
#include "drive/bot/hands.h"
#include "drive/guided_player.h"
#include "rules/campaign.h"
#include "rules/constants.h"

namespace velmora {
namespace {

/// The last is that of the next morning.
constexpr std::array kSittingHours{8, 13, 20, 32};
/// A lost stage is tried again once the squad is this much stronger.
constexpr double kGrowthBeforeRetry = 1.04;
constexpr int kLevelsPerNote = 5;
/// The clock's quiet poll, which brings what the server's new day reset (limits, skill points), comes this long after
/// the first tick of that day.
constexpr double kSecondsToTheNextPoll = 65;

double fightValue() { return SquadData::getFightingCapacity(SquadData::TYPE_PVE); }

// A hero of level 12, quality 3 and 2 stars reads "12/+3/2*" after its name. Each entry brings its
// own leading space, so callers join the text without one.
std::string squadText() {
    std::string text;
    for (const HeroPtr& hero : bot::squadHeroes()) {
        text += fmt::format(" {} {}/+{}/{}*", gameData().requireHero(hero->hero_id).name, hero->level, hero->quality,
                            hero->star);
    }
    return text;
}

std::size_t stagesWon() {
    return static_cast<std::size_t>(std::ranges::count_if(
        gameData().pvepass, [](const PassConfig& stage) { return isOnTheMap(stage) && PveData::pvePassed(stage.id); }));
}

// Counts the normal stages alone, which decide the waits on the main road; stagesWon has the wider
// count behind the stalls.
std::size_t mainStagesWon() {
    return static_cast<std::size_t>(std::ranges::count_if(gameData().pvepass, [](const PassConfig& stage) {
        return stage.pve_type == kNormalStages && PveData::pvePassed(stage.id);
    }));
}

bool roadEnds() {
    return std::ranges::all_of(gameData().pvescene,
                               [](const SceneConfig& city) { return PveData::normalPassed(city.id); });
}

// Drops the odd seconds: 5000 seconds are 83 full minutes and give "1h23".
std::string hoursText(double seconds) {
    const auto minutes = static_cast<int>(seconds / kSecondsPerMinute);
    return fmt::format("{}h{:02}", minutes / 60, minutes % 60);
}

/// Every stage of the map that is not won yet, whatever level it asks for.
std::string stagesNeverWon() {
    std::string ids;
    for (const PassConfig& stage : gameData().pvepass) {
        if (isOnTheMap(stage) && !PveData::pvePassed(stage.id)) ids += fmt::format(" {}", stage.id);
    }
    return ids.empty() ? " none" : ids;
}

/// The stages of the map that the level opens, and which are not won yet.
std::string stagesNotWon() {
    std::string ids;
    for (const PassConfig& stage : gameData().pvepass) {
        if (isOnTheMap(stage) && stage.level_limit <= userData().level && !PveData::pvePassed(stage.id))
            ids += fmt::format(" {}", stage.id);
    }
    // Stays empty when nothing is left, unlike stagesNeverWon, because playTo tests for that to
    // choose its sentence.
    return ids;
}

}  // namespace

Bot::Bot(Driver& game, Habit habit, std::ostream& diary, Purse purse)
    : _game(game), _habit(habit), _purse(purse), _diary(diary) {
    _game.signIn();
    followGuide(_game, GUIDE_END_INDEX);
    // These starting counts are taken after the guide, so that what the guide won or opened does
    // not pass for the bot's own progress. The cities are the exception: their count starts at
    // zero, and the last call here notes the ones already open.
    _positionsSeen = static_cast<int>(SquadData::getUnlockedGrids().size());
    _stagesWon = stagesWon();
    _lastNewStage = _game.clock().now();
    _mainStagesWon = mainStagesWon();
    _lastMainStage = _lastNewStage;
    note("finishes the guide");
    noteNewCities();
}

void Bot::playTo(int level, std::optional<int> lastDay) {
    // To the end of the day, the level reached or not, the sittings spend all their energy.
    const int sittingLevel = lastDay ? std::numeric_limits<int>::max() : level;
    // The sitting stands in both the start and the step of the loop, so one is played even if the
    // level is already reached. With a last day the condition stays true, and the break below ends
    // the run: it follows the jump of the clock, so no sitting falls on the day after.
    for (playSitting(sittingLevel); lastDay || userData().level < level; playSitting(sittingLevel)) {
        if (day() > kMostDays) throw Error(fmt::format("level {} is not reached in {} days", level, kMostDays));
        comeBackLater();
        if (lastDay && day() > *lastDay) break;
    }
    const std::string unwon = stagesNotWon();
    note(unwon.empty() ? "has won every stage of its level" : "has not won" + unwon);
    // Closes the stretch that is still running. Without it, a bot that won nothing new since its
    // third day would show only the waits that ended before.
    noteStall(_game.clock().now());
    note(fmt::format("went at most {} without a new stage, until {}", hoursText(_longestStall), _longestStallEnd));
    // Once the last city is cleared there is no further main stage to wait for, so the time after
    // it does not count.
    if (_roadEndLevel == 0) noteMainWait(_game.clock().now());
    noteRoad();
    noteTally();
    // A paying run has to show its effect: ending without a VIP level or without a single sweep is
    // an error, not a weak result.
    if (_purse == Purse::paysOnce && (userData().vip < 1 || _tally.sweeps == 0))
        throw Error(fmt::format("the paying bot ends at VIP {} with {} sweeps", userData().vip, _tally.sweeps));
}

// The wait still running is included only after playTo has closed it, so figures taken in the
// middle of a run can be too low.
Bot::Balance Bot::balance() const {
    return {.habit = _habit,
            .purse = _purse,
            .mainFirstTries = _mainFirstTries,
            .mainFirstTriesLost = static_cast<int>(_mainFirstTriesLost.size()),
            .arenaFights = _tally.arenaFights,
            .arenaWins = _tally.arenaWins,
            .roadEndLevel = _roadEndLevel,
            .longestMainWait = _mainWait,
            .stagesNeverWon = static_cast<int>(std::ranges::count_if(
                gameData().pvepass,
                [](const PassConfig& stage) { return isOnTheMap(stage) && !PveData::pvePassed(stage.id); })),
            .citiesOpen = static_cast<int>(_citiesSeen),
            .cities = static_cast<int>(gameData().pvescene.size())};
}

std::vector<std::string> Bot::balanceFaults(const Balance& run) {
    constexpr double kFewestFirstTriesLost = 0.03;
    constexpr double kMostFirstTriesLost = 0.15;
    constexpr double kFewestArenaLosses = 1.0 / 20;
    constexpr double kMostArenaLosses = 1.0 / 3;
    constexpr int kLevelsShortOfTheCap = 2;
    std::vector<std::string> faults;
    // A bot that neglects its squad is judged by this one figure and by none of the limits below.
    // Doubling avoids a rounded half: of 9 cities 4 may be open (8 against 9), while 5 are a fault
    // (10 against 9).
    if (run.habit == Habit::neglects) {
        if (2 * run.citiesOpen > run.cities)
            faults.push_back(fmt::format("{} of the {} cities open without an upgrade", run.citiesOpen, run.cities));
        return faults;
    }
    // An empty whole gives 0, not a division by zero. A run without arena fights therefore has 0%
    // lost, which is below the least share and is reported.
    const auto share = [](int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; };
    if (run.stagesNeverWon > 0) faults.push_back(fmt::format("{} stages of the map never won", run.stagesNeverWon));
    const double lost = share(run.mainFirstTriesLost, run.mainFirstTries);
    // Held against the free player alone; the limits themselves pass, so exactly 3% or 15% is no
    // fault.
    if (run.purse == Purse::free && (lost < kFewestFirstTriesLost || lost > kMostFirstTriesLost))
        faults.push_back(fmt::format("{:.1f}% of the main stages' first tries lost", 100 * lost));
    const double arenaLost = share(run.arenaFights - run.arenaWins, run.arenaFights);
    if (arenaLost < kFewestArenaLosses || arenaLost > kMostArenaLosses)
        faults.push_back(fmt::format("{:.1f}% of the arena fights lost", 100 * arenaLost));
    if (run.roadEndLevel == 0) {
        faults.emplace_back("the last city not cleared");
    } else if (run.roadEndLevel < HERO_MAX_LEVEL - kLevelsShortOfTheCap) {
        // With a cap of 60, clearing the last city at level 58 passes and at 57 is a fault.
        faults.push_back(fmt::format("the last city cleared at level {}", run.roadEndLevel));
    }
    if (run.longestMainWait > kSecondsPerDay) faults.emplace_back("a game day and more without a new main stage");
    return faults;
}

void Bot::playSitting(int level) {
    // Defeats count for one sitting. In the next one a lost stage may be tried again even if the
    // squad has not grown.
    _lostWith.clear();
    runErrands();
    runTownErrands();
    // The errands run again here so that whatever the town brought is used before the first fight.
    // As the step of the loop they also follow every fight, before the level is compared.
    for (runErrands(); userData().level < level; runErrands()) {
        const PassConfig* stage = bot::chooseStage(_game, [this](const PassConfig& row) { return dares(row); });
        // The order matters: the stage may be null, and asking for energy can drink a potion,
        // which should happen only for a stage that was chosen.
        if (!stage || !hasEnergyFor(*stage)) break;
        attack(*stage);
    }
    bot::goHome(_game);
    _game.expectSameAsServer();
    noteNewCities();
    note(fmt::format("stops: {} wins, {} defeats, arena {}-{}, {} gold, {} diamonds, {} stones, {} heroes;{}", _wins,
                     _defeats, _tally.arenaWins, _tally.arenaFights - _tally.arenaWins, userData().gold,
                     userData().cash, use<WareHouseData>().getUserPropCount(kStrengthenStoneId), userData().hero.size(),
                     squadText()));
}

// The order carries goods forward: chests, quests and unpacking come before recruiting, and
// recruiting before filling the squad, so a new hero can take an open position in the same round.
// New positions are noted after the filling, so that the record shows who stands there.
void Bot::runErrands() {
    bot::claimStarChests(_game);
    bot::claimQuests(_game);
    bot::exchangeGold(_game);
    bot::unpackWarehouse(_game);
    if (_habit == Habit::upgrades) bot::buyInMall(_game, _tally);
    bot::recruit(_game);
    bot::fillSquad(_game);
    noteNewPositions();
    if (_habit == Habit::neglects) return;
    bot::wearEquipment(_game);
    bot::improveHeroes(_game);
}

void Bot::runTownErrands() {
    if (_purse == Purse::paysOnce && _tally.packsBought == 0) {
        bot::buySmallestPack(_game, _tally);
        note(fmt::format("buys a pack: VIP {}", userData().vip));
    }
    bot::claimActivities(_game, _tally);
    // Days count from 1 and the stored day starts at 0, so the first sitting reads mail and sees
    // friends too.
    if (day() != _socialDay) {
        bot::readMail(_game, _tally);
        bot::sendFriendEnergy(_game, _tally);
        _socialDay = day();
    }
    bot::fightInArena(_game, _tally);
    if (_habit == Habit::neglects) return;
    bot::strengthenEquipment(_game, _tally);
    bot::refineEquipment(_game, _tally);
    bot::placeBooks(_game);
    bot::feedBooks(_game, _tally);
}

void Bot::noteNewCities() {
    const std::vector<SceneRecord>& cities = userData().pve_scene;
    // The count serves as a cursor into the account's list and only moves forward, so each entry
    // is noted once. This relies on new cities being added at the end.
    for (; _citiesSeen < cities.size(); ++_citiesSeen) {
        const SceneConfig* city = gameData().findScene(cities[_citiesSeen].id);
        // A city without a row in the tables is named by its id.
        note(
            fmt::format("opens the city {}", city ? Util::getLan(city->name) : std::to_string(cities[_citiesSeen].id)));
        _cityLevels.emplace_back(cities[_citiesSeen].id, userData().level);
    }
}

void Bot::noteRoad() const {
    std::string openings;
    for (const auto& [city, level] : _cityLevels) openings += fmt::format(" {} at {}", city, level);
    note("cities open:" + openings);
    note(fmt::format("longest wait for a main stage {}, until {}", hoursText(_mainWait), _mainWaitEnd));
    note(_roadEndLevel > 0 ? fmt::format("last city cleared at level {}", _roadEndLevel) : "last city not cleared");
    note("stages never won:" + stagesNeverWon());
    note(fmt::format("arena squad {} heroes on {} open positions, power {:.0f}",
                     SquadData::getPVStationedHeros(SquadData::TYPE_PVP).size(), SquadData::getUnlockedGrids().size(),
                     SquadData::getFightingCapacity(SquadData::TYPE_PVP)));
}

void Bot::noteNewStages() {
    const std::size_t won = stagesWon();
    if (won <= _stagesWon) return;
    _stagesWon = won;
    // The stall is measured before the time of the last new stage moves; the other way round it
    // would come out as zero. The main wait below keeps the same order.
    noteStall(_game.clock().now());
    _lastNewStage = _game.clock().now();
    // After the road has ended this branch stays closed, which freezes the longest wait and the
    // level of the ending.
    if (const std::size_t main = mainStagesWon(); main > _mainStagesWon && _roadEndLevel == 0) {
        _mainStagesWon = main;
        noteMainWait(_game.clock().now());
        _lastMainStage = _game.clock().now();
        if (roadEnds()) {
            _roadEndLevel = userData().level;
            note("clears the last city");
        }
    }
}

void Bot::noteMainWait(EpochSeconds now) {
    const auto wait = static_cast<double>(now - _lastMainStage);
    // An equal wait does not replace the earlier one, so the end noted is that of the first
    // longest wait.
    if (wait <= _mainWait) return;
    _mainWait = wait;
    _mainWaitEnd = stamp();
}

void Bot::noteStall(EpochSeconds now) {
    const auto stall = static_cast<double>(now - _lastNewStage);
    if (stall <= _longestStall) return;
    _longestStall = stall;
    _longestStallEnd = stamp();
}

void Bot::noteTally() const {
    const bot::Tally& t = _tally;
    std::string lost;
    for (const Id stage : _mainFirstTriesLost) lost += fmt::format(" {}", stage);
    // The divisor is at least 1, so a run without first tries prints 0.0%. Losing 3 of 40 prints
    // 7.5%.
    note(fmt::format("main stages lost at the first try: {} of {} ({:.1f}%){}", _mainFirstTriesLost.size(),
                     _mainFirstTries,
                     100.0 * static_cast<double>(_mainFirstTriesLost.size()) / std::max(_mainFirstTries, 1), lost));
    note(fmt::format("arena {} won, {} lost", t.arenaWins, t.arenaFights - t.arenaWins));
    note(fmt::format(
        "arena {} fights, {} won; forge {} strengthened, {} refined; {} books fed, {} owned; mall {} bought; "
        "activities {} claimed; friends {} sent, {} taken; mail {} read, {} attachments taken; {} sweeps, VIP {}",
        t.arenaFights, t.arenaWins, t.strengthened, t.refined, t.booksFed, BookData::getAllBooks().size(), t.purchases,
        t.claims, t.energySent, t.energyTaken, t.mailsRead, t.attachmentsTaken, t.sweeps, userData().vip));
}

void Bot::noteNewPositions() {
    const int positions = static_cast<int>(SquadData::getUnlockedGrids().size());
    // Compares with the highest count seen, so two positions that open between two rounds of
    // errands make one record.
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

// A stage not lost in this sitting is open at once. One lost with a fight value of 1000 is dared
// again from 1040.
bool Bot::dares(const PassConfig& stage) const {
    const auto lost = _lostWith.find(stage.id);
    return lost == _lostWith.end() || fightValue() >= lost->second * kGrowthBeforeRetry;
}

void Bot::attack(const PassConfig& stage) {
    const int level = userData().level;
    // The insertion stands last, so it happens only for a main stage not yet passed, and its
    // result is true the first time alone. A second try of a lost stage is therefore no first try.
    const bool firstTry =
        stage.pve_type == kNormalStages && !PveData::pvePassed(stage.id) && _mainTried.insert(stage.id).second;
    _mainFirstTries += firstTry ? 1 : 0;
    if (bot::fight(_game, stage, _tally)) {
        ++_wins;
    } else {
        ++_defeats;
        // A later defeat overwrites the value, so the bar for the next try rises with the squad.
        _lostWith[stage.id] = fightValue();
        if (firstTry) _mainFirstTriesLost.push_back(stage.id);
        note(fmt::format("loses {}{}", stage.id, firstTry ? " at the first try" : ""));
    }
    noteNewStages();
    noteNewCities();
    // Whole division finds the crossing of a multiple of 5 even when a level is skipped: from 9 to
    // 11 the result goes from 1 to 2 and is noted, from 11 to 14 it stays 2.
    if (userData().level / kLevelsPerNote > level / kLevelsPerNote) note("rises");
}

void Bot::comeBackLater() {
    const int now = _game.clock().secondsOfLocalDay(_game.clock().now());
    // Adding 1 leaves more than a full hour's break up to the next sitting. At 13:20 the search is
    // for an hour above 14 and finds 20, so the clock moves by 24000 seconds; at 12:10 it skips 13
    // and also finds 20. The largest search value is 24, so 32, which is 8 the next morning, is
    // there to be found and the result can be read without a check.
    const int hour = *std::ranges::upper_bound(kSittingHours, now / kSecondsPerHour + 1);
    _game.advanceClock(hour * kSecondsPerHour - now);
    _game.wait(kSecondsToTheNextPoll);
    // The session may have ended during the jump, and the comparison with the server comes after
    // it is restored.
    if (!_game.isSignedIn()) _game.signIn();
    _game.expectSameAsServer();
    // The visit fetches the new day's runs.
    if (userData().level >= use<UnlockLevels>().LEVEL_DAYLYPASS_UNLOCK) bot::visit(_game, bot::kDailyRuns);
}

int Bot::day() const {
    const EpochSeconds start = _game.options().time;
    // Days change at local midnight, not 24 hours after the start: a run begun at 20:00 reaches
    // day 2 four hours later.
    const EpochSeconds midnight = start - _game.clock().secondsOfLocalDay(start);
    return static_cast<int>((_game.clock().now() - midnight) / kSecondsPerDay) + 1;
}

std::string Bot::stamp() const {
    const int minutes = _game.clock().secondsOfLocalDay(_game.clock().now()) / kSecondsPerMinute;
    return fmt::format("day {} {:02}:{:02}", day(), minutes / 60, minutes % 60);
}

// Flushes each line, so the diary is complete up to the event before an error that ends the run.
void Bot::note(std::string_view event) const {
    _diary << fmt::format("{}  level {:2}  stage {}  power {:5.0f}  energy {:3}  {}", stamp(), userData().level,
                          userData().pve_id, fightValue(), userData().energy, event)
           << std::endl;
}

}  // namespace velmora
