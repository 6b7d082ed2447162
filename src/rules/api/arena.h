#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

struct OpponentRecord {
    Id uid = 0;
    std::string name{};
    int level = 0;
    Id captain = 0;
    Amount score = 0;
    int vip = 0;
    int rank = 0;
    double power = 0;
    VELMORA_FIELDS(uid, name, level, captain, score, vip, rank, power)

    std::string heroName{};  // Of the captain; the arena screen adds it for the battle.
};

struct ArenaInfo {
    int count = 0;  // Fights left today.
    int ntime = 0;  // Seconds until the next fight may start.
    Amount score = 0;
    int rank = 0;
    std::vector<OpponentRecord> list{};
    VELMORA_FIELDS(count, ntime, score, rank, list)
};

struct ArenaInfoRequest {
    static constexpr std::string_view kPath = "arena/info";
    using Reply = ArenaInfo;

    VELMORA_FIELDS()
};

struct ArenaRefreshRequest {
    static constexpr std::string_view kPath = "arena/refresh";
    using Reply = std::vector<OpponentRecord>;

    VELMORA_FIELDS()
};

struct ArenaTeamRequest {
    static constexpr std::string_view kPath = "arena/team";
    using Reply = std::vector<TeamPosition>;

    Id uid = 0;
    VELMORA_FIELDS(uid)
};

struct BuyArenaFightRequest {
    static constexpr std::string_view kPath = "arena/reset";
    struct Reply {
        int arena_buy_num = 0;  // Purchases today, with this one.
        Amount cash = 0;        // Spent.
        VELMORA_FIELDS(arena_buy_num, cash)
    };

    VELMORA_FIELDS()
};

/// Spends one of the day's fights.
struct ArenaReadyRequest {
    static constexpr std::string_view kPath = "arena/ready";
    using Reply = EmptyReply;

    VELMORA_FIELDS()
};

/// What a battle log row says of the other player and of the fight.
struct ArenaLogParams {
    /// The id of the stored fight as text; empty when it cannot be replayed.
    std::string log{};
    int level = 0;
    std::string name{};
    Amount score = 0;  // The points won or lost.
    VELMORA_FIELDS(log, level, name, score)
};

struct ArenaLogRecord {
    /// Whether the player attacked or defended, and who won.
    enum Type : int { attackWon = 10201, attackLost = 10202, defenceHeld = 10203, defenceLost = 10204 };

    int type = 0;
    EpochSeconds ct = 0;
    ArenaLogParams params{};
    VELMORA_FIELDS(type, ct, params)
};

/// The player's fights, newest first.
struct ArenaLogRequest {
    static constexpr std::string_view kPath = "arena/log";
    static constexpr int kMaxRecords = 50;
    using Reply = std::vector<ArenaLogRecord>;

    VELMORA_FIELDS()
};

struct ArenaReplayRequest {
    static constexpr std::string_view kPath = "arena/replay";
    struct Reply {
        std::string log{};  // The stored fight; empty when there is nothing to play.
        VELMORA_FIELDS(log)
    };

    Id id = 0;
    VELMORA_FIELDS(id)
};

}  // namespace velmora
