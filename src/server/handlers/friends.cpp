/*
 * Serves the friend list, requests and energy gifts on top of links in the store. A link belongs
 * to one player (uid) and points to another (fuid): a request is a single link owned by the player
 * asked, while a friendship has one on each side. A waiting gift is a mark on the receiver's own
 * link, so sendEnergy writes to the friend's side and receiveEnergy clears the player's. Handlers
 * that change links do so first and refresh friend dots afterwards.
 */
#include "rules/api/friends.h"

#include "base/clock.h"
#include "rules/lists.h"
#include "server/game/friends.h"
#include "server/game/quests.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

/// How long a friendship must have lasted before it can be ended.
constexpr EpochSeconds kFriendshipBeforeDeleting = kSecondsPerDay;
/// The players looked at around the player's level, of whom the first few that may be asked are recommended.
constexpr int kRecommendationsLookedAt = 40;

/// Made-up players never sign in; they look as if they had been about today.
EpochSeconds lastSeen(const Call& call, const PlayerCard& other) {
    constexpr EpochSeconds kMadeUpSpread = 20 * kSecondsPerHour;
    if (other.lastSeen > 0) return other.lastSeen;
    // The offset depends on the uid alone, so it does not jump between calls and differs between
    // players: uid 10 gives 79190 % 72000 = 7190 seconds ago.
    return call.now - (other.uid * 7919) % kMadeUpSpread;
}

// Leaves out status, gift and atime, which come from a link and are filled in by info.
FriendEntry entryOf(const Call& call, const PlayerCard& other) {
    return {.uid = other.uid,
            .name = other.name,
            .level = other.level,
            .hero_level = other.captainLevel,
            .captain = other.captain,
            .login_time = lastSeen(call, other)};
}

PlayerCard requirePlayer(const Call& call, Id uid) {
    std::optional<PlayerCard> other = call.store.findCard(uid);
    require(other.has_value(), ErrorCode::noSuchPlayer);
    return std::move(*other);
}

FriendLink requireFriend(const Call& call, Id uid) {
    const auto link = call.store.findLink(call.player.uid, uid);
    // A request still waiting has a link too, so the status must be checked as well.
    require(link && link->status == FRIEND_FLAG_BEEND_FRIEND, ErrorCode::noSuchFriend);
    return *link;
}

FriendInfoRequest::Reply info(Call& call, const FriendInfoRequest&) {
    meetMadeUpPlayers(call);
    FriendInfoRequest::Reply reply;
    for (const auto& [link, other] : call.store.cardsOf(call.player.uid)) {
        FriendEntry entry = entryOf(call, other);
        entry.status = link.status;
        entry.gift = link.gift ? 1 : 0;
        entry.atime = link.atime;
        reply.list.push_back(std::move(entry));
    }
    reply.send_gift_id = call.player.friends.sentTo;
    reply.get_gift_count = call.player.friends.received;
    return reply;
}

FriendSearchRequest::Reply search(Call& call, const FriendSearchRequest& request) {
    const FriendEntry entry = entryOf(call, requirePlayer(call, request.id));
    return {entry.name, entry.level, entry.captain, entry.login_time};
}

void requireRoom(const Call& call, Id uid) {
    require(call.store.friendCount(uid) < FRIEND_COUNT_MAX, ErrorCode::friendListFull);
}

EmptyReply ask(Call& call, const FriendRequestRequest& request) {
    const Id uid = call.player.uid;
    require(request.id != uid, ErrorCode::ownId);
    requirePlayer(call, request.id);
    const auto mine = call.store.findLink(uid, request.id);
    require(!mine || mine->status != FRIEND_FLAG_BEEND_FRIEND, ErrorCode::alreadyFriends);
    // A link on the player's side that is no friendship means that the other one has asked
    // already; one on the far side means that this player has. Both count as pending.
    require(!mine && !call.store.findLink(request.id, uid), ErrorCode::requestPending);
    requireRoom(call, uid);
    requireRoom(call, request.id);
    // Owned by the player asked, which is why accept and rejectAll look among the caller's own
    // links.
    call.store.saveLink({request.id, uid, FRIEND_FLAG_AUDIT_FRIEND, call.now, false});
    withOther(call, request.id, refreshFriendDot);
    return {};
}

