/*
 * Keeps the arena's state as last fetched and sends an event whenever a part of it changes.
 * Accepted replies are stored or passed to the setters, and each event goes out after its value is
 * in place, so observers can read the new state at once. Until requestInit has brought a state,
 * and again after clear, the setters for the count and the wait do nothing.
 */
#include "data/pvp_data.h"

#include "core/routes/arena.h"
#include "core/routes/battle.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/rewards.h"
#include "data/squad_data.h"

namespace velmora {

void PvpData::updateOppHeroList(std::vector<OpponentRecord> list) {
    _oppList = list;
    send(opp_hero_list_changed, list);
}

void PvpData::setRemainCount(int count) {
    // An unchanged count sends no event, so observers can redraw on each one.
    if (!_data || _data->count == count) return;
    _data->count = count;
    send(count_changed);
}

void PvpData::setNextFightTime(int seconds) {
    if (!_data) return;
    _data->ntime = seconds;
    send(fight_time_changed);
}

void PvpData::clear() {
    _data.reset();
    _oppList.clear();
}

bool PvpData::requestInit() {
    return sendAndApply(ArenaInfoRequest{}, [this](const ArenaInfo& info) {
        _data = info;
        // The state is stored before either event goes out; init_ok comes last, when the opponents
        // are in place too.
        updateOppHeroList(info.list);
        send(init_ok);
    });
}

bool PvpData::requestRefresh() {
    return sendAndApply(ArenaRefreshRequest{}, [this](const auto& list) { updateOppHeroList(list); });
}

bool PvpData::requestOppSquads(Id uid) {
    return sendRequestToServerPost(ArenaTeamRequest{uid}, [this, uid](const auto& reply) {
        // A refusal is sent on as well, so observers must look at isOK before they use the squads.
        // The uid tells them which opponent the answer is for.
        send(opp_squad_changed, {reply.ok(), uid, toSquads(reply.data, SquadData::TYPE_PVP)});
    });
}

bool PvpData::requestBuyCount(Callback<> bought) {
    return sendAndApply(BuyArenaFightRequest{}, [this, bought = std::move(bought)](const auto& reply) {
        setRemainCount(getRemainCount() + 1);
        use<PlayerData>().setBuyPvpCount(reply.arena_buy_num);
        use<PlayerData>().updateCash(-reply.cash);
        bought();
    });
}

bool PvpData::requestStartFight(const OpponentRecord& oppUser, const SquadList& squads) {
    return sendAndApply(ArenaReadyRequest{}, [this, oppUser, squads](const EmptyReply&) {
        setNextFightTime(FIGHT_TIME_GAP);
        setRemainCount(getRemainCount() - 1);
        use<BattleRoutes>().EntryPvpBattle(SquadData::getPVStationedHeros(SquadData::TYPE_PVP), squads,
                                           {.oppUser = oppUser, .UILayerExit = use<ArenaRoutes>().PvpLayer.exit});
    });
}

void PvpData::reportFight(ArenaBattleRequest report, Callback<const ReplyTo<ArenaBattleRequest>&> done) {
    // The quest is looked up now, not when the line becomes free, so it is the one open at the
    // time of the report.
    const auto request = PackQuestRequest(std::move(report), TASK_TYPE_PVP_BATTLE);
    const auto onReply = [won = request.win, done](const ReplyTo<ArenaBattleRequest>& reply) {
        if (reply.ok()) {
            // Checked before the quest is counted: if the throw came only from CommonAddProp, the
            // repeated reply would count the fight twice.
            if (!won) requireKnownRewards(reply.data.items);
            UpdateTask(TASK_TYPE_PVP_BATTLE);
            if (!won) CommonAddProp(reply.data.items);
        }
        done(reply);
    };
    whenLineIsFree(wholeRun(), [request, onReply] { sendRequestToServerPost(request, onReply); });
}

}  // namespace velmora
