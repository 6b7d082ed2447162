#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/api/activities.h"
#include "rules/api/battle.h"
#include "rules/api/exchange_shop.h"
#include "rules/api/explore.h"
#include "rules/api/home.h"
#include "rules/records.h"

namespace velmora::server {

struct ArenaState {
    /// 0 until the first visit, which keeps the player off the board, as it does one beaten down to 0.
    Amount score = 0;
    /// Set by the first visit or defence: a score of 0 alone does not tell a newcomer from a beaten veteran.
    bool entered = false;
    int fightsUsedToday = 0;
    EpochSeconds nextFightAt = 0;
    /// A fight has been paid for and its result not yet reported.
    bool fighting = false;
    std::vector<Id> opponents;
    /// Today's goods of the arena shop and of the plunder shop, and the server day that they were drawn on.
    std::vector<ShopSlotRecord> arenaShop;
    std::vector<ShopSlotRecord> plunderShop;
    std::int64_t shopDay = 0;
    VELMORA_FIELDS(score, entered, fightsUsedToday, nextFightAt, fighting, opponents, arenaShop, plunderShop, shopDay)
};

/// The score battle. The scores themselves are in the store.
struct RaidState {
    EpochSeconds revivesAt = 0;
    /// The local day of the latest score, until its prize is paid; else 0.
    std::int64_t unpaidDay = 0;
    VELMORA_FIELDS(revivesAt, unpaidDay)
};

struct DungeonCell {
    int id = 0;
    int kind = 0;
    int state = 0;
    /// Of a special chest.
    int paidOpenings = 0;
    /// Of a guarded cell: the player whose squad stands there, and the percentage of health that it lacks.
    Id guard = 0;
    int weakening = 0;
    VELMORA_FIELDS(id, kind, state, paidOpenings, guard, weakening)
};
using DungeonFloor = std::vector<DungeonCell>;

struct DungeonState {
    /// The server day on which it was last entered.
    std::int64_t day = 0;
    /// Down to the deepest reached.
    std::vector<DungeonFloor> floors;
    int resetsUsed = 0;
    int skipsUsed = 0;
    VELMORA_FIELDS(day, floors, resetsUsed, skipsUsed)
};

/// The explore field, which the first "search/info" makes.
struct ExploreState {
    std::vector<DrevokEntry> field;
    Id lastDrevokId = 0;
    /// That of the next shot.
    int damage = 1;
    VELMORA_FIELDS(field, lastDrevokId, damage)
};

/// The energy gifts of one server day, and what the friend screens found once.
struct FriendState {
    std::int64_t day = 0;
    std::vector<Id> sentTo;
    int received = 0;
    /// Whether the made-up players have come to the player's first visit.
    bool met = false;
    bool welcomed = false;
    /// The player's latest request.
    EpochSeconds lastSeen = 0;
    VELMORA_FIELDS(day, sentTo, received, met, welcomed, lastSeen)
};

/// The latest quest claim, kept in case its reply was lost on the way.
struct PaidClaim {
    Id quest = 0;
    QuestAwardRequest::Reply reply;
    VELMORA_FIELDS(quest, reply)
};

/// The turntable's state in one window.
struct TurntableProgress {
    Amount score = 0;
    Amount pay = 0;
    /// The activity day whose free coins were taken.
    std::int64_t dailyOn = 0;
    /// By slot; empty until the first draw or reset changes the window's first ring.
    std::vector<TurntablePrize> prizes;
    int buyTimes = 1;
    int resets = 0;
    /// Oldest first.
    std::vector<TurntableLogEntry> log;
    bool rankPaid = false;
    VELMORA_FIELDS(score, pay, dailyOn, prizes, buyTimes, resets, log, rankPaid)
};

/// What a player has done in one window of one timed activity. A later window of the type starts clean.
struct ActivityProgress {
    int type = 0;
    EpochSeconds start = 0;
    /// By key: the thresholds of the tiers claimed, the days of the thirty-day login and of the daily recharge, the
    /// shelter's windows (from 1), the growth fund's levels, the turntable's tier numbers, day * 10 + gift of the
    /// seven-day login; the slot machine's diamonds once they are paid.
    std::vector<std::int64_t> claimed;
    /// The activity day of the latest claim.
    std::int64_t claimedOn = 0;
    /// The slot machine's digit of each of its days, 0 until it is pulled.
    std::vector<int> digits;
    /// The activity day of the latest payment in the window: the first recharge and the daily recharge.
    std::int64_t paidOn = 0;
    /// The day gifts of the daily recharge that payments have unlocked.
    int unlocked = 0;
    /// The growth fund.
    bool bought = false;
    std::optional<TurntableProgress> turntable;
    /// Heroes drawn with diamonds in the window: the timed recruiting's count, and the summon ranking's points.
    Amount drawn = 0;
    /// The figure of the player's line on the window's board, as the save's board last had it.
    Amount onBoard = 0;
    /// The summon ranking's reward, or the strengthen ranking's mail, once settled: paid, sent, or nothing earned.
    bool rankSettled = false;
    VELMORA_FIELDS(type, start, claimed, claimedOn, digits, paidOn, unlocked, bought, turntable, drawn, onBoard,
                   rankSettled)
};

/// All that is saved of one player: the record that the client sees, and what only the server knows.
/// A position's equipment and books are not kept in `position`: each owned item says where it is worn.
struct Player : PlayerRecord {
    /// Whether the free naming is used up.
    bool named = false;
    /// Seeds the next request that takes a chance, so that neither a restart nor a refusal rerolls it.
    std::int64_t luck = 0;
    Id lastOwnedId = 0;
    /// The server day that the daily counters are of.
    std::int64_t day = 0;
    /// The actions that the next notification sync carries.
    std::vector<int> unsynced;
    /// Those that the latest one carried, kept in case its reply was lost on the way.
    std::vector<int> lastSynced;
    /// Main-line quests for good, daily ones until the day ends.
    std::vector<Id> claimedQuests;
    PaidClaim lastClaim;
    std::vector<std::string> usedGiftCodes;
    /// The stage that "pve/init" opened, until its fight is reported; else 0.
    Id openFight = 0;
    /// By stage: what its next win will pay. The player has seen these, so leaving a fight must not reroll them.
    std::map<Id, std::vector<StageDrop>> promisedDrops;
    /// By stage; the `time` of each record of `limit_pve` follows it.
    std::map<Id, EpochSeconds> limitedStageEnds;
    /// Single diamond draws still to be had at half the price.
    Amount halfPriceDraws = 0;
    /// Today's wins of each daily copy, by its `scene_id`.
    std::map<Id, int> dailyWins;
    RaidState raid;
    ArenaState arena;
    DungeonState dungeon;
    ExploreState explore;
    /// Of every mall goods ever bought, by goods id. `limit.shopnew` shows today's counts beside these.
    std::map<Id, int> mallTotals;
    /// The activity day (days since the epoch in UTC) that `week` is of.
    std::int64_t signInDay = 0;
    /// The packs bought for money at least once, whose once-only bonus is spent.
    std::vector<Id> paidPacks;
    FriendState friends;
    /// The activity day on which the account was made, which windows counted from it start on. A save from before
    /// the timed activities takes the day of its first request after them.
    std::int64_t createdDay = 0;
    /// One for each type of timed activity, of its latest window that the player did something in.
    std::vector<ActivityProgress> activities;
    /// By activity day, of the latest weeks: the diamonds spent, and what was recharged in the store's price units.
    std::map<std::int64_t, Amount> spentByDay;
    std::map<std::int64_t, double> rechargedByDay;
    /// By activity day, of the latest weeks: the strengthen stones that left the player's items, however they went.
    std::map<std::int64_t, Amount> stonesByDay;
    VELMORA_FIELDS(named, luck, lastOwnedId, day, unsynced, lastSynced, claimedQuests, lastClaim, usedGiftCodes,
                   openFight, promisedDrops, limitedStageEnds, halfPriceDraws, dailyWins, raid, arena, dungeon, explore,
                   mallTotals, signInDay, paidPacks, friends, createdDay, activities, spentByDay, rechargedByDay,
                   stonesByDay)

    /// The activity day of the request being answered, which spending is counted on. Set before every handler; not
    /// saved.
    std::int64_t activityDay = 0;

    void readJson(const Json& json);
    Json writeJson() const;
    void writeJsonText(std::string& out) const;
};

}  // namespace velmora::server
