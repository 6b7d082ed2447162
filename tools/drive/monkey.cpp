#include "drive/monkey.h"

#include <fmt/core.h>

#include <array>

#include "base/error.h"
#include "base/random.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/scene/text_field.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr double kLongestStandstill = 60;

class Monkey {
public:
    explicit Monkey(Driver& driver) : _driver(driver), _random(driver.options().seed) {}

    void act() {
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

    void mendNetwork() {
        _driver.setNetworkDown(false);
        _driver.setNetworkDelay(0);
    }

private:
    static constexpr std::array kTypings{"Ash", "12345678", "生存者", "a'b\"c %s {1}", " "};

    Point anywhere() {
        const auto x = static_cast<float>(_random.real(0, winSize().width));
        return {x, static_cast<float>(_random.real(0, winSize().height))};
    }

    /// A bare shield against touches is no way on, so it does not count.
    static std::vector<Point> tapPlaces() {
        std::vector<Point> places;
        for (const Node* node : sight::shownNodes()) {
            if (!node->answersTouches()) continue;
            if (const auto place = sight::tapPlace(*node)) places.push_back(*place);
        }
        return places;
    }

    void tapSomething() {
        std::vector<Point> places = tapPlaces();
        for (double waited = 0; places.empty(); waited += 0.5) {
            if (waited >= kLongestStandstill) throw Error("nothing can be tapped; on show:\n" + _driver.dump());
            if (_driver.hasEnded()) return;
            _driver.wait(0.5);
            places = tapPlaces();
        }
        _driver.quickTap(_random.pick(places));
    }

    void disturbNetwork() {
        mendNetwork();
        if (_random.chance(0.15)) _driver.setNetworkDown(true);
        if (_random.chance(0.25)) _driver.setNetworkDelay(_random.real(0.1, 2));
    }

    Driver& _driver;
    Random _random;
};

}  // namespace

void playMonkey(Driver& driver, int steps) {
    Monkey monkey(driver);
    for (int step = 1; step <= steps; ++step) {
        try {
            monkey.act();
        } catch (const std::exception& error) {
            throw Error(fmt::format("monkey, seed {}, step {}: {}", driver.options().seed, step, error.what()));
        }
    }
    monkey.mendNetwork();
}

}  // namespace velmora
