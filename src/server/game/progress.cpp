/*
 * Turns experience into levels and moves the tutorial guide forward. Levels are raised first, and
 * quests and stages are then opened against the final level. The guide keeps no events of its own:
 * it looks at the player's state, so a task counts whenever it was done.
 */
#include "server/game/progress.h"

#include <algorithm>
#include <array>

#include "rules/battle_contract.h"
#include "rules/campaign.h"
#include "server/game/campaign.h"
#include "server/game/heroes.h"
#include "server/game/quests.h"
#include "server/game/squads.h"

namespace velmora::server {
namespace {

constexpr int kGuideStep = 1000;
/// The stage that the guide leads to on the world map.
constexpr Id kGuideStageId = 100102;

/// What ends each big step, in order.
constexpr std::array<bool (*)(const Player&), kGuideOver / kGuideStep> kGuideTasks = {
    [](const Player& player) { return isStageWon(player, kTutorialStageId); },
    [](const Player& player) { return findHero(player, kCardRecruitHero) != nullptr; },
    [](const Player& player) { return findHero(player, kDiamondRecruitHero) != nullptr; },
    [](const Player& player) { return heroOn(player, 2, kCampaignSquad) != nullptr; },
    [](const Player& player) { return heroOn(player, 3, kCampaignSquad) != nullptr; },
    [](const Player& player) { return isStageWon(player, kGuideStageId); },
    [](const Player& player) {
        return std::ranges::any_of(player.hero, [](const HeroPtr& hero) { return !hero->items.empty(); });
    },
    [](const Player& player) { return player.named; },
};

/// 0 at the highest level.
Amount expToComplete(const GameData& tables, int level) {
    const UserExpConfig* row = tables.findUserExp(level);
    return row ? row->exp : 0;
}

}  // namespace

// Never negative: level-up energy can carry the player past the maximum, and the room is then 0.
Amount energyRoom(const Player& player) { return std::max<Amount>(0, MAX_FINAL_ENERGY_VALUE - player.energy); }

PlayerExpGain gainExperience(Call& call, Amount exp) {
    Player& player = call.player;
    const int levelBefore = player.level;
    player.exp += exp;
    // One gain can cross several levels. With bars of 100 and 150, 270 experience takes 100, then
    // 150, and leaves 20 two levels up.
    for (Amount bar = expToComplete(call.tables, player.level); player.exp >= bar;
         bar = expToComplete(call.tables, player.level)) {
        // A bar of 0 marks the top level, where experience is dropped. Without this exit the loop
        // would subtract 0 for ever.
        if (bar == 0) {
            player.exp = 0;
            break;
        }
        player.exp -= bar;
        // Must precede the increment, as the energy is that of the level being completed.
        player.energy += levelUpEnergy(player.level);  // As the client counts it: past what purchases may reach.
        ++player.level;
    }
    if (player.level > levelBefore) {
        listDueQuests(call);
        openDueStages(call);
    }
    return {.add_exp = exp, .level = player.level, .exp = player.exp, .levelup = player.level - levelBefore};
}

// Stops at the first task not done, so a later task done early waits its turn. At 2000 the task at
// index 2 is tested; if done, 3000 and index 3 follow in the same call.
void followGuide(Player& player) {
    while (player.guide < kGuideOver && kGuideTasks.at(player.guide / kGuideStep)(player)) player.guide += kGuideStep;
}

}  // namespace velmora::server
