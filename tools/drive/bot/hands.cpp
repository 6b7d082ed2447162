#include "drive/bot/hands.h"

#include <algorithm>
#include <array>
#include <tuple>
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
constexpr auto kAnswers =
    std::to_array<std::string_view>({"doneButton", "enterBtn", "mWearEquipBtn", "mResultOk", "mCloseBtn"});
constexpr auto kWaysOut =
    std::to_array<std::string_view>({kMap.exit, kDailyRuns.exit, kRecruitment.exit, kHeroes.exit, kSquad.exit,
                                     kWarehouse.exit, kMainLine.exit, "mPlunderBackBtn", "mRobWarBackBtn", "mBtnClose",
                                     "mFriendInfoCloseBtn", "mFriendLayerDoneBtn", "mEMLCloseBtn", "mStageCloseBtn"});

/// Outlets of popups that close only on a tap beside their body.
constexpr auto kClosedBeside = std::to_array<std::string_view>({"mChest260005"});
constexpr Point kBeside{4, 4};

/// The first of them that `canTap` finds, from one walk over the scene for them all.
template <class Outlets>
auto firstTappable(const Outlets& outlets) {
    std::array<std::vector<const Node*>, std::tuple_size_v<Outlets>> shown;
    sight::visitShown([&](const Node& node) {
        const auto named = std::ranges::find(outlets, node.name());
        if (named != outlets.end()) shown.at(named - outlets.begin()).push_back(&node);
        return false;
    });
    const auto reachable = [](const Node* node) { return sight::tapPlace(*node).has_value(); };
    const auto found =
        std::ranges::find_if(shown, [&](const auto& nodes) { return std::ranges::any_of(nodes, reachable); });
    return outlets.begin() + (found - shown.begin());
}

template <class Outlets>
bool tapOneOf(Driver& game, const Outlets& outlets) {
    const auto found = firstTappable(outlets);
    if (found != outlets.end()) game.tap(*found);
    return found != outlets.end();
}

}  // namespace

void taps(Driver& game, std::initializer_list<std::string> outlets) {
    for (const std::string& name : outlets) game.tap(name);
}

void answerPrompts(Driver& game) {
    for (int answers = 0; answers < kMostTapsInARow; ++answers) {
        if (isErrorPopupOpen()) throw Error("the server refused the bot; on show:\n" + game.dump());
        if (use<GuideRoutes>().getTalkLayerVisibleFlag()) {
            readDialogues(game);
        } else if (game.find("continueText") && game.canTap("maskLayer")) {
            game.tap("maskLayer");  // The rewards that a claim brought.
        } else if (game.find("mTransferPrice") && userData().cash < kTransferDiamonds) {
            // Wearing the new piece would move the old one's strengthen level, at a price the bot cannot pay.
            game.tap("mGetEquipTipCloseBtn");
        } else if (!tapOneOf(game, kAnswers)) {
            return;
        }
    }
    throw Error("the prompts do not end; on show:\n" + game.dump());
}

void goHome(Driver& game) {
    for (int tries = 0; tries < kMostTapsInARow; ++tries) {
        answerPrompts(game);
        if (game.canTap(kHeroes.entrance)) return;
        if (firstTappable(kClosedBeside) != kClosedBeside.end()) {
            game.tapAt(kBeside);
        } else if (!tapOneOf(game, kWaysOut)) {
            game.settle();
        }
    }
    throw Error("there is no way home; on show:\n" + game.dump());
}

void visit(Driver& game, Place place) {
    answerPrompts(game);
    if (game.canTap(place.exit)) return;
    goHome(game);
    game.tap(place.entrance);
    game.settle();
    answerPrompts(game);
}

}  // namespace velmora::bot
