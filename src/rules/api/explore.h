#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

/// The kinds of undead on the explore field. They share their numbers with currencies, but are never items.
inline constexpr Id DREVOK_TYPE_1 = 200003;  // The boss.
inline constexpr Id DREVOK_TYPE_2 = 200002;  // The kid.
inline constexpr Id DREVOK_TYPE_3 = 200001;  // The common one.

inline constexpr int kBossHitPoints = 10;
inline constexpr int kKidHitPoints = 3;
inline constexpr int kCommonHitPoints = 1;
/// Full life by kind; 0 for another kind.
constexpr int drevokMaxHp(Id kind) {
    switch (kind) {
        case DREVOK_TYPE_1: return kBossHitPoints;
        case DREVOK_TYPE_2: return kKidHitPoints;
        case DREVOK_TYPE_3: return kCommonHitPoints;
        default: return 0;
    }
}

inline constexpr Amount DIAMMOND_PER_BULLET = 100;
inline constexpr Amount BULLET_PER_DOZEN = 5;
inline constexpr Amount DIAMMOND_PER_DOZEN = DIAMMOND_PER_BULLET * BULLET_PER_DOZEN;
inline constexpr Amount kMostBulletsBought = 100;
inline constexpr Amount EL_DIAMMOND_PER_BOMB = 2400;
/// What a boss has, from its arrival, before the countdown stops at 0. The boss stays after that.
inline constexpr std::int64_t kBossSeconds = 60 * 60;
/// The damage of a critical shot.
inline constexpr int kCriticalDamage = 2;

/// One undead on the field.
struct DrevokEntry {
    Id id = 0;
    Id drevok = 0;  // Its kind.
    int hp = 0;
    EpochSeconds time = 0;  // Its arrival.
    VELMORA_FIELDS(id, drevok, hp, time)
};

struct ExploreInfo {
    std::vector<DrevokEntry> drevok{};
    /// What the boss on the field has left, or the whole of it when none is there.
    std::optional<std::int64_t> countdown{};
    /// The damage of the next shot.
    std::optional<int> shoot{};
    VELMORA_FIELDS(drevok, countdown, shoot)
};

struct ExploreInfoRequest {
    static constexpr std::string_view kPath = "search/info";
    using Reply = ExploreInfo;

    VELMORA_FIELDS()
};

struct ShootReply {
    std::optional<int> shoot{};
    /// On a kill: the one that takes the dead one's place.
    std::vector<DrevokEntry> drevok{};
    /// On a kill: what it dropped.
    RewardList prop{};
    std::optional<std::int64_t> countdown{};
    VELMORA_FIELDS(shoot, drevok, prop, countdown)
};

struct ShootRequest {
    static constexpr std::string_view kPath = "search/shoot";
    using Reply = ShootReply;

    Id id = 0;  // The undead aimed at; 0 for none.
    VELMORA_FIELDS(id)
};

struct BombDisplayEntry {
    Id prop_id = 0;
    Amount amount = 0;
    VELMORA_FIELDS(prop_id, amount)
};

/// A hero that a bomb brought, with his rank.
struct BombHero : HeroRecord {
    int medal = 0;
    VELMORA_FIELDS(medal)

    void readJson(const Json& json);
    Json writeJson() const;
};

struct BombReply {
    /// The new field.
    std::vector<DrevokEntry> drevok{};
    RewardList prop{};
    /// The rewards in the order in which they are shown.
    std::vector<BombDisplayEntry> display{};
    std::vector<BombHero> hero{};
    std::optional<std::int64_t> countdown{};
    VELMORA_FIELDS(drevok, prop, display, hero, countdown)
};

struct BombRequest {
    static constexpr std::string_view kPath = "search/bomb";
    using Reply = BombReply;

    VELMORA_FIELDS()
};

struct BuyBulletReply {
    Amount bullet = 0;  // The new total.
    Amount cash = 0;    // Taken.
    VELMORA_FIELDS(bullet, cash)
};

struct BuyBulletRequest {
    static constexpr std::string_view kPath = "search/buybullet";
    using Reply = BuyBulletReply;

    Amount num = 0;
    VELMORA_FIELDS(num)
};

}  // namespace velmora
