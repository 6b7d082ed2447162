/*
 * Runs the game bare for model tests: it puts in the given tables, turns popup routes into text
 * notes, signs a player in, and then answers the game's requests from queues. A test fills the
 * queues by path with answer and refuse, calls a model, and reads back the sent forms and the
 * noted popups. The notes are kept in an instance reached through use, so route handlers can add
 * to them without holding the fixture. The order in the constructor matters, because signing in
 * already reads the tables.
 */
#include "data/model_fixture.h"

#include <fmt/format.h>

#include "core/game_tables.h"
#include "core/routes/hero.h"
#include "core/routes/items.h"
#include "core/routes/popups.h"
#include "core/server_time.h"
#include "data/models.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/session.h"
#include "rules/heroes.h"
#include "rules/squads.h"

namespace velmora {
namespace {

struct Opened {
    Texts popups;
};

void opened(std::string popup) { use<Opened>().popups.push_back(std::move(popup)); }

void notePopups() {
    auto& popups = use<PopupRoutes>();
    popups.GoldNeedPopup = [] { opened("gold"); };
    popups.DiamondNeedPopup = [] { opened("diamonds"); };
    popups.ShowFightValEffect = [](double change) { opened(fmt::format("power {}", change)); };
    popups.showAlert = [](const std::string&, const std::string& text) { opened(text); };
    popups.createPopupExt4 = [](const std::string&, const std::string& text, const std::string&) { opened(text); };
    use<ItemRoutes>().PropRewardLayerEntry = [](const RewardList&) { opened("reward list"); };
    use<ItemRoutes>().PropRewardNewLayerEntry = [](const RewardList&) { opened("reward row"); };
    use<ItemRoutes>().ChestPropRewardLayerEnter = [](Id, const RewardList&) { opened("chest show"); };
    use<HeroRoutes>().HeroUpgradeAdvLayerEntry = [](const HeroPtr&, double before, double after) {
        opened(fmt::format("advance {} {}", before, after));
    };
    use<HeroRoutes>().HeroUpgradeStarLayerEntry = [](const HeroPtr&, const HeroAtStar& from, const HeroAtStar& to) {
        opened(fmt::format("star {}+{} {}+{}", from.attrs.ATK, from.growth.ATK_INCR, to.attrs.ATK, to.growth.ATK_INCR));
    };
}

void signIn(EpochSeconds now) {
    use<Session>().SESSION_KEY = "key";
    use<ServerTime>().init(now);
    PlayerRecord player{.uid = 1, .level = 40, .gold = 10'000, .cash = 500, .skill_point = 10};
    player.hero = {std::make_shared<HeroRecord>(makeHero(gameData().requireHero(sample::kHero)))};
    use<PlayerData>().setUserData(player);

    SquadList positions;
    // Makes one record for each grid, and the first of them then gets the hero in the campaign
    // squad.
    for (const SquadGrid& grid : kSquadGrids) {
        positions.push_back(
            std::make_shared<SquadRecord>(SquadRecord{.pos = grid.id, .equip = std::vector<PropRecord>{}}));
    }
    positions.front()->hero = {{sample::kHero, kCampaignSquad}};
    takeSquadsAndItems(positions, {});
}

}  // namespace

ModelFixture::ModelFixture(DesignTables tables, const std::string& edition)
    : game(DriverOptions{.start = Start::bare, .settings = {{"edition", edition}}}) {
    // Must come before signIn, whose makeHero looks up the sample hero's row in these tables.
    use<GameTables>().set(std::make_shared<const GameData>(std::move(tables)));
    notePopups();
    signIn(game.clock().now());
    use<Network>().intercept = [this](const HttpRequest& request) {
        // The first key in sorted order that the address ends with wins, so with both "buy" and
        // "shop/buy" queued, a request to shop/buy gets the answer of "buy".
        for (auto& [path, bodies] : _answers) {
            if (!request.url.ends_with(path)) continue;
            // A path enters the map only together with a body, and the last body is not popped, so
            // front has something to return.
            const HttpResponse response{HttpResponse::kOk, bodies.front()};
            if (bodies.size() > 1) bodies.pop_front();
            return response;
        }
        return HttpResponse{};
    };
}

void ModelFixture::answer(const std::string& path, const std::string& data, const std::string& msg) {
    // The data is pasted in as it is and must be JSON by itself, such as {} or [1]. The message
    // goes between quotes unescaped, so it can hold no quotes of its own.
    _answers[path].push_back(fmt::format(R"({{"ret": 0, "msg": "{}", "data": {}}})", msg, data));
}

// Shares the queue with answer, so refusals and answers of one path come in the order in which the
// test named them.
void ModelFixture::refuse(const std::string& path) { _answers[path].emplace_back(R"({"ret": 3010})"); }

std::vector<Form> ModelFixture::sentTo(std::string_view path) const {
    std::vector<Form> forms;
    // Expects each request to this path to carry a form.
    for (const HttpExchange& exchange : game.requests(path)) forms.push_back(*exchange.request.form);
    return forms;
}

PropInfoPtr ModelFixture::give(Id propId, Amount amount, int strengthen) {
    // The id is raised first, so the first item gets 301, and the lookup below finds the item just
    // booked.
    use<WareHouseData>().updateUserProp({++_lastOwnedId, propId, amount, strengthen}, false);
    return use<WareHouseData>().getUserPropById(_lastOwnedId);
}

Texts ModelFixture::popups() { return std::exchange(use<Opened>().popups, {}); }

}  // namespace velmora
