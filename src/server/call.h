#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/crypto.h"
#include "base/log.h"
#include "base/random.h"
#include "rules/api/gifts.h"
#include "rules/api/payment.h"
#include "rules/broadcast_frame.h"
#include "rules/constants.h"
#include "rules/game_data.h"
#include "rules/lists.h"
#include "server/guards.h"
#include "server/player.h"
#include "server/refusal.h"
#include "server/save/store.h"

namespace velmora::server {

/// Where a new account starts.
enum class Start { guide, pastGuide, veteran };

/// What every new account is given, beyond what the guide needs.
struct WelcomeTerms {
    /// Single diamond draws at half the price, shown as the recruit-discount activity until they are used.
    Amount half_price_draws = 0;
    Amount bullets = 0;
    VELMORA_FIELDS(half_price_draws, bullets)
};

/// The chances of the explore game.
struct ExploreTerms {
    int field_size = 0;
    double boss_chance = 0;
    double kid_chance = 0;
    double critical_chance = 0;
    double hero_chance = 0;
    int bomb_rolls = 0;
    std::vector<LootEntry> boss_drops;
    std::vector<LootEntry> kid_drops;
    std::vector<LootEntry> common_drops;
    std::vector<LootEntry> bomb_rewards;
    VELMORA_FIELDS(field_size, boss_chance, kid_chance, critical_chance, hero_chance, bomb_rolls, boss_drops, kid_drops,
                   common_drops, bomb_rewards)
};

/// The rewards of every week's sign-in.
struct SignInTerms {
    /// Monday first.
    std::vector<SignInReward> days;
    SignInReward extra;
    VELMORA_FIELDS(days, extra)
};

/// One row of the activity calendar: when its type is listed. Every window starts at 00:00 UTC and ends at the
/// last second of its last day.
struct CalendarRow {
    int type = 0;      // ActivityType.
    std::string name;  // The text key of its title.
    /// "account": days counted from the account's creation day, which is day 1. "cycle": days of a cycle of `cycle`
    /// days, the first of which began on Monday 1970-01-05.
    std::string from = "account";
    int cycle = 14;
    int first = 1;
    /// 0 for a window that stays open.
    int days = 0;
    VELMORA_FIELDS(type, name, from, cycle, first, days)
};

/// The turntable's ring: one step of the cost ladder for each of its eight slots, and what each step may hold.
struct TurntableTerms {
    /// Lowest first, each distinct; the lowest is 0.
    std::vector<Amount> money;
    std::vector<std::vector<LootEntry>> pool;
    VELMORA_FIELDS(money, pool)
};

/// What the server was started with.
struct Policy {
    std::string signatureKey;
    std::string editionToken;
    std::string pveSecret;
    Start start = Start::guide;
    std::uint64_t seed = 0;
    /// How long the answer to a wrong password waits.
    std::chrono::milliseconds failureHoldBack{0};
    /// What a password's hash costs (`scryptHex`).
    std::uint64_t passwordCost = kPasswordCost;
    /// The codes are in upper case.
    std::map<std::string, std::vector<PropCount>> giftCodes;
    WelcomeTerms welcome;
    ExploreTerms explore;
    /// What the store sells for money, in the order in which it lists them.
    std::vector<CashPack> packs;
    /// Signs what the payment services report.
    std::string sdkPayKey;
    SignInTerms signIn;
    std::vector<SupplyRecipe> recipes;
    /// The timed activities.
    std::vector<CalendarRow> calendar;
    TurntableTerms turntable;
};

/// A password's scrypt hash under a salt.
struct PasswordHash {
    std::string password;
    std::string salt;
    std::string hash;
};

/// Thrown when a request needs a hash that it has not got yet. Hashing takes long, so the service works it out with
/// no transaction open and then runs the request again.
struct HashNeeded {
    std::string password;
    std::string salt;
    /// For a player coming back to their account from an address that has not failed: it need not wait behind
    /// the hashes of new accounts.
    bool signIn = false;
};

/// All that one transaction may look at, but for a player.
struct World {
    const GameData& tables;
    const Policy& policy;
    Store& store;
    const Log& log;
    EpochSeconds now = 0;
    /// How far the time zone of this machine is ahead of UTC.
    int utcOffset = 0;
    bool fromLoopback = true;
    /// Sent once the transaction has been committed.
    std::vector<BroadcastFrame>& broadcasts;
    Guards& guards;
    /// Where the request came from; empty for the server's own.
    std::string_view address;
    /// Worked out for this request before it ran.
    const std::optional<PasswordHash>* hashed = nullptr;
    /// Set when the answer should wait a moment before it goes, to slow down a client that keeps failing.
    bool* holdBack = nullptr;
};

/// The hash of the password under the salt, or, without one, under a new salt. May throw HashNeeded.
PasswordHash passwordHash(const World& world, std::string_view password, std::optional<std::string_view> salt,
                          bool signIn = false);

/// One request of one player. A handler changes `player` freely: it is saved after a reply and dropped on a Refusal.
class Call : public World {
public:
    Call(const World& world, Player& caller) : World(world), player(caller) {}

    Random& random();
    /// Tells everyone, under the player's name.
    void announce(BroadcastFrame frame);
    void requireLevel(int level) const { require(player.level >= level, ErrorCode::levelTooLow); }
    /// The limits that the player's VIP level allows; without a level, those that the welfare week lends.
    const VipRow& vipRow() const;
    /// The prices of the purchase that follows so many of its kind today.
    const ConsumeConfig& nextPrices(int boughtToday) const;

    Player& player;

private:
    std::optional<Random> _random;
};

}  // namespace velmora::server
