#pragma once

#include <functional>
#include <map>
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

/// The handlers of a signed-in player's requests, by path.
class Routes {
public:
    struct Route {
        std::function<Json(Call&, const Form&)> handle;
        OnResend onResend;
    };

    /// Has every handler of the server.
    Routes();

    template <class Request>
    void add(typename Request::Reply (*handler)(Call&, const Request&), OnResend onResend = OnResend::storedReply) {
        const auto handle = [handler](Call& call, const Form& form) {
            return encode(handler(call, readRequest<Request>(form)));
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
void addDungeonRoutes(Routes& routes);
void addMallRoutes(Routes& routes);
void addSignInRoutes(Routes& routes);
void addExchangeRoutes(Routes& routes);
void addFriendRoutes(Routes& routes);
void addMailRoutes(Routes& routes);

}  // namespace velmora::server
