#include "drive/battles.h"

#include <algorithm>

#include "core/routes/guide.h"
#include "core/screen_switch.h"
#include "data/campaign_state.h"
#include "data/lookups.h"
#include "data/pvp_data.h"
#include "data/squad_data.h"
#include "host/notifications.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr double kLongestFightSeconds = 330;
constexpr int kMostSettlementTaps = 40;

struct Opponent {
    OpponentRecord record;
    SquadList squads;
};

Opponent weakestOpponent(Driver& game) {
    auto& arena = use<PvpData>();
    arena.requestInit();
    game.settle();
    Opponent opponent{std::ranges::min(arena.oppList(), {}, &OpponentRecord::power)};
    opponent.record.heroName = getHeroNameByID(opponent.record.captain).value_or(" ");
    const Lifetime listening;
    arena.addObserver(listening, PvpData::opp_squad_changed, [&](const auto& team) { opponent.squads = team.data; });
    arena.requestOppSquads(opponent.record.uid);
    game.settle();
    for (const SquadGrid& grid : SquadData::getUnlockedGrids()) {
        SquadData::getHeroOrAddPveHeroByGridId(grid.id, SquadData::TYPE_PVP);
    }
    return opponent;
}

BattleSceneType sceneTypeOf(const PassConfig& stage) {
    if (stage.id == kScoreStageId) return BattleSceneType::battlePveScore;
    return stage.pve_type == kEliteStages ? BattleSceneType::battlePveElite : BattleSceneType::battlePve;
}

}  // namespace

void awaitFight(Driver& game) {
    bool started = false;
    const Lifetime listening;
    use<NotificationCenter>().addObserver(listening, NotifycationBattleAutoStartNow, [&started] { started = true; });
    game.until(
        [&] {
            if (use<GuideRoutes>().getTalkLayerVisibleFlag()) game.quickTap(winSize().centre());
            return started;
        },
        "the start of the fight");
    game.wait(0.4);
}

void startStage(Driver& game, Id stageId, StageEntryType from) {
    const PassConfig& stage = gameData().requirePass(stageId);
    use<CampaignState>().curEctype = stage.pve_type == kEliteStages ? kEliteStages : kNormalStages;
    use<BattleRoutes>().EntryPveBattle(stageId, from,
                                       {.pveType = sceneTypeOf(stage), .UILayerExit = CurrentExitFunc()});
    awaitFight(game);
}

void winStageAtOnce(Driver& game, std::string_view outlet) {
    awaitFight(game);
    use<NotificationCenter>().post(NotifycationBattleWin, kStarsPerStage);
    game.untilShown("mCombatSettleLayer");
    for (int taps = 0; taps < kMostSettlementTaps && !game.find(outlet); ++taps) {
        game.find("doneButton") ? game.tap("doneButton") : game.tapAt({20, 300});
    }
    game.untilShown(outlet);
}

void openArena(Driver& game) {
    game.tap("main_robButton");
    game.until([] { return use<PvpData>().info() != nullptr && !use<PvpData>().oppList().empty(); },
               "the arena's data");
    game.settle();
}

void chooseOpponent(Driver& game, int place) {
    game.tapText(use<PvpData>().oppList().at(place - 1).name);
    game.settle();
}

OpponentRecord startArenaFight(Driver& game) {
    const Opponent opponent = weakestOpponent(game);
    use<PvpData>().requestStartFight(opponent.record, opponent.squads);
    awaitFight(game);
    return opponent.record;
}

void startPlunderFight(Driver& game, double health) {
    const Opponent guard = weakestOpponent(game);
    use<BattleRoutes>().EntryPvpBattle(
        SquadData::getPVStationedHeros(), guard.squads,
        {guard.record, CurrentExitFunc(), STATE_TYPE_PlUNDER_BATTLE, BattleSceneType::battlePvpPlunder, health});
    awaitFight(game);
}

void retreat(Driver& game) {
    game.tap("mBattlePauseBtn");
    game.tap("mExitBattleBtn");
}

int castLitSkills(Driver& game) {
    int taps = 0;
    for (std::size_t slot = 0; slot < kSquadGrids.size(); ++slot) {
        const Node* light = game.find("mBattleHeadFrame" + std::to_string(slot));
        if (!light || !game.canTap("mBattleSkill" + std::to_string(slot))) continue;
        game.quickTap(light->toWorld(light->size().centre()));
        ++taps;
    }
    return taps;
}

int castSkillsUntil(Driver& game, std::string_view outlet) {
    int taps = 0;
    game.until(
        [&] {
            taps += castLitSkills(game);
            return game.find(outlet) != nullptr;
        },
        outlet, kLongestFightSeconds);
    return taps;
}

int castSkillsUntilTheEnd(Driver& game) {
    int taps = 0;
    game.until(
        [&] {
            taps += castLitSkills(game);
            return game.find("mCombatSettleLayer") != nullptr || game.find("mFailedNote") != nullptr;
        },
        "the fight's end", kLongestFightSeconds);
    return taps;
}

}  // namespace velmora
