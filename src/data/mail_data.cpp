/*
 * Keeps the player's mail list in step with the server's replies. Fetching replaces the whole
 * list, while taking a gift or deleting removes one mail through forget, which also announces it.
 * Read marks and deletions are queued until the line is free, whereas the other requests go out
 * directly.
 */
#include "data/mail_data.h"

#include <algorithm>

#include "core/global_events.h"
#include "data/replies.h"
#include "data/rewards.h"

namespace velmora {

bool MailData::hasUnread() const {
    return std::ranges::any_of(_mails, [](const MailPtr& mail) { return mail->status == EMAIL_STATUS_UNREAD; });
}

bool MailData::requestMails(Callback<bool> callback) {
    return sendRequestToServerPost(EmailInfoRequest{}, [this, callback](const ReplyTo<EmailInfoRequest>& reply) {
        // A refused list leaves none, as each mailbox then shows none.
        _mails.clear();
        if (reply.ok()) {
            // Each fetch makes new record objects, so a pointer kept from an earlier list matches
            // nothing in this one.
            for (const MailRecord& mail : reply.data) _mails.push_back(std::make_shared<MailRecord>(mail));
        }
        callback(reply.ok());
    });
}

void MailData::tellRead(std::vector<Id> ids) {
    if (ids.empty()) return;
    whenLineIsFree(wholeRun(), [ids = std::move(ids)] { sendRequestToServerPost(EmailStatusRequest{ids}); });
}

// The closure holds its own pointer, which keeps the record alive until the reply has come.
bool MailData::requestGift(const MailPtr& mail, Callback<> callback) {
    return sendAndApply(EmailGiftRequest{mail->id}, [this, mail, callback](const RewardList& rewards) {
        CommonAddProp(rewards);
        CommonDiamondRefreshFuc();
        forget(mail);
        callback();
    });
}

void MailData::deleteMail(const MailPtr& mail) {
    forget(mail);
    whenLineIsFree(wholeRun(), [id = mail->id] { sendRequestToServerPost(EmailDeleteRequest{id}); });
}

bool MailData::requestSend(Id to, std::string msg, Callback<> callback) {
    return sendAndApply(EmailSendRequest{to, std::move(msg)}, [callback](const EmptyReply&) { callback(); });
}

// Compares pointers, not mail ids. For a mail of an earlier list nothing is erased, yet the event
// is still sent.
void MailData::forget(const MailPtr& mail) {
    std::erase(_mails, mail);
    send(mail_gone, mail);
}

}  // namespace velmora
