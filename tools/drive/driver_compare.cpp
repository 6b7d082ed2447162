// Holds what the client believes against what the server has saved.
#include <fmt/core.h>

#include <algorithm>

#include "base/error.h"
#include "core/user_data.h"
#include "drive/driver.h"
#include "server/player.h"

namespace velmora {
namespace {

/// Facts by name, such as "hero 1001 level".
using Facts = std::map<std::string, std::string>;

void addFields(Facts& facts, const std::string& subject, const Json& record,
               std::initializer_list<std::string_view> fields) {
    for (const std::string_view field : fields) facts[fmt::format("{} {}", subject, field)] = record[field].dump();
}

void addSquad(Facts& facts, const SquadRecord& squad) {
    const std::string place = fmt::format("position {}", squad.pos);
    for (const SquadHeroRef& hero : squad.hero) {
        if (hero.id != 0) facts[fmt::format("{} squad {}", place, hero.type)] = std::to_string(hero.id);
    }
    for (const auto& worn : {squad.equip, squad.book}) {
        for (const PropRecord& piece : worn.value_or(std::vector<PropRecord>())) {
            facts[fmt::format("{} wears {}", place, piece.id)] = "yes";
        }
    }
}

Facts factsOf(const PlayerRecord& player) {
    Facts facts;
    const Json record = encode(player);
    addFields(facts, "player", record,
              {"name", "level", "exp", "vip", "captain", "gold", "cash", "garnet", "survival", "skill_point"});
    addFields(facts, "today", record["limit"], {"buy_energy", "buy_gold", "buy_skill", "pve_automatic"});
    for (const HeroPtr& hero : player.hero) {
        const std::string subject = fmt::format("hero {}", hero->hero_id);
        addFields(facts, subject, encode(*hero), {"level", "exp", "quality", "star", "skill_level"});
        for (const BoundItem& item : hero->items) facts[fmt::format("{} slot {}", subject, item.slot)] = "filled";
    }
    for (const PropPtr& item : player.prop) {
        addFields(facts, fmt::format("item {} ({})", item->prop_id, item->id), encode(*item),
                  {"amount", "strengthen", "obj"});
    }
    for (const SquadPtr& squad : player.position) addSquad(facts, *squad);
    for (const PassPtr& pass : player.pve_pass) {
        addFields(facts, fmt::format("stage {}", pass->id), encode(*pass), {"state", "star"});
    }
    for (const SceneRecord& city : player.pve_scene) {
        addFields(facts, fmt::format("city {}", city.id), encode(city), {"starbox"});
    }
    return facts;
}

}  // namespace

std::string Driver::differencesFromServer() {
    const server::Player saved = savedPlayer();
    Facts client = factsOf(userData());
    Facts server = factsOf(saved);
    // The save keeps only on each piece where it is worn.
    for (const PropPtr& piece : saved.prop) {
        if (piece->obj != 0) server[fmt::format("position {} wears {}", piece->obj, piece->id)] = "yes";
    }
    for (const auto& [name, value] : client) server.try_emplace(name, "nothing");

    std::string differences;
    for (const auto& [name, value] : server) {
        const std::string& believed = client.try_emplace(name, "nothing").first->second;
        if (believed != value) differences += fmt::format("\n{}: client {}, server {}", name, believed, value);
    }
    // The client counts a regenerated point on its next tick, up to a second after the server.
    const Amount lag = saved.energy - userData().energy;
    if (lag != 0 && (lag != 1 || _clock.now() - saved.energy_time > 2)) {
        differences += fmt::format("\nenergy: client {}, server {}", userData().energy, saved.energy);
    }
    return differences;
}

void Driver::expectSameAsServer() {
    settle();
    const std::string differences = differencesFromServer();
    if (!differences.empty()) throw Error("client and server differ:" + differences);
}

}  // namespace velmora
