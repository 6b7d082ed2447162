// What a sweep and a won stage bring: sent and booked here, whether or not the panel or the fight is still on show.

#include "base/text.h"
#include "core/global_events.h"
#include "core/user_data.h"
#include "data/campaign_state.h"
#include "data/game_clock.h"
#include "data/lookups.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/rewards.h"
#include "rules/lists.h"

namespace velmora {
namespace {

/// The quest follows the stage's own kind, as it does on the server, whatever the opener of the panel called it.
int sweepQuestType(const PassConfig& stage) {
    return PveData::isElitePve(&stage) ? TASK_TYPE_ELITE_PVE_BATTLE : TASK_TYPE_NORMAL_PASS;
}

void bookSweeps(const PassConfig& stage, int times, int questType, const SweepRequest::Reply& reply) {
    // First, with what the result will show, so that a damaged reply changes nothing.
    for (const SweepRequest::Drops& drops : reply.prop_view) {
        for (const PropAmount& drop : drops.prop) gameData().requireProp(drop.prop_id);
    }
    CommonAddProp(reply.prop_info);
    auto& player = use<PlayerData>();
    UpdateTask(questType, times);
    if (questType == TASK_TYPE_ELITE_PVE_BATTLE) UpdateTask(TASK_TYPE_NORMAL_PASS, times);
    use<GameClock>().SetUserEnergy(reply.energy, reply.server_time, reply.energy_time);
    if (PveData::isElitePve(&stage)) GetSpePassById(stage.id).num += times;
    if (PveData::freeSweepsLeft() == 0) {
        player.updateCash(-times * SweepRequest::kDiamonds);
    } else {
        player.setPveAutomatic(player.getPveAutomatic() + times);
    }
    userData().exp = reply.user_info.exp;
    use<GameClock>().GainLevels(reply.user_info.levelup, reply.user_info.level);
}

/// The daily quests that the win counts on.
std::vector<int> victoryQuestTypes(const PassConfig& stage, StageEntryType entry) {
    if (entry == STATE_TYPE_NEW_PLAYER) return {};
    if (entry == STATE_TYPE_DAILY_TASK) return {TASK_TYPE_ACTIVITY_PASS};
    // The hero screen's stages are not those of the map's tab.
    const bool elite = entry == STATE_TYPE_HERO_INFO ? PveData::isElitePve(&stage) : use<CampaignState>().isElitePve();
    if (elite) return {TASK_TYPE_ELITE_PVE_BATTLE, TASK_TYPE_NORMAL_PASS};
    return {TASK_TYPE_NORMAL_PASS};
}

std::optional<std::string> openQuestIds(const std::vector<int>& questTypes) {
    std::vector<std::string> ids;
    for (const int type : questTypes) {
        if (const Id id = GetTaskIdByType(type); id != 0) ids.push_back(std::to_string(id));
    }
    return ids.empty() ? std::nullopt : std::optional(join(ids, ","));
}

/// A win as it was reported.
struct Victory {
    const PassConfig& stage;
    int stars = 0;
    StageEntryType entry{};
    std::vector<int> questTypes;
};

/// All of a win but its drops and experience, which are the settlement's to credit.
void bookVictory(const Victory& won, const CombatResult& result) {
    // A damaged reply is asked for again and taken in whole: nothing of it before its drops are known.
    requireKnownRewards(result.prop_info);
    const PassConfig& stage = won.stage;
    use<GameClock>().EnergyChange(-stage.energy);
    if (won.entry == STATE_TYPE_DAILY_TASK) {
        auto& copies = use<CampaignState>().UserDailyPassInfo.pvepass;
        if (DailyCopyRecord* copy = findBy(copies, &DailyCopyRecord::id, stage.scene_id)) ++copy->num;
    } else {
        if (PveData::isElitePve(&stage)) ++GetSpePassById(stage.id).num;
        PveData::updateUserPve(stage.id, PVE_STAGE_STATE_FINISH, won.stars);
        if (result.new_limit_pve) PveData::refreshLimitBattle(*result.new_limit_pve);
        use<PlayerData>().updateCash(-result.cost_cash.value_or(0));
    }
    PveData::addUserPveDatas(result.pve_pass);
    for (const int type : won.questTypes) UpdateTask(type);
}

}  // namespace

int PveData::freeSweepsLeft() {
    return std::max(userVipData().fast_battle_num - use<PlayerData>().getPveAutomatic(), 0);
}

bool PveData::requestSweep(const PassConfig& stage, int times,
                           Callback<const SweepRequest::Reply&, PlayerProgress> done) {
    const int questType = sweepQuestType(stage);
    const auto swept = [&stage, times, questType, done](const SweepRequest::Reply& reply) {
        const PlayerProgress before{userData().level, userData().exp};
        bookSweeps(stage, times, questType, reply);
        done(reply, before);
        globalDispatcher().send(sweep_success);
    };
    return sendAndApply(PackQuestRequest(SweepRequest{stage.id, times}, questType), swept);
}

void PveData::reportVictory(const PassConfig& stage, PveFinishRequest report,
                            Callback<const ReplyTo<PveFinishRequest>&> done) {
    // As the stage was entered: the reply may come after the next entry has been chosen.
    const StageEntryType entry = use<CampaignState>().CommonStageType;
    Victory won{stage, report.star, entry, victoryQuestTypes(stage, entry)};
    report.qid = openQuestIds(won.questTypes);
    const auto onReply = [won = std::move(won), done](const ReplyTo<PveFinishRequest>& reply) {
        if (reply.ok()) bookVictory(won, reply.data);
        done(reply);
    };
    whenLineIsFree(wholeRun(), [report, onReply] { sendRequestToServerPost(report, onReply); });
}

}  // namespace velmora
