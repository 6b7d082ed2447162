#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/types.h"

namespace velmora::server {

/// What each address or account has got wrong lately. Past a few failures each try must wait twice as long as the one
/// before, so that guessing a password takes years while a player who mistypes it loses seconds.
class Failures {
public:
    static constexpr int kFree = 5;
    static constexpr EpochSeconds kLongestWait = 15 * 60;
    /// A quiet hour forgets them.
    static constexpr EpochSeconds kMemory = 60 * 60;

    /// 0 when a try may go ahead now.
    EpochSeconds waitFor(const std::string& key, EpochSeconds now) const;
    /// How long the key's next try waits after its last failure; 0 while it has failures to spare.
    EpochSeconds waitLength(const std::string& key, EpochSeconds now) const;
    /// When the key last failed, within the memory.
    std::optional<EpochSeconds> lastFailure(const std::string& key, EpochSeconds now) const;
    void add(const std::string& key, EpochSeconds now);
    void forget(const std::string& key);

private:
    struct Record {
        int count = 0;
        EpochSeconds last = 0;
    };

    static EpochSeconds lengthOf(const Record& record, EpochSeconds now);
    void dropForgotten(EpochSeconds now);

    mutable std::mutex _mutex;
    std::unordered_map<std::string, Record> _records;
};

/// Where each account was let in lately, so that its owner is told from those who guess at it.
class Places {
public:
    static constexpr EpochSeconds kMemory = 30 * 24 * 60 * 60;

    void add(const std::string& key, EpochSeconds now);
    bool contains(const std::string& key, EpochSeconds now) const;

private:
    mutable std::mutex _mutex;
    std::unordered_map<std::string, EpochSeconds> _seen;
};

/// So many of a thing for each key in each hour of the clock.
class HourlyQuota {
public:
    explicit HourlyQuota(int perHour) : _perHour(perHour) {}

    /// Counts one, unless the key has used up this hour's.
    bool take(const std::string& key, EpochSeconds now);
    /// Whether a take would count now.
    bool hasRoom(const std::string& key, EpochSeconds now);

private:
    /// Under the lock; a new hour starts them all again.
    int& countOf(const std::string& key, EpochSeconds now);

    int _perHour;
    std::mutex _mutex;
    EpochSeconds _hour = 0;
    std::unordered_map<std::string, int> _counts;
};

/// Kept in memory across requests; any thread may use them.
struct Guards {
    static constexpr int kNewPlayersPerAddressHour = 30;
    static constexpr int kNewAccountsPerAddressHour = 10;
    /// Of the eight workers that answer requests, so that a crowd of passwords never keeps the others waiting.
    static constexpr int kMostHashesAtOnce = 2;
    /// Beside those: a player who comes back to their account from an address that has not failed does not wait
    /// behind a crowd of new accounts.
    static constexpr int kMostSignInHashesAtOnce = 2;

    Failures passwordFailures;
    /// An account and an address that it was let in from.
    Places signedInFrom;
    /// Players made for devices that have not been seen before.
    HourlyQuota newPlayers{kNewPlayersPerAddressHour};
    /// Accounts that "drevok/register" made.
    HourlyQuota newAccounts{kNewAccountsPerAddressHour};
};

}  // namespace velmora::server
