/*
 * Measures a main quest against the player's record at the moment of the call, storing nothing.
 * The quest's type picks what is counted, and `toward` sets that count against the target.
 */
#include "rules/quests.h"

#include <algorithm>

#include "rules/campaign.h"
#include "rules/constants.h"

namespace velmora {

QuestProgress mainQuestProgress(const QuestConfig& quest, const PlayerRecord& player) {
    const auto toward = [](std::int64_t target, std::int64_t num) { return QuestProgress{num, target, num >= target}; };
    // `extra_value` is the threshold and `value` the number of heroes: with 4 and 3, three heroes
    // of star 4 or more finish a star quest.
    const auto heroesReaching = [&](int HeroRecord::*field) {
        return std::ranges::count_if(player.hero,
                                     [&](const HeroPtr& hero) { return *hero.*field >= quest.extra_value; });
    };
    switch (quest.qtype) {
        case TASK_TYPE_ML_PASS_PVE:
        // Here `value` names the stage, so the target is 1.
        case TASK_TYPE_ML_PASS_ELITE: return toward(1, isStageWon(player, quest.value) ? 1 : 0);
        case TASK_TYPE_ML_USER_LEVEL: return toward(quest.value, player.level);
        case TASK_TYPE_ML_OWN_HERO_COUNT: return toward(quest.value, std::ssize(player.hero));
        case TASK_TYPE_ML_HERO_STAR_COUNT: return toward(quest.value, heroesReaching(&HeroRecord::star));
        case TASK_TYPE_ML_HERO_QUALITY_COUNT: return toward(quest.value, heroesReaching(&HeroRecord::quality));
        default: return {0, quest.value, false};
    }
}

}  // namespace velmora
