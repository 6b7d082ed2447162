#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "server/net/http_front.h"
#include "server/routes.h"

namespace velmora::server {

/// Does once, around every handler, what they all need: signature, session, resend and transaction.
/// Any thread may call it; transactions run one at a time.
class Service {
public:
    using Publish = std::function<void(const BroadcastFrame&)>;

    /// A new save gets its made-up players.
    Service(std::shared_ptr<const GameData> tables, Policy policy, Store& store, const Clock& clock, const Log& log,
            Publish publish);

    /// The reply envelope, as JSON.
    Answered answer(const PostedForm& posted);
    /// The player whose session it is.
    std::optional<Id> playerOfSession(std::string_view key);
    /// One transaction; its broadcasts go out when it has been committed.
    void transact(const std::function<void(World&)>& work);
    /// The activity calendar; a new one holds from the next request on.
    std::vector<CalendarRow> calendar();
    void setCalendar(std::vector<CalendarRow> calendar);

private:
    /// A numbered request that reached its handler. The client counts it whatever the answer, so its number counts
    /// here even when the handler refuses it.
    struct Numbered {
        std::string sessionKey;
        Session session;
        bool storesReply = false;
    };

    std::string answerOnce(const PostedForm& posted, const Form& form, const std::optional<PasswordHash>& hashed,
                           bool& holdBack, std::optional<Numbered>& numbered);
    std::string applyInSession(World& world, std::string_view path, const Form& form,
                               std::optional<Numbered>& numbered) const;
    /// In a transaction of its own, since the refusal took back the handler's.
    void countRefused(const Numbered& numbered, const std::string& reply);
    /// A payment service's report comes without a session, and is signed in its own way.
    std::string answerPaymentService(const PostedForm& posted);
    Form verifiedForm(const PostedForm& posted) const;

    std::shared_ptr<const GameData> _tables;
    Policy _policy;
    Store& _store;
    const Clock& _clock;
    const Log& _log;
    Publish _publish;
    Routes _routes;
    std::size_t _mostFields;
    std::mutex _mutex;
    Guards _guards;
    /// Passwords being hashed now: for new accounts and addresses that have failed, and apart from those, for
    /// players coming back to their accounts.
    std::atomic<int> _hashing = 0;
    std::atomic<int> _signInHashing = 0;
};

}  // namespace velmora::server
