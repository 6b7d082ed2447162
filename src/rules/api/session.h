#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/records.h"

namespace velmora {

// Signing in, and the account.

struct ServerRegion {
    static constexpr int kNew = 0;
    static constexpr int kFull = 1;
    /// Neither: the line shows no state.
    static constexpr int kOpen = 2;

    std::string name;
    int status = kNew;
    VELMORA_FIELDS(name, status)
};

/// A device signs in with `device_id`, a bound account with `open_id`, and an edition's SDK with `openid`. The client
/// sends this form for a device, and one of those below for the others; the server reads each of them as this one.
struct LoginRequest {
    static constexpr std::string_view kPath = "drevok/login";
    struct Reply {
        std::string session_key;
        std::vector<ServerRegion> region;
        std::optional<std::string> open_id;
        VELMORA_FIELDS(session_key, region, open_id)
    };

    std::string token;
    std::string device_id;
    std::string platform;
    std::string stat;
    std::optional<std::string> open_id;
    std::optional<std::string> openid;
    std::optional<std::string> userip;
    std::optional<std::string> channel;
    VELMORA_FIELDS(token, device_id, platform, stat, open_id, openid, userip, channel)
};

// The other forms of the sign-in, each with its fields in the order in which it is sent.

struct AccountLoginRequest {
    static constexpr std::string_view kPath = LoginRequest::kPath;
    using Reply = LoginRequest::Reply;

    std::string token;
    std::string device_id;
    std::string open_id;
    std::string platform;
    std::string stat;
    VELMORA_FIELDS(token, device_id, open_id, platform, stat)
};

struct SdkLoginRequest {
    static constexpr std::string_view kPath = LoginRequest::kPath;
    using Reply = LoginRequest::Reply;

    std::string device_id;
    std::string openid;
    std::string token;
    std::string userip;
    std::string platform;
    std::string stat;
    VELMORA_FIELDS(device_id, openid, token, userip, platform, stat)
};

struct BridgeLoginRequest {
    static constexpr std::string_view kPath = LoginRequest::kPath;
    using Reply = LoginRequest::Reply;

    std::string device_id;
    std::string openid;
    std::string token;
    std::string userip;
    std::string channel;
    std::string platform;
    std::string stat;
    VELMORA_FIELDS(device_id, openid, token, userip, channel, platform, stat)
};

/// Makes an account for the player. The name and password of an existing account give a way into that one.
struct RegisterRequest {
    static constexpr std::string_view kPath = "drevok/register";
    static constexpr std::size_t kMaxCharacters = 18;
    struct Reply {
        static constexpr int kOk = 1;
        static constexpr int kTaken = 2;
        static constexpr int kMalformed = 3;
        /// A new account needs a password of 6 characters at least.
        static constexpr int kShortPassword = 4;
        /// After too many wrong passwords from one place or for one account.
        static constexpr int kTryLater = 5;
        /// After so many new accounts from one place in an hour.
        static constexpr int kTooManyAccounts = 6;
        /// While the server is checking as many passwords as it will at once.
        static constexpr int kBusy = 7;

        int status = 0;
        /// The account id, which later sign-ins send in place of the device id.
        std::string device_id;
        VELMORA_FIELDS(status, device_id)
    };

    std::string account;
    std::string pass;
    std::string device_id;
    VELMORA_FIELDS(account, pass, device_id)
};

struct BindingRequest {
    static constexpr std::string_view kPath = "drevok/binding";
    struct Reply {
        static constexpr const char* kBound = "1";
        static constexpr const char* kTaken = "2";

        std::string status;
        VELMORA_FIELDS(status)
    };

    std::string device_id;
    std::string open_id;
    std::string platform;
    VELMORA_FIELDS(device_id, open_id, platform)
};

// Starting the game.

struct StartGameRequest {
    static constexpr std::string_view kPath = "index/main";
    using Reply = EmptyReply;

    std::string stat;
    std::string validateStr;
    int platform = 0;
    VELMORA_FIELDS(stat, validateStr, platform)
};

/// The record comes without `position` and `prop`.
struct UserInfoRequest {
    static constexpr std::string_view kPath = "user/info";
    using Reply = PlayerRecord;

    VELMORA_FIELDS()
};

struct UserInfoMoreRequest {
    static constexpr std::string_view kPath = "user/infomore";
    struct Reply {
        decltype(PlayerRecord::position) position;
        decltype(PlayerRecord::prop) prop;
        VELMORA_FIELDS(position, prop)
    };

    VELMORA_FIELDS()
};

/// The fight values of the arena squad and of the campaign squad.
struct UserPowerRequest {
    static constexpr std::string_view kPath = "user/power";
    using Reply = EmptyReply;

    double pvp = 0;
    double pve = 0;
    VELMORA_FIELDS(pvp, pve)
};

// Sent beside the play.

struct NotificationRequest {
    static constexpr std::string_view kPath = "user/notification";
    using Reply = NotificationRecord;

    /// Set when the sync before this one went unanswered: whatever that carried is sent again.
    std::optional<int> again{};
    VELMORA_FIELDS(again)
};

/// `tag` is the bit of the introduction that was shown.
struct UserGuideRequest {
    static constexpr std::string_view kPath = "user/guide";
    using Reply = EmptyReply;

    int tag = 0;
    VELMORA_FIELDS(tag)
};

/// `tag` is the guide's step value.
struct UserDotRequest {
    static constexpr std::string_view kPath = "user/dot";
    using Reply = EmptyReply;

    int tag = 0;
    VELMORA_FIELDS(tag)
};

struct ScriptErrorRequest {
    static constexpr std::string_view kPath = "user/luaerr";
    using Reply = EmptyReply;

    std::string err;
    VELMORA_FIELDS(err)
};

// The settings screen.

/// Six switches, 1 for a notice that is wanted.
struct UserPushRequest {
    static constexpr std::string_view kPath = "user/push";
    using Reply = EmptyReply;

    std::vector<int> push;
    VELMORA_FIELDS(push)
};

/// Without `type` this is the free first naming.
struct SetNameRequest {
    static constexpr std::string_view kPath = "user/setname";
    static constexpr int kPaidRename = 1;
    static constexpr Amount kRenameDiamonds = 100;
    /// The most letters that a name may have; the name fields take no more.
    static constexpr int kMostLetters = 14;
    /// What was charged.
    struct Reply {
        Id prop_id = 0;
        Amount amount = 0;
        VELMORA_FIELDS(prop_id, amount)
    };

    std::string name;
    std::optional<int> type;
    VELMORA_FIELDS(name, type)
};

struct GiftCodeRequest {
    static constexpr std::string_view kPath = "cdkey/usecdkey";
    struct Reply {
        static constexpr int kOk = 1;
        static constexpr int kUnknown = 2;
        static constexpr int kUsed = 3;

        int status = 0;
        std::vector<RewardItem> items;
        VELMORA_FIELDS(status, items)
    };

    std::string cdkey;
    VELMORA_FIELDS(cdkey)
};

}  // namespace velmora
