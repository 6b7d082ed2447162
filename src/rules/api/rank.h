/*
 * Four requests without fields ask for the rankings by level, power, arena and PvE. All are
 * answered with the same RankBoard, so only the path tells which ranking is wanted.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

struct RankEntry {
    Id uid = 0;
    std::string name{};
    Id captain = 0;
    double value = 0;
    std::optional<int> rank{};  // Absent for a player who is not on the board.
    int vip = 0;
    VELMORA_FIELDS(uid, name, captain, value, rank, vip)
};

struct RankBoard {
    std::vector<RankEntry> list{};
    // A full entry of its own and not an index into `list`, so it can be sent even when the player
    // is not on the board.
    RankEntry rank{};  // The player's own line.
    VELMORA_FIELDS(list, rank)
};

struct LevelRankRequest {
    static constexpr std::string_view kPath = "rank/level";
    using Reply = RankBoard;

    VELMORA_FIELDS()
};

struct PowerRankRequest {
    static constexpr std::string_view kPath = "rank/power";
    using Reply = RankBoard;

    VELMORA_FIELDS()
};

struct ArenaRankRequest {
    static constexpr std::string_view kPath = "rank/arena";
    using Reply = RankBoard;

    VELMORA_FIELDS()
};

struct PveRankRequest {
    static constexpr std::string_view kPath = "rank/pve";
    using Reply = RankBoard;

    VELMORA_FIELDS()
};

}  // namespace velmora
