#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/records.h"

// Friends: the list, requests, recommendations and energy gifts.
namespace velmora {

inline constexpr int FRIEND_FLAG_AUDIT_FRIEND = 0;
inline constexpr int FRIEND_FLAG_BEEND_FRIEND = 1;
/// Shown, and held on both sides by the server.
inline constexpr int FRIEND_COUNT_MAX = 50;

/// Another player as the friend screens see them.
struct FriendEntry {
    Id uid = 0;
    std::string name;
    int level = 0;
    int hero_level = 0;
    Id captain = 0;
    int status = FRIEND_FLAG_BEEND_FRIEND;
    /// 0: no gift waits. Anything else, or nothing at all, means one does.
    std::optional<int> gift{};
    EpochSeconds login_time = 0;
    /// When the friendship began; of a pending request, when it was made.
    EpochSeconds atime = 0;
    VELMORA_FIELDS(uid, name, level, hero_level, captain, status, gift, login_time, atime)
};

struct FriendInfoRequest {
    static constexpr std::string_view kPath = "friend/info";
    struct Reply {
        std::vector<FriendEntry> list;
        /// The friends sent energy today.
        std::vector<Id> send_gift_id;
        /// The gifts received today.
        int get_gift_count = 0;
        VELMORA_FIELDS(list, send_gift_id, get_gift_count)
    };
    VELMORA_FIELDS()
};

struct FriendSearchRequest {
    static constexpr std::string_view kPath = "friend/search";
    struct Reply {
        std::string name;
        int level = 0;
        Id captain = 0;
        EpochSeconds login_time = 0;
        VELMORA_FIELDS(name, level, captain, login_time)
    };

    Id id = 0;
    VELMORA_FIELDS(id)
};

/// Asks that player to be a friend.
struct FriendRequestRequest {
    static constexpr std::string_view kPath = "friend/request";
    using Reply = EmptyReply;
    Id id = 0;
    VELMORA_FIELDS(id)
};

struct FriendRecommendRequest {
    static constexpr std::string_view kPath = "friend/recommend";
    using Reply = std::vector<FriendEntry>;
    static constexpr int kMost = 5;
    VELMORA_FIELDS()
};

/// Sends a friend the day's energy gift. `qid` names the player's quest of gifts, which the server finds itself.
struct FriendSendEnergyRequest {
    static constexpr std::string_view kPath = "friend/sendenergy";
    using Reply = EmptyReply;
    Id fuid = 0;
    std::optional<Id> qid{};
    VELMORA_FIELDS(fuid, qid)
};

/// Takes the gift that a friend has sent.
struct FriendEnergyRequest {
    static constexpr std::string_view kPath = "friend/energy";
    struct Reply {
        int energy = 0;
        VELMORA_FIELDS(energy)
    };
    Id fuid = 0;
    VELMORA_FIELDS(fuid)
};

struct FriendDeleteRequest {
    static constexpr std::string_view kPath = "friend/del";
    using Reply = EmptyReply;
    Id id = 0;
    VELMORA_FIELDS(id)
};

/// Accepts one request to the player.
struct FriendAcceptRequest {
    static constexpr std::string_view kPath = "friend/accept";
    using Reply = EmptyReply;
    Id id = 0;
    VELMORA_FIELDS(id)
};

/// Drops every request to the player.
struct FriendRejectRequest {
    static constexpr std::string_view kPath = "friend/reject";
    using Reply = EmptyReply;
    VELMORA_FIELDS()
};

}  // namespace velmora
