#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/call.h"
#include "server/request_reader.h"

namespace velmora::server {

/// What a second sending of a numbered request gets.
enum class OnResend {
    storedReply,
    /// For a reply that holds a secret, which must not lie in the save. Its handler must bear being run twice.
    runAgain,
};

/// A reply whose envelope carries `msg` beside `data`, as a few of the payment services' replies do.
template <class Data>
struct WithMessage {
    std::string msg;
    Data data;
};

/// A reply that goes out as it stands, without the envelope.
template <class Body>
struct Bare {
    Body body;
};

/// What a handler answered, before it is put into words.
struct Answer {
    Json data;
    std::optional<std::string> msg;
    bool bare = false;
};

template <class Data>
Answer answerOf(const WithMessage<Data>& reply) {
    return {encode(reply.data), reply.msg};
}

template <class Body>
Answer answerOf(const Bare<Body>& reply) {
    return {.data = encode(reply.body), .bare = true};
}

template <class Data>
Answer answerOf(const Data& reply) {
    return {encode(reply)};
}

/// The handlers of a signed-in player's requests, by path.
class Routes {
public:
    struct Route {
        std::function<Answer(Call&, const Form&)> handle;
        OnResend onResend;
    };

    /// Has every handler of the server.
    Routes();

    /// A handler gives its request's Reply, or that or another body wrapped as above.
    template <class Request, class Result>
    void add(Result (*handler)(Call&, const Request&), OnResend onResend = OnResend::storedReply) {
        const auto handle = [handler](Call& call, const Form& form) {
            return answerOf(handler(call, readRequest<Request>(form)));
        };
        _routes.emplace(Request::kPath, Route{handle, onResend});
    }

    const Route* find(std::string_view path) const;

private:
    std::map<std::string_view, Route> _routes;
};

// One for each file of handlers/.
void addAccountRoutes(Routes& routes);
void addUserRoutes(Routes& routes);
void addHomeRoutes(Routes& routes);
void addHeroRoutes(Routes& routes);
void addForgeRoutes(Routes& routes);
void addSquadRoutes(Routes& routes);
void addRecruitRoutes(Routes& routes);
void addItemRoutes(Routes& routes);
void addBookRoutes(Routes& routes);
void addCampaignRoutes(Routes& routes);
void addBattleRoutes(Routes& routes);
void addDailyRoutes(Routes& routes);
void addArenaRoutes(Routes& routes);
void addArenaLogRoutes(Routes& routes);
void addArenaShopRoutes(Routes& routes);
void addDungeonRoutes(Routes& routes);
void addExploreRoutes(Routes& routes);
void addPaymentRoutes(Routes& routes);
void addMallRoutes(Routes& routes);
void addSignInRoutes(Routes& routes);
void addExchangeRoutes(Routes& routes);
void addFriendRoutes(Routes& routes);
void addMailRoutes(Routes& routes);
void addActivityRoutes(Routes& routes);

}  // namespace velmora::server
