#include "drive/monkey.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "base/error.h"
#include "base/random.h"
#include "drive/driver.h"
#include "drive/faulty_line.h"
#include "drive/sight.h"
#include "host/scene/text_field.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr double kLongestStandstill = 60;

constexpr std::array kTypings{"Ash", "12345678", "生存者", "a'b\"c %s {1}", " "};

/// A bare shield against touches is no way on, so it does not count.
std::vector<Point> tapPlaces() {
    std::vector<Point> places;
    for (const Node* node : sight::shownNodes()) {
        if (!node->answersTouches()) continue;
        if (const auto place = sight::tapPlace(*node)) places.push_back(*place);
    }
    return places;
}

}  // namespace

void Monkey::act() {
    if (_driver.hasEnded()) _driver.relaunch();
    const int roll = _random.between(1, 100);
    if (roll <= 72) {
        tapSomething();
    } else if (roll <= 80) {
        _driver.quickTap(anywhere());
    } else if (roll <= 87) {
        const Point from = anywhere();
        _driver.drag(from, anywhere(), 0.1);
    } else if (roll <= 88) {
        _driver.back();
    } else if (roll <= 96) {
        _driver.wait(_random.real(0.2, 3));
    } else {
        disturbNetwork();
    }
    if (use<Keyboard>().field()) _driver.type(_random.pick(kTypings));
    // Mostly at a player's pace, and now and then faster than any animation.
    _driver.wait(_random.chance(0.25) ? 0 : _random.real(0, 0.4));
}

void Monkey::checkAgainstServer() {
    // A screen may hold a reward back until it has shown it, or show a level ahead of its request.
    constexpr int kMostTaps = 60;
    mendNetwork();
    if (std::exchange(_damagedAtLastCheck, _driver.repliesDamaged()) != _driver.repliesDamaged()) {
        _driver.relaunch();
        _driver.signIn();
    }
    for (int taps = 0; taps < kMostTaps; ++taps) {
        _driver.wait(2);
        if (_driver.hasEnded() || !_driver.isSignedIn() || _driver.differencesFromServer().empty()) return;
        tapSomething();
    }
    _driver.expectSameAsServer();
}

Point Monkey::anywhere() {
    const auto x = static_cast<float>(_random.real(0, winSize().width));
    return {x, static_cast<float>(_random.real(0, winSize().height))};
}

void Monkey::tapSomething() {
    std::vector<Point> places = tapPlaces();
    for (double waited = 0; places.empty(); waited += 0.5) {
        if (waited >= kLongestStandstill) throw Error("nothing can be tapped; on show:\n" + _driver.dump());
        if (_driver.hasEnded()) return;
        _driver.wait(0.5);
        places = tapPlaces();
    }
    _driver.quickTap(_random.pick(places));
}

void Monkey::disturbNetwork() {
    mendNetwork();
    if (_faults.unsteady && _random.chance(0.15)) _driver.setNetworkDown(true);
    if (_faults.unsteady && _random.chance(0.25)) _driver.setNetworkDelay(_random.real(0.1, 2));
    LineFaults faults;
    if (_faults.lostReplies && _random.chance(0.25)) faults.lostReplies = _random.real(0.05, 0.5);
    if (_faults.damagedReplies && _random.chance(0.2)) faults.damagedReplies = _random.real(0.05, 0.3);
    if (faults.any()) _driver.setLineFaults(faults);
}

void Monkey::mendNetwork() {
    _driver.setNetworkDown(false);
    _driver.setNetworkDelay(0);
    if (breaksReplies()) _driver.setLineFaults({});
}

void playMonkey(Driver& driver, int steps, MonkeyFaults faults) {
    // Also on the way, as the next sign-in would hide a difference.
    constexpr int kStepsBetweenChecks = 100;
    Monkey monkey(driver, driver.options().seed, faults);
    for (int step = 1; step <= steps; ++step) {
        try {
            monkey.act();
            if (step % kStepsBetweenChecks == 0 || step == steps) monkey.checkAgainstServer();
        } catch (const std::exception& error) {
            throw Error(fmt::format("monkey, seed {}, step {}: {}", driver.options().seed, step, error.what()));
        }
    }
}

}  // namespace velmora
