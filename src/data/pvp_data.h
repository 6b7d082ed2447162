#pragma once

#include <optional>
#include <vector>

#include "core/observer.h"
#include "data/callback.h"
#include "link/requests.h"
#include "rules/api/arena.h"
#include "rules/api/battle.h"
#include "rules/arena.h"

namespace velmora {

/// The arena. It runs no timer: the time to the next fight stays as it was last set.
class PvpData : public Observer {
public:
    static constexpr int MAX_ARENA_COUNT = kArenaFightsPerDay;
    static constexpr int FIGHT_TIME_GAP = kArenaFightGapSeconds;
    static constexpr int BUY_ARENA_VIP = kArenaPurchaseVip;
    static constexpr Amount BUY_ARENA_PRICE = kArenaFightDiamonds;
    static constexpr auto rewardData = kArenaRewards;

    struct OpponentSquad {
        bool isOK;
        Id uid;
        SquadList data;
    };

    static constexpr Event<std::vector<OpponentRecord>> opp_hero_list_changed{"opp_hero_list_changed"};
    static constexpr Event<> init_ok{"init_ok"};
    /// Also sent after a refusal.
    static constexpr Event<OpponentSquad> opp_squad_changed{"opp_squad_changed"};
    static constexpr Event<> count_changed{"count_changed"};
    static constexpr Event<> fight_time_changed{"fight_time_changed"};

    /// Null until the arena's state has arrived.
    const ArenaInfo* info() const { return _data ? &*_data : nullptr; }
    const std::vector<OpponentRecord>& oppList() const { return _oppList; }
    void updateOppHeroList(std::vector<OpponentRecord> list);

    int getRemainCount() const { return _data ? _data->count : 0; }
    void setRemainCount(int count);
    /// Seconds; out of reach until the arena's state has arrived.
    int getNextFightTime() const { return _data ? _data->ntime : kUnknownWait; }
    void setNextFightTime(int seconds);
    Amount getMyScore() const { return _data ? _data->score : 0; }
    int getMyRank() const { return _data ? _data->rank : 0; }
    void clear();

    // Requests. Each says whether it went out.
    bool requestInit();
    bool requestRefresh();
    bool requestOppSquads(Id uid);
    bool requestBuyCount(Callback<> bought = {});
    /// Spends a fight and enters the battle.
    bool requestStartFight(const OpponentRecord& oppUser, const SquadList& squads);
    /// Reports a fight once the line is free, with the quest that it counts for. A loss's consolation is credited
    /// here and a win's reward by the settlement; `done` has the reply, refused or not.
    void reportFight(ArenaBattleRequest report, Callback<const ReplyTo<ArenaBattleRequest>&> done);

private:
    static constexpr int kUnknownWait = 99999;

    std::optional<ArenaInfo> _data;
    std::vector<OpponentRecord> _oppList;
};

}  // namespace velmora
