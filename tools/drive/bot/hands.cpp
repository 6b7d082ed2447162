/*
 * Gives the bot's errands their common moves: answering prompts, finding the way home and visiting
 * a screen. Each move looks at which known outlets can be tapped and acts on the first match, then
 * looks again. Going home answers prompts before every step, and visiting goes by way of home, so
 * an errand can start from any screen whose exit is listed here. The loops are bounded and end in
 * an Error with a dump of the scene.
 */
#include "drive/bot/hands.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/error.h"
#include "core/routes/guide.h"
#include "core/user_data.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "link/requests.h"
#include "rules/constants.h"

namespace velmora::bot {
namespace {

constexpr int kMostTapsInARow = 30;
// The order is the priority: when several can be tapped at once, the first in the list is.
constexpr auto kAnswers =
    std::to_array<std::string_view>({"doneButton", "enterBtn", "mWearEquipBtn", "mResultOk", "mCloseBtn"});
constexpr auto kWaysOut =
    std::to_array<std::string_view>({kMap.exit, kDailyRuns.exit, kRecruitment.exit, kHeroes.exit, kSquad.exit,
                                     kWarehouse.exit, kMainLine.exit, "mPlunderBackBtn", "mRobWarBackBtn", "mBtnClose",
                                     "mFriendInfoCloseBtn", "mFriendLayerDoneBtn", "mEMLCloseBtn", "mStageCloseBtn"});

/// Outlets of popups that close only on a tap beside their body.
constexpr auto kClosedBeside = std::to_array<std::string_view>({"mChest260005"});
constexpr Point kBeside{4, 4};

/// The first of them that `canTap` finds in what the glance saw.
template <class Outlets>
auto firstTappable(const sight::Glance& glance, const Outlets& outlets) {
    return std::ranges::find_if(outlets, [&glance](std::string_view outlet) { return glance.canTap(outlet); });
}

template <class Outlets>
auto firstTappable(const Outlets& outlets) {
    // The glance is temporary, but the iterator returned points into the outlets, so it stays
    // valid as long as they do.
    return firstTappable(sight::Glance({outlets.begin(), outlets.end()}), outlets);
}

template <class Outlets>
bool tapOneOf(Driver& game, const sight::Glance& glance, const Outlets& outlets) {
    const auto found = firstTappable(glance, outlets);
    if (found != outlets.end()) game.tap(*found);
    return found != outlets.end();
}

template <class Outlets>
bool tapOneOf(Driver& game, const Outlets& outlets) {
    return tapOneOf(game, sight::Glance({outlets.begin(), outlets.end()}), outlets);
}

/// What the prompts are answered by, and the outlets that tell which prompt shows.
std::vector<std::string_view> promptOutlets() {
    // Must hold every name that answerPrompts asks of its glance.
    std::vector<std::string_view> outlets{"continueText", "maskLayer", "mTransferPrice"};
    outlets.insert(outlets.end(), kAnswers.begin(), kAnswers.end());
    return outlets;
}

}  // namespace

void taps(Driver& game, std::initializer_list<std::string> outlets) {
    for (const std::string& name : outlets) game.tap(name);
}

void answerPrompts(Driver& game) {
    for (int answers = 0; answers < kMostTapsInARow; ++answers) {
        // Checked before any tap in each round, so a refusal is not dismissed like an ordinary
        // prompt.
        if (isErrorPopupOpen()) throw Error("the server refused the bot; on show:\n" + game.dump());
        if (use<GuideRoutes>().getTalkLayerVisibleFlag()) {
            readDialogues(game);
            continue;
        }
        // The reward mask and the unaffordable transfer are tested before the general answers. A
        // player with enough cash falls through to those, and the loop returns once none can be
        // tapped.
        const sight::Glance glance(promptOutlets());
        if (glance.find("continueText") && glance.canTap("maskLayer")) {
            game.tap("maskLayer");  // The rewards that a claim brought.
        } else if (glance.find("mTransferPrice") && userData().cash < kTransferDiamonds) {
            // Wearing the new piece would move the old one's strengthen level, at a price the bot cannot pay.
            game.tap("mGetEquipTipCloseBtn");
        } else if (!tapOneOf(game, glance, kAnswers)) {
            return;
        }
    }
    throw Error("the prompts do not end; on show:\n" + game.dump());
}

void goHome(Driver& game) {
    for (int tries = 0; tries < kMostTapsInARow; ++tries) {
        answerPrompts(game);
        // The heroes button being tappable is what counts as being home.
        if (game.canTap(kHeroes.entrance)) return;
        if (firstTappable(kClosedBeside) != kClosedBeside.end()) {
            game.tapAt(kBeside);
        } else if (!tapOneOf(game, kWaysOut)) {
            // With no way out in sight, a transition may still be running, so the bot lets it
            // finish and looks again.
            game.settle();
        }
    }
    throw Error("there is no way home; on show:\n" + game.dump());
}

void visit(Driver& game, Place place) {
    answerPrompts(game);
    // A tappable exit means that the place is already open.
    if (game.canTap(place.exit)) return;
    goHome(game);
    game.tap(place.entrance);
    game.settle();
    answerPrompts(game);
}

}  // namespace velmora::bot
