#include "rules/api/mail.h"

#include "base/text.h"
#include "server/game/friends.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

EmailInfoRequest::Reply list(Call& call, const EmailInfoRequest&) { return call.store.mailsOf(call.player.uid); }

/// Ids of mails that are gone, or were never the player's, are passed over: the mailbox names the deleted too.
EmptyReply markRead(Call& call, const EmailStatusRequest& request) {
    require(request.ids.size() <= EmailStatusRequest::kMostIds, ErrorCode::tooManyIds);
    call.store.setMailStatus(call.player.uid, request.ids, EMAIL_STATUS_READED);
    refreshMailDot(call);
    return {};
}

EmptyReply remove(Call& call, const EmailDeleteRequest& request) {
    call.store.removeMail(call.player.uid, request.id);
    refreshMailDot(call);
    return {};
}

/// The attachments and the mail's removal go together, so a second claim finds nothing.
EmailGiftRequest::Reply takeAttachments(Call& call, const EmailGiftRequest& request) {
    const std::optional<MailRecord> mail = call.store.findMail(call.player.uid, request.id);
    require(mail && mail->isSystem() && !mail->props.empty(), ErrorCode::noSuchMail);
    std::vector<PropCount> counts;
    for (const PropAmount& item : mail->props) counts.push_back({item.prop_id, item.amount});
    call.store.removeMail(call.player.uid, request.id);
    refreshMailDot(call);
    return grant(call, counts);
}

bool isPrintable(std::string_view text) {
    return std::ranges::none_of(toCodePoints(text), [](char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); });
}

/// The sender is whoever is signed in; the text is kept as it was typed.
EmptyReply send(Call& call, const EmailSendRequest& request) {
    require(request.id != call.player.uid, ErrorCode::mailToSelf);
    require(call.store.findStanding(request.id).has_value(), ErrorCode::noSuchPlayer);
    require(!request.msg.empty(), ErrorCode::mailEmpty);
    require(isValidUtf8(request.msg) && isPrintable(request.msg), ErrorCode::mailUnprintable);
    require(characterCount(request.msg) <= EmailSendRequest::kMostLetters, ErrorCode::mailTooLong);
    deliverMail(call, request.id, {.fuid = call.player.uid, .name = call.player.name, .msg = request.msg});
    return {};
}

}  // namespace

void addMailRoutes(Routes& routes) {
    routes.add(list);
    routes.add(markRead);
    routes.add(remove);
    routes.add(takeAttachments);
    routes.add(send);
}

}  // namespace velmora::server
