#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "core/util.h"
#include "drive/driver.h"
#include "drive/sight.h"

namespace velmora {
namespace {

using testing::UnorderedElementsAreArray;

/// A button on show: its outlet (with its text, when it has one), and which of those of that name it is.
struct ShownButton {
    std::string name;
    std::string outlet;
    int nth = 0;
};

/// Those that lead on without a way back that a journey can take: a battle, a payment, a sign-out.
const std::set<std::string> kSkipped = {
    "MainLayerScroll",  // The base itself: a drag, not a tap.
    "mConfigBack",      // Signs out.
    "mRobWarTitleRob",  // Starts an arena fight.
};
/// The same, for outlets that share a beginning.
const std::set<std::string> kSkippedFamilies = {
    "stage",  // A campaign stage: its tap starts a battle.
};

bool skipped(const std::string& outlet) {
    return kSkipped.contains(outlet) ||
           std::ranges::any_of(kSkippedFamilies, [&](const std::string& family) { return outlet.starts_with(family); });
}

/// Where a tap leads today to "not open yet", for veterans and newcomers alike. Each entry waits for something; the
/// journey fails for a new one, and for one that has opened, so that the list only shrinks.
const std::vector<std::string> kNotBuiltYet = {
    "main_unionButton",  // The alliance, which the game does not have: the building says so itself.
};

std::vector<ShownButton> buttonsOnShow(Driver& game) {
    std::vector<ShownButton> buttons;
    for (const Node* node : sight::shownNodes()) {
        if (!node->isTouchEnabled() || node->name().empty() || skipped(std::string(node->name()))) continue;
        const std::string outlet(node->name());
        const auto same = game.findAll(outlet);
        const auto at = std::ranges::find(same, node);
        if (at == same.end() || (!sight::tapPlace(*node) && !outlet.starts_with("main_"))) continue;
        const std::string text = sight::textOf(*node).value_or("");
        ShownButton button{text.empty() ? outlet : outlet + " \"" + text + "\"", outlet, int(at - same.begin())};
        if (button.nth > 0) button.name += " #" + std::to_string(button.nth + 1);
        if (std::ranges::none_of(buttons, [&](const ShownButton& b) { return b.name == button.name; }))
            buttons.push_back(button);
    }
    return buttons;
}

void tap(Driver& game, const ShownButton& button) {
    const auto same = game.findAll(button.outlet);
    if (int(same.size()) <= button.nth) throw Error(button.name + " is gone; on show:\n" + game.dump());
    game.tap(*same[button.nth]);
}

bool saysNotOpen(const Driver& game) {
    return game.shows(Util::getLan("NOT_AVAILABLE")) || game.shows(Util::getLan("UN_OPENED"));
}

/// Back, as a player would, until the base is on show and uncovered; a relaunch when that does not get there.
void goHome(Driver& game) {
    for (int presses = 0; presses < 6 && !game.canTap("mMainHeroButton"); ++presses) game.back();
    if (!game.canTap("mMainHeroButton")) {
        game.relaunch();
        game.signIn();
    }
    game.wait(3);  // Lets a note from the tap before fade, so that it is not read as the next one's.
}

std::vector<std::string> notOpenFrom(Start start) {
    Driver game(start);
    std::vector<std::string> found;
    const std::vector<ShownButton> home = buttonsOnShow(game);
    EXPECT_GE(home.size(), 25u) << "the base's buttons, those of its far end included; on show:\n" << game.dump();
    std::set<std::string> homeNames;
    for (const ShownButton& b : home) homeNames.insert(b.name);
    for (const ShownButton& first : home) {
        SCOPED_TRACE(first.name);
        goHome(game);
        tap(game, first);
        if (saysNotOpen(game)) found.push_back(first.name);
        std::vector<ShownButton> next = buttonsOnShow(game);
        std::erase_if(next, [&](const ShownButton& b) { return homeNames.contains(b.name); });
        // The player's head stays tappable while the base is uncovered; what covers it must offer a tap.
        if (next.empty() && !game.canTap("headClickLayer")) found.push_back(first.name + " opens nothing to tap");
        for (const ShownButton& second : next) {
            SCOPED_TRACE(second.name);
            goHome(game);
            tap(game, first);
            tap(game, second);
            if (saysNotOpen(game)) found.push_back(first.name + " > " + second.name);
        }
    }
    return found;
}

/// A veteran, and a newcomer who sees fewer of them.
class ForAPlayer : public testing::TestWithParam<Start> {};

TEST_P(ForAPlayer, NoButtonOfTheBaseOrOfWhatItOpensSaysNotOpenYet) {
    EXPECT_THAT(notOpenFrom(GetParam()), UnorderedElementsAreArray(kNotBuiltYet));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ForAPlayer, testing::Values(Start::veteran, Start::newcomer),
                         [](const auto& info) { return info.param == Start::veteran ? "AVeteran" : "ANewcomer"; });

}  // namespace
}  // namespace velmora
