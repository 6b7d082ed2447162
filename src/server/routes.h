#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

/// What a handler answered: its `data` already written as JSON, since a long list is written fastest straight.
struct Answer {
    std::string data;
    std::optional<std::string> msg;
    bool bare = false;
};

template <class Data>
Answer answerOf(const WithMessage<Data>& reply) {
    return {jsonText(reply.data), reply.msg};
}

template <class Body>
Answer answerOf(const Bare<Body>& reply) {
    return {.data = jsonText(reply.body), .bare = true};
}

template <class Data>
Answer answerOf(const Data& reply) {
    return {jsonText(reply)};
}

/// What a field of a request holds, as far as a sender needs to know to write one.
enum class FieldKind { number, numbers, flag, text };

struct RequestField {
    std::string_view name;
    FieldKind kind;
    bool optional;
};

template <class T>
constexpr FieldKind fieldKindOf() {
    if constexpr (detail::kIs<T, std::optional>) {
        return fieldKindOf<typename T::value_type>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return FieldKind::text;
    } else if constexpr (detail::kIs<T, std::vector>) {
        return FieldKind::numbers;
    } else if constexpr (std::is_same_v<T, bool>) {
        return FieldKind::flag;
    } else {
        return FieldKind::number;
    }
}

/// The handlers of a signed-in player's requests, by path.
class Routes {
public:
    struct Route {
        std::function<Answer(Call&, const Form&)> handle;
        OnResend onResend;
        /// Sent beside the numbered requests, without a number, so that its handler must bear being run again.
        /// Every other request is refused without one.
        bool unnumbered = false;
        /// Those of the request, for the tests that write requests to every route.
        std::vector<RequestField> fields;
    };

    /// Has every handler of the server.
    Routes();

    /// A handler gives its request's Reply, or that or another body wrapped as above.
    template <class Request, class Result>
    void add(Result (*handler)(Call&, const Request&), OnResend onResend = OnResend::storedReply) {
        const auto handle = [handler](Call& call, const Form& form) {
            return answerOf(handler(call, readRequest<Request>(form)));
        };
        std::vector<RequestField> fields;
        Request{}.visitFields([&fields]<class T>(std::string_view name, const T&) {
            fields.push_back({name, fieldKindOf<T>(), detail::kIs<T, std::optional>});
        });
        _routes.emplace(Request::kPath, Route{handle, onResend, false, std::move(fields)});
    }

    /// For a request that the game sends without a number: the quiet sync, its progress reports, and the checks and
    /// claims that it asks again whenever no answer came.
    template <class Request, class Result>
    void addUnnumbered(Result (*handler)(Call&, const Request&)) {
        add(handler);
        _routes.at(Request::kPath).unnumbered = true;
    }

    const Route* find(std::string_view path) const;
    std::vector<std::string_view> paths() const;
    /// Of the request that has most.
    std::size_t mostFields() const;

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
void addRechargeGiftRoutes(Routes& routes);
void addTurntableRoutes(Routes& routes);
void addDrawActivityRoutes(Routes& routes);
void addStrengthenActivityRoutes(Routes& routes);

}  // namespace velmora::server
