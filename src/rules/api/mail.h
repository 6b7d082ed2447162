#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/records.h"

// Mail: system mail with attachments, and mail between players.
namespace velmora {

inline constexpr Id EMAIL_TYPE_SYSTEM = 0;
inline constexpr int EMAIL_STATUS_UNREAD = 0;
inline constexpr int EMAIL_STATUS_READED = 1;
inline constexpr int EMAIL_STATUS_PROP_RECEIVED = 2;

/// One mail. A system mail's `msg` is a subject key, "|" and the body, or the body alone; a player's is plain text.
struct MailRecord {
    Id id = 0;
    /// The sender; EMAIL_TYPE_SYSTEM for the game.
    Id fuid = EMAIL_TYPE_SYSTEM;
    std::string name;
    std::string msg;
    EpochSeconds ct = 0;
    int status = EMAIL_STATUS_UNREAD;
    std::vector<PropAmount> props;
    VELMORA_FIELDS(id, fuid, name, msg, ct, status, props)

    bool isSystem() const { return fuid == EMAIL_TYPE_SYSTEM; }
};

struct EmailInfoRequest {
    static constexpr std::string_view kPath = "email/info";
    using Reply = std::vector<MailRecord>;
    VELMORA_FIELDS()
};

/// Marks mails read. Ids of mails that are gone are passed over.
struct EmailStatusRequest {
    static constexpr std::string_view kPath = "email/status";
    using Reply = EmptyReply;
    static constexpr std::size_t kMostIds = 500;
    std::vector<Id> ids;
    VELMORA_FIELDS(ids)
};

struct EmailDeleteRequest {
    static constexpr std::string_view kPath = "email/del";
    using Reply = EmptyReply;
    Id id = 0;
    VELMORA_FIELDS(id)
};

/// Takes a system mail's attachments, which removes the mail.
struct EmailGiftRequest {
    static constexpr std::string_view kPath = "email/gift";
    using Reply = RewardList;
    Id id = 0;
    VELMORA_FIELDS(id)
};

/// Writes to another player, as the signed-in player.
struct EmailSendRequest {
    static constexpr std::string_view kPath = "email/send";
    using Reply = EmptyReply;
    static constexpr int kMostLetters = 200;
    Id id = 0;
    std::string msg;
    VELMORA_FIELDS(id, msg)
};

}  // namespace velmora
