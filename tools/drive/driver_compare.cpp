// Holds what the client believes against what the server has saved.
#include <fmt/core.h>

#include <algorithm>

#include "base/error.h"
#include "core/user_data.h"
#include "data/activity_center_data.h"
#include "drive/driver.h"
#include "rules/api/activities.h"
#include "rules/api/activity_list.h"
#include "server/local_server.h"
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

constexpr int kMonthLogin = ActivityType::TYPE_MONTHLY_LOGIN_GIFT;
constexpr int kSlotMachine = ActivityType::TYPE_SHAKE_CASH;

/// The thirty-day login and the slot machine, as the gift icon and the slot machine's popup would show them.
void addPopupActivities(Facts& facts, const std::function<const ActivityEntry*(int type)>& listed) {
    if (const ActivityEntry* entry = listed(kMonthLogin)) {
        const auto state = decode<MonthLoginState>(entry->data);
        facts["thirty-day login today"] = std::to_string(state.status_today);
        for (const MonthLoginDay& day : state.info) {
            facts[fmt::format("thirty-day login day {}", day.day)] = std::to_string(day.status);
        }
    }
    if (const ActivityEntry* entry = listed(kSlotMachine)) {
        const auto state = decode<ShakeDiamondState>(entry->data);
        addFields(facts, "slot machine", entry->data, {"status", "status_shake"});
        for (std::size_t day = 0; day < state.shakeInfo.size(); ++day) {
            const ShakeDay& record = state.shakeInfo[day];
            facts[fmt::format("slot machine day {}", day + 1)] =
                fmt::format("{} {}", record.status, record.status == 1 ? record.number : 0);
        }
    }
}

/// While the client holds the day's list: what it shows of those activities, against a fresh list of the server's.
void addActivities(Facts& client, Facts& server, const std::vector<ActivityEntry>& fresh) {
    auto& held = use<ActivityCenterData>();
    if (!held.getUData()) return;
    addPopupActivities(client, [&held](int type) -> const ActivityEntry* {
        // One that the client took off its icons as finished shows nothing.
        const ActivityPtr entry = held.checkIsOutOfCenterActivity(type) ? held.getActivityDataByType(type) : nullptr;
        return entry.get();
    });
    addPopupActivities(server, [&fresh](int type) -> const ActivityEntry* {
        const auto entry = std::ranges::find(fresh, type, &ActivityEntry::type);
        return entry == fresh.end() ? nullptr : &*entry;
    });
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
    addActivities(client, server, this->server().activitiesOf(uid()));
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
