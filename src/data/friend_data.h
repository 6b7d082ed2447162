#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/callback.h"
#include "rules/api/friends.h"

namespace velmora {

/// The lists that all friend screens share. The friend screen fills them from "friend/info"; afterwards each screen
/// changes them itself after its own requests, so that moving between the screens needs no new fetch.
/// Each request says whether it went out, books its reply here whether or not its screen is still open, then calls
/// back.
struct FriendData {
    /// The friends, in display order.
    std::vector<FriendEntry> FRIEND_TABLE;
    /// The requests that wait for the player's answer, in the server's order.
    std::vector<FriendEntry> FRIEND_TABLE_AUTID;
    /// The recommended players of the latest fetch.
    std::vector<FriendEntry> FRIEND_TABLE_SURVIVAL;
    /// The friends sent energy today.
    std::vector<Id> FRIEND_SEND_GIFT_TBL;
    std::optional<int> FRIEND_GET_GIFT_COUNT;
    int MEMBERS_COUNT = 0;

    void setFriendInfoFML(const FriendInfoRequest::Reply& reply);
    /// Friends with a waiting gift first, each group by level, highest first.
    void sortFriendFML();
    FriendEntry* findFriend(Id uid);

    static bool requestInfo(Callback<> callback = {});
    static bool requestSearch(Id id, Callback<const FriendSearchRequest::Reply&> callback);
    static bool requestFriendship(Id id, Callback<> callback = {});
    static bool requestRecommend(Callback<> callback = {});
    /// Names the open quest of gifts, when there is one, which then counts the gift.
    static bool requestSendEnergy(Id uid, Callback<> callback = {});
    static bool requestReceiveEnergy(Id uid, Callback<> callback = {});
    static bool requestDelete(Id uid, Callback<> callback = {});
    static bool requestAccept(Id uid, Callback<> callback = {});
    static bool requestRejectAll(Callback<> callback = {});
};

/// Whether a friend's gift waits: anything but 0, a missing value included.
bool hasGift(const FriendEntry& entry);
/// The time from `startTime` to `endTime`, as the friend lists show it.
std::string getLoginIntervalFML(EpochSeconds startTime, EpochSeconds endTime);
/// Resets the help that friends lent to a fight. Friends lend no help here, so it has nothing to reset.
void cleanHelpFlagFML();

}  // namespace velmora
