/*
 * Answers a client's requests about its own account: the player's record, pending changes, hints
 * shown, push settings, name and gift codes. The record is sent in two parts, squads and items
 * apart from the rest, and later changes are collected by the sync request. Some reports are only
 * logged or simply acknowledged and change nothing in the player.
 */
#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cctype>

#include "rules/api/session.h"
#include "rules/names.h"
#include "server/game/inventory.h"
#include "server/game/progress.h"
#include "server/game/squads.h"
#include "server/game/sync.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

// Counted in bytes of the raw text, before quoting, so the logged line can be longer.
constexpr std::size_t kMaxLoggedErrorBytes = 2000;

EmptyReply startGame(Call&, const StartGameRequest&) { return {}; }

PlayerRecord userInfo(Call& call, const UserInfoRequest&) {
    // The record about to be sent is current, so changes still waiting for a sync are dropped.
    call.player.unsynced.clear();
    PlayerRecord record = call.player;
    // Cleared in the copy only; `userInfoMore` sends both of these.
    record.position.clear();
    record.prop.clear();
    record.server_time = call.now;
    record.notification.next_time = secondsToNextSync(call.now);
    return record;
}

UserInfoMoreRequest::Reply userInfoMore(Call& call, const UserInfoMoreRequest&) {
    return {dressedPositions(call.player), call.player.prop};
}

/// The leaderboards go by the server's own sums.
EmptyReply reportPower(Call&, const UserPowerRequest&) { return {}; }

NotificationRequest::Reply sync(Call& call, const NotificationRequest& request) {
    if (request.again) {
        // When the client asks again, what the last sync handed out is marked once more, so
        // `takeUnsynced` below gives it together with anything newer.
        for (const int action : call.player.lastSynced) markUnsynced(call.player, action);
    }
    return {secondsToNextSync(call.now), call.now, takeUnsynced(call.player)};
}

EmptyReply markIntroductionShown(Call& call, const UserGuideRequest& request) {
    // One hint at a time: a single bit of those that exist.
    const bool oneBit = request.tag > 0 && std::has_single_bit(static_cast<unsigned>(request.tag));
    // A tag of 4 passes if such a hint exists; 6 has two bits and is refused, as are 0 and
    // negative tags. Setting a bit that is already set changes nothing.
    require(oneBit && request.tag <= kAllIntroductions, ErrorCode::badRequest);
    call.player.guide_new |= request.tag;
    return {};
}

EmptyReply reportGuideStep(Call& call, const UserDotRequest& request) {
    call.log.debug(fmt::format("server: player {} is at guide step {}", call.player.uid, request.tag));
    return {};
}

EmptyReply reportScriptError(Call& call, const ScriptErrorRequest& request) {
    // Quoted, so that a client cannot forge lines of the log.
    call.log.warn(fmt::format("server: player {} reports {}", call.player.uid,
                              Json::ofText(toUtf8(toCodePoints(request.err.substr(0, kMaxLoggedErrorBytes)))).dump()));
    return {};
}

EmptyReply setPush(Call& call, const UserPushRequest& request) {
    // The list replaces the stored one whole, so it must have the same number of entries, none
    // above 1.
    require(request.push.size() == call.player.push.size() && std::ranges::max(request.push) <= 1,
            ErrorCode::badRequest);
    call.player.push = request.push;
    return {};
}

/// Braces would be taken for placeholders in the texts that a name is put into.
bool fitsName(char32_t character) { return isNameCharacter(character) && character != U'{' && character != U'}'; }

/// The client keeps the name as it was typed, so one that would need trimming is refused. Names that look alike are
/// one name (rules/names.h).
void requireFreeName(Call& call, std::string_view name) {
    // Tested first, so that a name of nothing but blanks is reported as empty and not as invalid.
    require(!trim(name).empty(), ErrorCode::nameEmpty);
    require(characterCount(name) <= std::size_t{SetNameRequest::kMostLetters}, ErrorCode::nameTooLong);
    require(trim(name) == name && std::ranges::all_of(toCodePoints(name), fitsName), ErrorCode::nameInvalid);
    // A name without an owner falls back to the player's own uid, so a free name and the player's
    // present one both pass.
    require(call.store.ownerOfName(name).value_or(call.player.uid) == call.player.uid, ErrorCode::nameTaken);
}

SetNameRequest::Reply setName(Call& call, const SetNameRequest& request) {
    Player& player = call.player;
    const bool paid = request.type == SetNameRequest::kPaidRename;
    // The unpaid request works only until the player is named; a paid one works at any time.
    require(paid || !player.named, ErrorCode::alreadyNamed);
    requireFreeName(call, request.name);
    // Paying to keep the very same name costs 0. This compares with the old name, so it has to
    // come before the assignment below.
    const Amount price = paid && request.name != player.name ? SetNameRequest::kRenameDiamonds : 0;
    spend(player, CurrencyTypeConstants::DIAMOND, price);
    player.name = request.name;
    player.named = true;
    return {CurrencyTypeConstants::DIAMOND, price};
}

GiftCodeRequest::Reply useGiftCode(Call& call, const GiftCodeRequest& request) {
    using Reply = GiftCodeRequest::Reply;
    std::string code = request.cdkey;
    // Codes match in any letter case, provided the policy's keys are in upper case. The parameter
    // is an unsigned char because `std::toupper` is undefined for negative values.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto gift = call.policy.giftCodes.find(code);
    if (gift == call.policy.giftCodes.end()) return {Reply::kUnknown};
    // Used codes are stored in upper case too, so "abc" after "ABC" counts as used. Unknown and
    // used codes are answered with a status in the reply, not with an error.
    if (contains(call.player.usedGiftCodes, code)) return {Reply::kUsed};
    call.player.usedGiftCodes.push_back(code);
    return {Reply::kOk, grant(call, gift->second)};
}

}  // namespace

void addUserRoutes(Routes& routes) {
    routes.add(startGame);
    routes.add(userInfo);
    routes.add(userInfoMore);
    routes.add(reportPower);
    routes.addUnnumbered(sync);
    routes.addUnnumbered(markIntroductionShown);
    routes.addUnnumbered(reportGuideStep);
    routes.addUnnumbered(reportScriptError);
    routes.add(setPush);
    routes.add(setName);
    routes.add(useGiftCode);
}

}  // namespace velmora::server
