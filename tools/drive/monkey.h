#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "host/gfx/geometry.h"

namespace velmora {

class Driver;

/// The faults of the line that the monkey brings about now and then.
struct MonkeyFaults {
    /// The line goes down, or slows.
    bool unsteady = true;
    /// Replies are lost after the server has answered.
    bool lostReplies = false;
    /// Replies come back damaged.
    bool damagedReplies = false;

    static MonkeyFaults all() { return {.lostReplies = true, .damagedReplies = true}; }
};

/// Plays at random: taps, drags, back keys, typing, waits and network faults.
class Monkey {
public:
    struct TapPlace {
        Point place;
        std::string what;
    };

    Monkey(Driver& driver, std::uint64_t seed, MonkeyFaults faults = {})
        : _driver(driver), _random(seed), _faults(faults) {}

    /// One step. Throws an Error on a script error, and when nothing can be tapped for a minute.
    void act();
    /// Mends the network and taps on until a client that is signed in agrees with the server; throws if it never does.
    /// After a damaged reply the client may believe what it said, so it then signs in anew first.
    void checkAgainstServer();

private:
    Point anywhere();
    void tapSomething();
    /// Answers whether there was a list to swipe.
    bool swipeAList();
    int timesTapped(const TapPlace& place) const;
    const TapPlace& pickLessTapped(const std::vector<TapPlace>& places);
    void disturbNetwork();
    void mendNetwork();
    bool breaksReplies() const { return _faults.lostReplies || _faults.damagedReplies; }

    Driver& _driver;
    Random _random;
    MonkeyFaults _faults;
    int _damagedAtLastCheck = 0;
    /// How often it has tapped each thing.
    std::map<std::string, int, std::less<>> _tapped;
};

/// The longest cycle of the activity calendar, over which the seeds spread the monkey's start.
inline constexpr int kMonkeyCalendarDays = 14;

/// Where the clock of a monkey's run by that seed starts: the seed picks the day of the calendar's cycle, so that the
/// runs of a few seeds meet every day's activities, and whether it is the usual hour or a few minutes before the
/// server's day or the activities' day turns, so that quests, counts and windows also renew under the monkey's hands.
EpochSeconds monkeyStartTime(std::uint64_t seed, EpochSeconds usual);

/// That many steps by the driver's seed. Client and server are compared on the way and at the end.
void playMonkey(Driver& driver, int steps, MonkeyFaults faults = {});

}  // namespace velmora
