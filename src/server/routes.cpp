/*
 * Builds the table of handlers once, in the constructor, and afterwards only reads it. Each
 * function called there adds its own requests under their paths, and a request is then matched by
 * its exact path.
 */
#include "server/routes.h"

#include <algorithm>

namespace velmora::server {

// The map's emplace keeps an existing entry, so if two calls add the same path, the earlier one
// stands.
Routes::Routes() {
    addAccountRoutes(*this);
    addUserRoutes(*this);
    addHomeRoutes(*this);
    addHeroRoutes(*this);
    addForgeRoutes(*this);
    addSquadRoutes(*this);
    addRecruitRoutes(*this);
    addItemRoutes(*this);
    addBookRoutes(*this);
    addCampaignRoutes(*this);
    addBattleRoutes(*this);
    addDailyRoutes(*this);
    addArenaRoutes(*this);
    addArenaLogRoutes(*this);
    addArenaShopRoutes(*this);
    addDungeonRoutes(*this);
    addExploreRoutes(*this);
    addPaymentRoutes(*this);
    addMallRoutes(*this);
    addSignInRoutes(*this);
    addExchangeRoutes(*this);
    addFriendRoutes(*this);
    addMailRoutes(*this);
    addActivityRoutes(*this);
    addRechargeGiftRoutes(*this);
    addTurntableRoutes(*this);
    addDrawActivityRoutes(*this);
    addStrengthenActivityRoutes(*this);
}

const Routes::Route* Routes::find(std::string_view path) const {
    const auto route = _routes.find(path);
    // Points into the map, so it is good only while this Routes lives.
    return route == _routes.end() ? nullptr : &route->second;
}

std::vector<std::string_view> Routes::paths() const {
    std::vector<std::string_view> paths;
    for (const auto& [path, route] : _routes) paths.push_back(path);
    return paths;
}

std::size_t Routes::mostFields() const {
    std::size_t most = 0;
    // Optional fields count too: routes with 2, 5 and 3 fields give 5.
    for (const auto& [path, route] : _routes) most = std::max(most, route.fields.size());
    return most;
}

}  // namespace velmora::server
