#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "drive/bot/errands.h"
#include "drive/driver.h"

namespace velmora {

struct PassConfig;

/// Plays a new account as a keen player who pays nothing, or once. It reads the models to decide, but acts only by
/// taps, so whatever stops it is an Error.
class Bot {
public:
    enum class Habit {
        upgrades,
        /// Fights, recruits and fills the squad, but improves no hero and wears no equipment.
        neglects,
    };

    enum class Purse {
        free,
        /// Buys the smallest pack of diamonds once, in an edition that pays, and sweeps the stages it has mastered.
        paysOnce,
    };

    /// Signs in on a first launch and follows the guide.
    Bot(Driver& game, Habit habit, std::ostream& diary, Purse purse = Purse::free);

    /// Three sittings a day, until that level; given a day, until the end of that day instead.
    void playTo(int level, std::optional<int> lastDay = std::nullopt);
    /// Until that level, or until the energy is spent. Ends by comparing client and server.
    void playSitting(int level);

    /// Past it the bot gives up on a level.
    static constexpr int kMostDays = 60;

    int defeats() const { return _defeats; }
    /// Stages of the main road fought for the first time, and those of them lost at that first try.
    int mainFirstTries() const { return _mainFirstTries; }
    const std::vector<Id>& mainFirstTriesLost() const { return _mainFirstTriesLost; }
    const bot::Tally& tally() const { return _tally; }
    /// The longest time between two stages won for the first time, in seconds of the game's clock.
    double longestStall() const { return _longestStall; }
    /// The same for the stages of the main road, until its last one is won.
    double longestMainWait() const { return _mainWait; }

    /// The figures of a whole run that its balance is judged by.
    struct Balance {
        Habit habit = Habit::upgrades;
        Purse purse = Purse::free;
        int mainFirstTries = 0;
        int mainFirstTriesLost = 0;
        int arenaFights = 0;
        int arenaWins = 0;
        /// 0 when the last city was not cleared.
        int roadEndLevel = 0;
        /// In seconds of the game's clock.
        double longestMainWait = 0;
        int stagesNeverWon = 0;
        int citiesOpen = 0;
        int cities = 0;
    };
    Balance balance() const;

    /// What falls short of the balance that a keen player should meet by the end of the run: every stage of the map won
    /// in the end, the last city cleared near the level cap, a new main stage every game day, some arena fights lost
    /// but not too many, and, for a player who pays nothing, some first tries of the main stages lost but not too many.
    /// A player who never upgrades stays in the first half of the road. Empty when all is well.
    static std::vector<std::string> balanceFaults(const Balance& run);
    std::vector<std::string> balanceFaults() const { return balanceFaults(balance()); }

    /// The squad as it stood after the errands that followed the opening of a position.
    struct Opening {
        int level = 0;
        int positions = 0;
        std::vector<Id> fielded;
    };
    const std::vector<Opening>& openings() const { return _openings; }

private:
    void runErrands();
    /// What a player does once a sitting, in the rest of the town.
    void runTownErrands();
    void noteNewPositions();
    void noteNewCities();
    void noteNewStages();
    void noteTally() const;
    void noteStall(EpochSeconds now);
    void noteMainWait(EpochSeconds now);
    /// The figures of the whole run: where each city opened, the longest wait on the main road, where it ended.
    void noteRoad() const;
    /// "day 3 13:05".
    std::string stamp() const;
    bool hasEnergyFor(const PassConfig& stage);
    bool dares(const PassConfig& stage) const;
    void attack(const PassConfig& stage);
    void comeBackLater();
    int day() const;
    void note(std::string_view event) const;

    Driver& _game;
    Habit _habit;
    Purse _purse;
    std::ostream& _diary;
    /// The fight value with which a stage was lost in this sitting.
    std::map<Id, double> _lostWith;
    int _wins = 0;
    int _defeats = 0;
    /// The stages of the main road fought at least once.
    std::set<Id> _mainTried;
    int _mainFirstTries = 0;
    std::vector<Id> _mainFirstTriesLost;
    std::vector<Opening> _openings;
    int _positionsSeen = 0;
    std::size_t _citiesSeen = 0;
    std::size_t _stagesWon = 0;
    EpochSeconds _lastNewStage = 0;
    double _longestStall = 0;
    std::string _longestStallEnd;
    std::size_t _mainStagesWon = 0;
    EpochSeconds _lastMainStage = 0;
    double _mainWait = 0;
    std::string _mainWaitEnd;
    /// The level at which each city opened, in the order of opening.
    std::vector<std::pair<Id, int>> _cityLevels;
    /// The level at which the last stage of the main road was won; 0 until then.
    int _roadEndLevel = 0;
    /// The day on which the bot last read its mail and saw its friends.
    int _socialDay = 0;
    bot::Tally _tally;
};

}  // namespace velmora
