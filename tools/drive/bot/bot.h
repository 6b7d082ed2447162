#pragma once

#include <map>
#include <ostream>
#include <string_view>
#include <vector>

#include "drive/driver.h"

namespace velmora {

struct PassConfig;

/// Plays a new account as a keen player who pays nothing. It reads the models to decide, but acts only by taps, so
/// whatever stops it is an Error.
class Bot {
public:
    enum class Habit {
        upgrades,
        /// Fights, recruits and fills the squad, but improves no hero and wears no equipment.
        neglects,
    };

    /// Signs in on a first launch and follows the guide.
    Bot(Driver& game, Habit habit, std::ostream& diary);

    /// Three sittings a day.
    void playTo(int level);
    /// Until that level, or until the energy is spent. Ends by comparing client and server.
    void playSitting(int level);

    int defeats() const { return _defeats; }

    /// The squad as it stood after the errands that followed the opening of a position.
    struct Opening {
        int level = 0;
        int positions = 0;
        std::vector<Id> fielded;
    };
    const std::vector<Opening>& openings() const { return _openings; }

private:
    void runErrands();
    void noteNewPositions();
    bool hasEnergyFor(const PassConfig& stage);
    bool dares(const PassConfig& stage) const;
    void attack(const PassConfig& stage);
    void comeBackLater();
    int day() const;
    void note(std::string_view event) const;

    Driver& _game;
    Habit _habit;
    std::ostream& _diary;
    /// The fight value with which a stage was lost in this sitting.
    std::map<Id, double> _lostWith;
    int _wins = 0;
    int _defeats = 0;
    std::vector<Opening> _openings;
    int _positionsSeen = 0;
};

}  // namespace velmora