FriendRecommendRequest::Reply recommend(Call& call, const FriendRecommendRequest&) {
    const Id uid = call.player.uid;
    std::vector<Standing> near = call.store.around(Board::level, call.player.level, kRecommendationsLookedAt, uid);
    // Nearest level first; of two as near, the one above.
    std::ranges::stable_sort(near, {},
                             [&](const Standing& other) { return std::abs(other.level - call.player.level); });
    const std::vector<Id> linked = call.store.linkedWith(uid);
    FriendRecommendRequest::Reply reply;
    for (const Standing& other : near) {
        // Linked players and those without a card take up no place, so the search goes on past
        // them, but only within the players fetched above.
        if (std::ssize(reply) == FriendRecommendRequest::kMost) break;
        if (contains(linked, other.uid)) continue;
        if (const std::optional<PlayerCard> card = call.store.findCard(other.uid))
            reply.push_back(entryOf(call, *card));
    }
    return reply;
}

EmptyReply sendEnergy(Call& call, const FriendSendEnergyRequest& request) {
    FriendState& state = call.player.friends;
    requireFriend(call, request.fuid);
    require(!contains(state.sentTo, request.fuid), ErrorCode::energySentToday);
    require(std::ssize(state.sentTo) < call.tables.gameconf.ENERGY_MAX_TIMES_PER_DAY, ErrorCode::giftsSentUp);
    // Uses up one of the sender's gifts even if an earlier one still waits with the friend.
    state.sentTo.push_back(request.fuid);
    // A gift that waits is not doubled.
    FriendLink theirs = call.store.findLink(request.fuid, call.player.uid).value();
    theirs.gift = true;
    call.store.saveLink(theirs);
    withOther(call, request.fuid, refreshFriendDot);
    countQuest(call, TASK_TYPE_FRIEND_ENERG);
    return {};
}

FriendEnergyRequest::Reply receiveEnergy(Call& call, const FriendEnergyRequest& request) {
    const GameConf& conf = call.tables.gameconf;
    FriendState& state = call.player.friends;
    FriendLink link = requireFriend(call, request.fuid);
    require(link.gift, ErrorCode::noGiftWaiting);
    require(state.received < conf.ENERGY_MAX_TIMES_PER_DAY, ErrorCode::giftsReceivedUp);
    // Comes before the changes, so a refused gift keeps waiting. With 5 energy a gift and a
    // MAX_ENERGY_REAL of 2000, a player with 2995 can still take one and a player with 2996
    // cannot.
    require(call.player.energy + conf.ENERGY_ADD_PER_TIME_FRIEND <= conf.MAX_ENERGY_REAL + 1000,
            ErrorCode::energyCeiling);
    ++state.received;
    call.player.energy += conf.ENERGY_ADD_PER_TIME_FRIEND;
    link.gift = false;
    call.store.saveLink(link);
    refreshFriendDot(call);
    return {static_cast<int>(call.player.energy)};
}

EmptyReply unfriend(Call& call, const FriendDeleteRequest& request) {
    const FriendLink link = requireFriend(call, request.id);
    // atime is in seconds: a friendship of 86400 is old enough, one of 86399 is not.
    require(call.now - link.atime >= kFriendshipBeforeDeleting, ErrorCode::friendTooNew);
    // Both sides go: a link left behind would make ask refuse a new request.
    call.store.removeLink(call.player.uid, request.id);
    call.store.removeLink(request.id, call.player.uid);
    refreshFriendDot(call);
    withOther(call, request.id, refreshFriendDot);
    return {};
}

EmptyReply accept(Call& call, const FriendAcceptRequest& request) {
    const auto link = call.store.findLink(call.player.uid, request.id);
    require(link && link->status == FRIEND_FLAG_AUDIT_FRIEND, ErrorCode::noSuchRequest);
    // Checked again, as either list may have filled up since the request was made.
    requireRoom(call, call.player.uid);
    requireRoom(call, request.id);
    befriend(call, call.player.uid, request.id, call.now);
    refreshFriendDot(call);
    return {};
}

EmptyReply rejectAll(Call& call, const FriendRejectRequest&) {
    for (const FriendLink& link : call.store.linksOf(call.player.uid)) {
        // Friends have links here too, so the status decides. The asker holds no link for a
        // request, so one removal is enough.
        if (link.status == FRIEND_FLAG_AUDIT_FRIEND) call.store.removeLink(link.uid, link.fuid);
    }
    refreshFriendDot(call);
    return {};
}

}  // namespace

void addFriendRoutes(Routes& routes) {
    routes.add(info);
    routes.add(search);
    routes.add(ask);
    routes.add(recommend);
    routes.add(sendEnergy);
    routes.add(receiveEnergy);
    routes.add(unfriend);
    routes.add(accept);
    routes.add(rejectAll);
}

}  // namespace velmora::server
