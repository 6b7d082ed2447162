#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/observer.h"
#include "data/callback.h"
#include "rules/api/mail.h"

namespace velmora {

/// The lists share their records with the detail popup, which is given the record itself.
using MailPtr = std::shared_ptr<MailRecord>;

/// The player's mail, as the latest "email/info" listed it, less what has gone since. Each request says whether it
/// went out, books its reply here whether or not its screen is still open, then calls back.
class MailData : public Observer {
public:
    /// A mail has been deleted, or emptied of its attachments, which removes it; sent before the callback.
    static constexpr Event<MailPtr> mail_gone{"mail_gone"};

    /// The latest list; empty until one has come, and after a refused one.
    const std::vector<MailPtr>& mails() const { return _mails; }
    bool hasUnread() const;

    /// Asks for the list anew. The callback hears whether it came, after a refusal too.
    bool requestMails(Callback<bool> callback = {});
    /// Marks the mail read here; `tellRead` tells the server.
    static void markRead(MailRecord& mail) { mail.status = EMAIL_STATUS_READED; }
    /// Tells the server, once the line is free, that the player has read these mails. Nothing when there are none.
    static void tellRead(std::vector<Id> ids);
    /// Takes a system mail's attachments: the rewards are credited and the mail goes.
    bool requestGift(const MailPtr& mail, Callback<> callback = {});
    /// The mail goes at once; the server hears of it once the line is free.
    void deleteMail(const MailPtr& mail);
    /// Writes to another player.
    static bool requestSend(Id to, std::string msg, Callback<> callback = {});

    void clear() { _mails.clear(); }

private:
    void forget(const MailPtr& mail);

    std::vector<MailPtr> _mails;
};

}  // namespace velmora
