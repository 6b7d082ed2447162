#include "drive/monkey.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

#include "base/error.h"
#include "base/random.h"
#include "core/screen.h"
#include "drive/driver.h"
#include "drive/faulty_line.h"
#include "drive/sight.h"
#include "host/scene/scroll_view.h"
#include "host/scene/text_field.h"
#include "host/touch_dispatcher.h"
#include "host/ui.h"
#include "rules/constants.h"

namespace velmora {
namespace {

constexpr double kLongestStandstill = 60;

constexpr std::array kTypings{"Ash", "12345678", "生存者", "a'b\"c %s {1}", " "};

/// Rows and cells hold their captions a few levels down.
std::string firstTextIn(const Node& node, int depth = 3) {
    if (auto text = sight::textOf(node); text && !text->empty()) return *text;
    if (depth == 0) return {};
    for (const Ref<Node>& child : node.children()) {
        if (std::string text = firstTextIn(*child, depth - 1); !text.empty()) return text;
    }
    return {};
}

/// What a player would take for the same button when he meets it again: the screen on top, its name, and the first
/// text in it or beside it, which tells the rows of a list apart.
std::string whatIs(const Node& node, std::string_view screen) {
    std::string text = firstTextIn(node);
    if (text.empty() && node.parent()) text = firstTextIn(*node.parent());
    return fmt::format("{}/{}/{}", screen, node.name(), text);
}

/// A bare shield against touches is no way on, so it does not count.
std::vector<Monkey::TapPlace> tapPlaces() {
    const std::vector<const DrevokUIBase*> screens = openScreens();
    const std::string screen = screens.empty() ? "" : screens.back()->getName();
    std::vector<Monkey::TapPlace> places;
    const TouchDispatcher::TouchMap touches = TouchDispatcher::mapTouches();
    for (const Node* node : sight::shownNodes()) {
        if (!node->answersTouches()) continue;
        if (const auto place = sight::tapPlace(*node, touches)) places.push_back({*place, whatIs(*node, screen)});
    }
    return places;
}

/// The lists that a drag can move, topmost first.
std::vector<ScrollView*> draggableLists() {
    std::vector<ScrollView*> lists;
    const TouchDispatcher::TouchMap touches = TouchDispatcher::mapTouches();
    for (Node* node : sight::shownNodes()) {
        auto* list = dynamic_cast<ScrollView*>(node);
        if (list && sight::tapPlace(*list, touches)) lists.push_back(list);
    }
    return lists;
}

}  // namespace

void Monkey::act() {
    if (_driver.hasEnded()) _driver.relaunch();
    const int roll = _random.between(1, 100);
    if (roll <= 71) {
        tapSomething();
    } else if (roll <= 78) {
        _driver.quickTap(anywhere());
    } else if (roll <= 81) {
        const Point from = anywhere();
        _driver.drag(from, anywhere(), 0.1);
    } else if (roll <= 87) {
        swipeAList();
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
    std::vector<TapPlace> places = tapPlaces();
    for (double waited = 0; places.empty(); waited += 0.5) {
        if (waited >= kLongestStandstill) throw Error("nothing can be tapped; on show:\n" + _driver.dump());
        if (_driver.hasEnded()) return;
        _driver.wait(0.5);
        places = tapPlaces();
    }
    // Once it knows all that is in sight, a list on show may hold more further on.
    if (std::ranges::none_of(places, [this](const TapPlace& place) { return timesTapped(place) == 0; }) &&
        _random.chance(0.5) && swipeAList())
        return;
    _driver.quickTap(pickLessTapped(places).place);
}

int Monkey::timesTapped(const TapPlace& place) const {
    const auto tapped = _tapped.find(place.what);
    return tapped == _tapped.end() ? 0 : tapped->second;
}

// Mostly what it has tapped least, so that it finds its way to the screens behind the less obvious buttons, such as
// the last rows of a list, and does not spend its steps on the close buttons.
const Monkey::TapPlace& Monkey::pickLessTapped(const std::vector<TapPlace>& places) {
    if (_random.chance(0.3)) return _random.pick(places);
    const auto weight = [this](const TapPlace& place) { return 1.0 / (1 + timesTapped(place)); };
    double total = 0;
    for (const TapPlace& place : places) total += weight(place);
    double chosen = _random.real(0, total);
    for (const TapPlace& place : places) {
        chosen -= weight(place);
        if (chosen < 0 || &place == &places.back()) {
            ++_tapped[place.what];
            return place;
        }
    }
    return places.back();
}

// A drag from anywhere seldom moves a long list far enough to bring up its last rows.
bool Monkey::swipeAList() {
    const std::vector<ScrollView*> lists = draggableLists();
    if (lists.empty()) return false;
    const ScrollView& list = *_random.pick(lists);
    const Point grip = *sight::tapPlace(list);
    const Rect room = sight::visibleBox(list);
    const ScrollView::Direction direction = list.direction();  // The list may be gone after a stroke.
    // On through the list more often than back, a few strokes of half a view or more: leftwards and upwards bring up
    // the later rows.
    const double onwards = _random.chance(0.75) ? 1 : -1;
    const auto along = [&](float length) { return static_cast<float>(onwards * _random.real(0.5, 1) * length); };
    for (int strokes = _random.between(1, 6); strokes > 0 && !_driver.hasEnded(); --strokes) {
        Point pull{-along(room.width), along(room.height)};
        if (direction == ScrollView::Direction::vertical) pull.x = 0;
        if (direction == ScrollView::Direction::horizontal) pull.y = 0;
        _driver.drag(grip, grip + pull, _random.real(0.05, 0.3));
    }
    return true;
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

EpochSeconds monkeyStartTime(std::uint64_t seed, EpochSeconds usual) {
    constexpr EpochSeconds kBeforeTheTurn = 10 * kSecondsPerMinute;
    const EpochSeconds day = usual + static_cast<EpochSeconds>(seed % kMonkeyCalendarDays) * kSecondsPerDay;
    const auto secondsLeft = [day](int utcOffset) { return kSecondsPerDay - (day + utcOffset) % kSecondsPerDay; };
    switch (seed / kMonkeyCalendarDays % 3) {
        case 1: return day + secondsLeft(Server_TimeZone) - kBeforeTheTurn;
        case 2: return day + secondsLeft(0) - kBeforeTheTurn;  // The activities' days turn at midnight UTC.
        default: return day;
    }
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
