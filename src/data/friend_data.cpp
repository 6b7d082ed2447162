/*
 * Keeps the shared friend lists in step with the server without fetching them again. A full reply
 * rebuilds the friends and the open requests; the later requests each patch just the entries that
 * they concern once their reply arrives. The reply lambdas reach the lists through
 * `use<FriendData>()`, so they hold no pointer to a screen.
 */
#include "data/friend_data.h"

#include <algorithm>

#include "base/clock.h"
#include "core/logger.h"
#include "data/game_clock.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "host/native/localization.h"
#include "rules/lists.h"

namespace velmora {
namespace {

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

}  // namespace

// A missing value reads as 1, so code that wants no gift shown must store 0 rather than leave the
// field empty.
bool hasGift(const FriendEntry& entry) { return entry.gift.value_or(1) != 0; }

void FriendData::setFriendInfoFML(const FriendInfoRequest::Reply& reply) {
    // Both lists are rebuilt from nothing, because the one reply carries friends and requests
    // mixed and a second fetch would otherwise double them.
    FRIEND_TABLE.clear();
    FRIEND_TABLE_AUTID.clear();
    for (const FriendEntry& entry : reply.list) {
        if (entry.status == FRIEND_FLAG_BEEND_FRIEND) {
            FRIEND_TABLE.push_back(entry);
        } else if (entry.status == FRIEND_FLAG_AUDIT_FRIEND) {
            FRIEND_TABLE_AUTID.push_back(entry);
        } else {
            // An entry with any other status is logged and lands in neither list.
            lerror("friend/info: player ", entry.uid, " has the unknown status ", entry.status);
        }
    }
    FRIEND_SEND_GIFT_TBL = reply.send_gift_id;
    FRIEND_GET_GIFT_COUNT = reply.get_gift_count;
    // Counts friends alone; the requests that still wait for an answer are not members.
    MEMBERS_COUNT = static_cast<int>(FRIEND_TABLE.size());
    sortFriendFML();
}

void FriendData::sortFriendFML() {
    // The sort is stable, so friends equal in both gift and level keep their earlier order and
    // don't jump about when the list is sorted again.
    std::ranges::stable_sort(FRIEND_TABLE, [](const FriendEntry& a, const FriendEntry& b) {
        if (hasGift(a) != hasGift(b)) return hasGift(a);
        return a.level > b.level;
    });
}

// The result points into `FRIEND_TABLE`. Adding, erasing or sorting there can leave it dangling or
// on another friend, so look it up again after such a change.
FriendEntry* FriendData::findFriend(Id uid) { return findBy(FRIEND_TABLE, &FriendEntry::uid, uid); }

std::string getLoginIntervalFML(EpochSeconds startTime, EpochSeconds endTime) {
    // These limits are in minutes, not seconds.
    constexpr std::int64_t kHour = 60;
    constexpr std::int64_t kDay = 60 * 24;
    constexpr std::int64_t kMonth = kDay * 30;
    const std::int64_t seconds = endTime - startTime;
    // Rounds up to whole minutes: 61 seconds give (61 + 59) / 60 = 2. An end at or before the
    // start gives 0, which reads as just now.
    const std::int64_t minutes = seconds <= 0 ? 0 : (seconds + kSecondsPerMinute - 1) / kSecondsPerMinute;
    if (minutes <= 1) return text("FML_JUST");
    // Each limit belongs to the smaller unit: 60 minutes show as 60 minutes, and 61 as 61 / 60 = 1
    // hour. Likewise 1440 minutes show as 24 hours, and 1441 as 1 day.
    if (minutes <= kHour) return std::to_string(minutes) + text("FML_MINUTES");
    if (minutes <= kDay) return std::to_string(minutes / kHour) + text("FML_HOURS");
    if (minutes <= kMonth) return std::to_string(minutes / kDay) + text("FML_DAYS");
    return text("FML_30DAYS");
}

void cleanHelpFlagFML() {}

bool FriendData::requestInfo(Callback<> callback) {
    return sendAndApply(FriendInfoRequest{}, [callback](const FriendInfoRequest::Reply& reply) {
        use<FriendData>().setFriendInfoFML(reply);
        callback();
    });
}

bool FriendData::requestSearch(Id id, Callback<const FriendSearchRequest::Reply&> callback) {
    return sendAndApply(FriendSearchRequest{id},
                        [callback](const FriendSearchRequest::Reply& reply) { callback(reply); });
}

bool FriendData::requestFriendship(Id id, Callback<> callback) {
    return sendAndApply(FriendRequestRequest{id}, [callback](const EmptyReply&) { callback(); });
}

bool FriendData::requestRecommend(Callback<> callback) {
    // Emptied before the request goes out, so the old recommendations are gone while the reply is
    // awaited, and stay gone if none comes.
    use<FriendData>().FRIEND_TABLE_SURVIVAL.clear();
    return sendAndApply(FriendRecommendRequest{}, [callback](const std::vector<FriendEntry>& players) {
        auto& list = use<FriendData>().FRIEND_TABLE_SURVIVAL;
        list.insert(list.end(), players.begin(), players.end());
        callback();
    });
}

bool FriendData::requestSendEnergy(Id uid, Callback<> callback) {
    // The quest is looked up once, at sending, and the lambda keeps it. The reply therefore counts
    // a gift exactly when the request named a quest, even if the open quest has changed meanwhile.
    // An id of 0 stands for no open quest and is sent as an empty value.
    const Id open = GetTaskIdByType(TASK_TYPE_FRIEND_ENERG);
    const auto quest = open != 0 ? std::optional<Id>(open) : std::nullopt;
    return sendAndApply(FriendSendEnergyRequest{uid, quest}, [uid, quest, callback](const EmptyReply&) {
        if (quest) UpdateTask(TASK_TYPE_FRIEND_ENERG);
        use<FriendData>().FRIEND_SEND_GIFT_TBL.push_back(uid);
        callback();
    });
}

bool FriendData::requestReceiveEnergy(Id uid, Callback<> callback) {
    return sendAndApply(FriendEnergyRequest{uid}, [uid, callback](const FriendEnergyRequest::Reply&) {
        auto& data = use<FriendData>();
        // The amount comes from the game tables; the reply's contents are not read.
        use<GameClock>().EnergyChange(gameData().gameconf.ENERGY_ADD_PER_TIME_FRIEND);
        // A count that the server has not given starts at 0, so the first gift makes it 1.
        data.FRIEND_GET_GIFT_COUNT = data.FRIEND_GET_GIFT_COUNT.value_or(0) + 1;
        for (FriendEntry& entry : data.FRIEND_TABLE) {
            if (entry.uid == uid) entry.gift = 0;
        }
        // The friend has just lost the waiting gift and with it a place in the upper group, so the
        // order must be made anew.
        data.sortFriendFML();
        callback();
    });
}

bool FriendData::requestDelete(Id uid, Callback<> callback) {
    return sendAndApply(FriendDeleteRequest{uid}, [uid, callback](const EmptyReply&) {
        auto& data = use<FriendData>();
        std::erase_if(data.FRIEND_TABLE, [uid](const FriendEntry& entry) { return entry.uid == uid; });
        data.MEMBERS_COUNT = static_cast<int>(data.FRIEND_TABLE.size());
        callback();
    });
}

bool FriendData::requestAccept(Id uid, Callback<> callback) {
    return sendAndApply(FriendAcceptRequest{uid}, [uid, callback](const EmptyReply&) {
        auto& data = use<FriendData>();
        const auto asked = std::ranges::find(data.FRIEND_TABLE_AUTID, uid, &FriendEntry::uid);
        // If the request has left the list by the time the reply comes, the lists stay as they are
        // and the callback still runs.
        if (asked != data.FRIEND_TABLE_AUTID.end()) {
            // A friend from now on, so the day before a friendship may end counts from here.
            FriendEntry entry = *asked;
            entry.status = FRIEND_FLAG_BEEND_FRIEND;
            entry.atime = use<Clock>().now();
            // Must be an explicit 0, since `hasGift` takes a missing value for a waiting gift.
            entry.gift = 0;
            data.FRIEND_TABLE.push_back(entry);
            // Erased last, because `asked` points into this list; `entry` is a copy and outlives
            // it.
            data.FRIEND_TABLE_AUTID.erase(asked);
            data.MEMBERS_COUNT = static_cast<int>(data.FRIEND_TABLE.size());
        }
        callback();
    });
}

bool FriendData::requestRejectAll(Callback<> callback) {
    return sendAndApply(FriendRejectRequest{}, [callback](const EmptyReply&) {
        use<FriendData>().FRIEND_TABLE_AUTID.clear();
        callback();
    });
}

}  // namespace velmora
