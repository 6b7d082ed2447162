#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

inline constexpr int kDungeonFloors = 10;

/// What a cell holds: an enemy, or a special box.
struct PlunderContent {
    Id eid = 0;
    Id captain = 0;
    int rank = 0;
    std::string name{};
    double power = 0;
    double hp_reduce = 0;  // In percent.
    int n = 0;             // Paid openings of a special box.
    VELMORA_FIELDS(eid, captain, rank, name, power, hp_reduce, n)
};

struct PlunderCell {
    static constexpr int kEmpty = 0;
    static constexpr int kStart = 1;
    static constexpr int kExit = 2;
    static constexpr int kEnemy = 3;
    static constexpr int kBox = 4;
    static constexpr int kSpecialBox = 5;
    static constexpr int kCoins = 6;

    static constexpr int kCovered = 0;
    static constexpr int kOpened = 1;
    static constexpr int kDone = 2;

    Id id = 0;  // Row * 10 + column.
    int t = 0;
    PlunderContent v{};
    int s = 0;
    VELMORA_FIELDS(id, t, v, s)
};

using PlunderMap = std::vector<PlunderCell>;

struct PlunderInfo {
    std::vector<PlunderMap> info{};  // By level, down to the deepest reached.
    int num = 0;                     // Resets available.
    int point = 0;
    int skip = 0;               // Fight skips left.
    std::vector<int> boxnum{};  // Special boxes on each level.
    int openbox_max = 5;
    int skip_limit = 1;  // The deepest level on which a fight may be skipped.
    VELMORA_FIELDS(info, num, point, skip, boxnum, openbox_max, skip_limit)
};

/// One consequence of acting on a cell.
struct PlunderEvent {
    static constexpr int kItems = 1;      // `v` is a RewardList.
    static constexpr int kDiamonds = 2;   // `v` is the Amount spent.
    static constexpr int kNextLevel = 3;  // `v` is a PlunderMap; on the last level, a RewardList.
    static constexpr int kFight = 4;      // `v` is a list of TeamPosition.

    int event = 0;
    Json v{};
    VELMORA_FIELDS(event, v)
};

/// A cell as it now stands, and what happened there.
struct PlunderResult : PlunderCell {
    int level = 0;
    std::vector<PlunderEvent> d{};
    VELMORA_FIELDS(id, t, v, s, level, d)
};

struct PlunderInfoRequest {
    static constexpr std::string_view kPath = "survival/info";
    using Reply = PlunderInfo;

    VELMORA_FIELDS()
};

struct PlunderResetRequest {
    static constexpr std::string_view kPath = "survival/reset";
    static constexpr Amount kDiamonds = 200;
    /// The VIP level from which a day has two resets.
    static constexpr int kSecondResetVip = 8;
    using Reply = PlunderInfo;

    VELMORA_FIELDS()
};

/// Uncovers a cell, or acts on an uncovered one.
struct PlunderOpenRequest {
    static constexpr std::string_view kPath = "survival/open";
    using Reply = PlunderResult;

    Id id = 0;
    int level = 0;
    VELMORA_FIELDS(id, level)
};

/// Reports a won fight, or with `skip` 1 spends a skip on it.
struct PlunderBattleRequest {
    static constexpr std::string_view kPath = "survival/battle";
    using Reply = PlunderResult;

    Id id = 0;
    int level = 0;
    int skip = 0;
    VELMORA_FIELDS(id, level, skip)
};

/// Gives up a special box for good.
struct PlunderGiveUpRequest {
    static constexpr std::string_view kPath = "survival/skip";
    using Reply = PlunderResult;

    Id id = 0;
    int level = 0;
    VELMORA_FIELDS(id, level)
};

}  // namespace velmora
