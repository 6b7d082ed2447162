/*
 * Keeps a player's friend links, the mail box and the home screen dots that report on both. A
 * friendship is two rows, one in each list, while a request is a single row in the list of the
 * player who was asked, with the asker as fuid. catchUpFriends runs the daily round over these
 * rows and then works out the friends dot afresh. Mail passes through deliverMail, which lights
 * the receiver's dot. Each dot change ends in setDot, which marks the player for the next sync.
 */
#include "server/game/friends.h"

#include "base/clock.h"
#include "rules/api/friends.h"
#include "rules/lists.h"
#include "server/game/calendar.h"
#include "server/game/players.h"
#include "server/game/sync.h"

namespace velmora::server {
namespace {

constexpr std::size_t kMostMails = 500;
/// How likely a made-up friend is to send a gift on a day, and to take up a request.
constexpr double kMadeUpGiftChance = 0.5;
constexpr double kMadeUpAcceptChance = 0.7;
constexpr int kMadeUpFriends = 3;
constexpr int kMadeUpRequests = 2;

}  // namespace

void befriend(Call& call, Id a, Id b, EpochSeconds since) {
    // Each replaces a request of the other, should there be one.
    call.store.saveLink({.uid = a, .fuid = b, .status = FRIEND_FLAG_BEEND_FRIEND, .atime = since});
    call.store.saveLink({.uid = b, .fuid = a, .status = FRIEND_FLAG_BEEND_FRIEND, .atime = since});
}

namespace {

void sendMadeUpGifts(Call& call) {
    for (FriendLink link : call.store.linksOf(call.player.uid)) {
        // A gift still waiting is left as it is, so untaken gifts do not pile up: a friend has at
        // most one on the link.
        if (link.status != FRIEND_FLAG_BEEND_FRIEND || link.gift || !call.store.isMadeUp(link.fuid)) continue;
        if (!call.random().chance(kMadeUpGiftChance)) continue;
        link.gift = true;
        call.store.saveLink(link);
    }
}

/// The made-up players answer the requests of the day before.
void answerRequests(Call& call) {
    const Id uid = call.player.uid;
    for (const Id asked : call.store.askedBy(uid)) {
        if (!call.store.isMadeUp(asked)) continue;
        // Counted anew for each request, since a befriend earlier in this loop may have taken the
        // last place. Without room on both sides the request is dropped, just like one that is
        // turned down.
        const bool room =
            call.store.friendCount(uid) < FRIEND_COUNT_MAX && call.store.friendCount(asked) < FRIEND_COUNT_MAX;
        if (room && call.random().chance(kMadeUpAcceptChance)) {
            befriend(call, uid, asked, call.now);
        } else {
            // The request stands in the list of the one asked, hence asked comes first.
            call.store.removeLink(asked, uid);
        }
    }
}

void welcome(Call& call) {
    call.player.friends.welcomed = true;
    sendSystemMail(call, call.player.uid, "MAIL_WELCOME_TITLE",
                   "Welcome to the city, survivor. The others have put a little aside for you: spend it well, and "
                   "look after your friends.",
                   {{GOLD_PROP_ID, 5000}, {CASH_PROP_ID, 50}, {kRecruitCardId, 1}});
}

}  // namespace

void setDot(Player& player, int action, bool lit) {
    const Json value = Json::ofInteger(lit ? 1 : 0);
    if (NotificationEntry* dot = findBy(player.notification.list, &NotificationEntry::action, action)) {
        // An unchanged dot returns before markUnsynced, so it causes no needless sync.
        if (dot->value == value) return;
        dot->value = value;
    } else {
        if (!lit) return;  // No entry is an unlit dot.
        player.notification.list.push_back({action, value});
    }
    markUnsynced(player, action);
}

void refreshFriendDot(Call& call) {
    const auto links = call.store.linksOf(call.player.uid);
    const bool waiting = std::ranges::any_of(
        links, [](const FriendLink& link) { return link.status == FRIEND_FLAG_AUDIT_FRIEND || link.gift; });
    setDot(call.player, NotificationAction::FRIEND, waiting);
}

void refreshMailDot(Call& call) {
    setDot(call.player, NotificationAction::EMAIL, call.store.hasUnreadMail(call.player.uid));
}

void catchUpFriends(Call& call) {
    FriendState& state = call.player.friends;
    if (!state.welcomed) welcome(call);
    const std::int64_t today = serverDay(call.now);
    // However many days the player was away, one round of gifts and answers is run, not one for
    // each day missed.
    if (state.day == today) return;
    const bool firstDay = state.day == 0;
    state.day = today;
    state.sentTo.clear();
    state.received = 0;
    // Day 0 means that no round has run yet, so the first day only sets the counters up.
    if (firstDay) return;
    // Gifts go before answers, so a friendship made in this round brings no gift until a later
    // day. The dot comes last because it reads the links that both steps change.
    sendMadeUpGifts(call);
    answerRequests(call);
    refreshFriendDot(call);
}

void meetMadeUpPlayers(Call& call) {
    Player& player = call.player;
    if (player.friends.met) return;
    player.friends.met = true;
    std::vector<Standing> near =
        call.store.around(Board::level, player.level, kMadeUpFriends + kMadeUpRequests, player.uid);
    // Real players among the neighbours are dropped, so fewer than five may be left. With four,
    // the first three become friends and one asks.
    std::erase_if(near, [&](const Standing& other) { return !call.store.isMadeUp(other.uid); });
    // One with a gift waiting, one of two days and one of two hours; then two who ask.
    const std::array<EpochSeconds, kMadeUpFriends> ages = {5 * kSecondsPerDay, 2 * kSecondsPerDay, 2 * kSecondsPerHour};
    for (int i = 0; i < std::ssize(near); ++i) {
        const Id other = near[i].uid;
        // A player already linked either way is passed over but still uses up the index. If the
        // first one is skipped, nobody starts with a gift.
        if (call.store.findLink(player.uid, other) || call.store.findLink(other, player.uid)) continue;
        if (i < kMadeUpFriends) {
            befriend(call, player.uid, other, call.now - ages.at(i));
            // Saves the player's own row again with the gift set; the row in the other's list
            // stays without one.
            if (i == 0) call.store.saveLink({player.uid, other, FRIEND_FLAG_BEEND_FRIEND, call.now - ages.at(i), true});
        } else if (i < kMadeUpFriends + kMadeUpRequests) {
            call.store.saveLink({player.uid, other, FRIEND_FLAG_AUDIT_FRIEND, call.now - kSecondsPerHour, false});
        }
    }
    refreshFriendDot(call);
}

void deliverMail(Call& call, Id to, MailRecord mail) {
    // Only a player mail makes room. If the box holds none, nothing is removed and the new mail
    // still goes in, past the 500.
    if (static_cast<std::size_t>(call.store.mailCount(to)) >= kMostMails) {
        if (const auto oldest = call.store.oldestPlayerMail(to)) call.store.removeMail(to, *oldest);
    }
    // Status and time are set here, whatever the caller filled in.
    mail.status = EMAIL_STATUS_UNREAD;
    mail.ct = call.now;
    call.store.addMail(to, mail);
    if (to == call.player.uid) return setDot(call.player, NotificationAction::EMAIL, true);
    withOther(call, to, [](Call& other) { setDot(other.player, NotificationAction::EMAIL, true); });
}

void sendSystemMail(Call& call, Id to, std::string_view subjectKey, std::string_view body,
                    std::vector<PropAmount> attachments) {
    // The sender field holds the system type instead of a player id, and msg joins key and text
    // with a bar, as in "MAIL_WELCOME_TITLE|Welcome to the city...".
    deliverMail(call, to,
                {.fuid = EMAIL_TYPE_SYSTEM,
                 .msg = std::string(subjectKey) + "|" + std::string(body),
                 .props = std::move(attachments)});
}

void withOther(Call& call, Id uid, const std::function<void(Call&)>& work) { withPlayer(call, uid, work); }

}  // namespace velmora::server
