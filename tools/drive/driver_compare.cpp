// Holds what the client believes against what the server has saved.
#include <fmt/core.h>

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "data/activities/call_hero_model.h"
#include "data/activities/tier_models.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "link/requests.h"
#include "rules/api/activities.h"
#include "rules/api/recruit.h"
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
              {"name", "level", "exp", "vip", "pay_cash_count", "captain", "gold", "cash", "garnet", "survival"});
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

/// Whose entry of an activity the facts are taken from: the client's counts and marks what it has seen since.
enum class Side { client, server };
using ActivityFacts = void (*)(Facts& facts, const ActivityEntry& entry, Side side);

template <class Model>
void addTierFacts(Facts& facts, const ActivityEntry& entry, Side side) {
    const RewardTierModel& model = use<Model>();
    const TierState sent = model.tiersOf(entry);
    const auto tiers = side == Side::client ? model.shownTiers(entry) : sent.info;
    for (const TierRecord& tier : tiers) {
        const char* state = tier.status == 2 ? "claimed" : tier.status == 1 ? "reached" : "neither";
        facts[fmt::format("activity {} tier {}", entry.type, tier.key)] = state;
    }
    if (entry.type != ActivityType::TYPE_LIMIT_GRADE && entry.type != ActivityType::TYPE_TIMED_TURNING)
        facts[fmt::format("activity {} total", entry.type)] = numberText(sent.total);
}

void addSignInFacts(Facts& facts, const ActivityEntry& entry, Side) {
    const auto week = decode<WeekRecord>(entry.data);
    facts["activity 8 day"] = std::to_string(week.day);
    for (const SignInReward& day : week.week_list) {
        facts[fmt::format("activity 8 day {}", day.id)] = std::to_string(day.status);
    }
    facts["activity 8 bonus"] = week.extra_gift.status != 0 ? "claimed" : "open";
}

void addShelterFacts(Facts& facts, const ActivityEntry& entry, Side side) {
    const std::string windows = decode<ShelterState>(entry.data).status;
    facts["activity 9 windows"] = windows;
    // The client keeps the list's `fetchCount` until the next list; its windows say what it has taken since.
    const auto taken = side == Side::server ? entry.fetchCount.value_or(0) : std::ranges::count(windows, '1');
    facts["activity 9 taken"] = std::to_string(taken);
}

/// A count that the client raises itself until the next list: the entry's figure plus the local count, and each tier
/// that this total reaches, against a fresh list.
template <class Tier, class Key>
void addCountFacts(Facts& facts, int type, Amount total, const std::vector<Tier>& tiers, Key Tier::*key) {
    facts[fmt::format("activity {} total", type)] = numberText(total);
    for (const Tier& tier : tiers) {
        const bool reached = tier.status == 1 || (tier.status == 0 && total >= tier.*key);
        facts[fmt::format("activity {} tier {}", type, tier.*key)] = tier.status == 2 ? "claimed"
                                                                     : reached        ? "reached"
                                                                                      : "neither";
    }
}

void addTimedRecruitFacts(Facts& facts, const ActivityEntry& entry, Side side) {
    const auto state = decode<TimedRecruitState>(entry.data);
    const Amount local = side == Side::client ? use<PlayerData>().getRecruitHeroTimes() : 0;
    addCountFacts(facts, entry.type, state.total + local, state.info, &RecruitTier::times);
}

void addStrengthenFacts(Facts& facts, const ActivityEntry& entry, Side side) {
    const auto state = decode<StrengthenScoreState>(entry.data);
    const Amount local = side == Side::client ? use<PlayerData>().getStrengthenScore() : 0;
    addCountFacts(facts, entry.type, state.score + local, state.info, &GrandTier::grand);
}

void addRecruitDiscountFacts(Facts& facts, const ActivityEntry& entry, Side side) {
    const Amount local = side == Side::client ? use<PlayerData>().getDiscountTimes() : 0;
    const Amount total = decode<RecruitDiscountState>(entry.data).have + local;
    // With no draw left the server lists it no more, while the client keeps its entry until the next list.
    if (total <= 0) return static_cast<void>(facts.erase("activity 13"));
    facts["activity 13 total"] = numberText(total);
}

/// The summon ranking: its points with the heroes drawn since the list, its boxes, and whether its rank reward is open.
void addSummonFacts(Facts& facts, const ActivityEntry& entry, Side side) {
    const auto state = decode<SummonRankState>(entry.data);
    const Amount drawn = side == Side::client ? use<CallHeroModel>().getRaffleTimes() : 0;
    addCountFacts(facts, entry.type, state.score + CallHeroModel::kPointsAHero * drawn, state.info, &SummonBox::grand);
    facts["activity 21 rank reward"] = state.rank_status != 0 ? "settled" : "open";
}

/// The packs of limited count bought; the client raises them in its entry.
void addStrengthenPackFacts(Facts& facts, const ActivityEntry& entry, Side /*side*/) {
    const auto bought = decode<StrengthenPackState>(entry.data);
    for (std::size_t pack = 0; pack < bought.size(); ++pack) {
        facts[fmt::format("activity 19 pack {}", pack + 1)] = numberText(bought[pack]);
    }
}

/// For the kinds that only tell: being listed is all.
void addNoFacts(Facts&, const ActivityEntry&, Side) {}

/// The thirty-day login: today's claim and which days are claimed.
void addMonthLoginFacts(Facts& facts, const ActivityEntry& entry, Side /*side*/) {
    const auto state = decode<MonthLoginState>(entry.data);
    facts["activity 1 today"] = std::to_string(state.status_today);
    for (const MonthLoginDay& day : state.info)
        facts[fmt::format("activity 1 day {}", day.day)] = std::to_string(day.status);
}

/// The slot machine: the claim, today's pull, and each day's state with its digit once pulled.
void addSlotMachineFacts(Facts& facts, const ActivityEntry& entry, Side /*side*/) {
    const auto state = decode<ShakeDiamondState>(entry.data);
    facts["activity 10 claimed"] = std::to_string(state.status);
    facts["activity 10 pulled today"] = std::to_string(state.status_shake);
    for (std::size_t day = 0; day < state.shakeInfo.size(); ++day) {
        const ShakeDay& record = state.shakeInfo[day];
        facts[fmt::format("activity 10 day {}", day + 1)] =
            fmt::format("{} {}", record.status, record.status == 1 ? record.number : 0);
    }
}

/// The turntable: the coins and pay, the day's coins, the ring and the claims. The board moves by itself.
void addTurntableFacts(Facts& facts, const ActivityEntry& entry, Side /*side*/) {
    const auto state = decode<TurntableState>(entry.data);
    facts["activity 24 coins"] = std::to_string(state.score);
    facts["activity 24 pay"] = std::to_string(state.pay);
    facts["activity 24 daily"] = std::to_string(state.daily.can_get);
    const TurntableInfo& ring = state.turn_table.info;
    facts["activity 24 next draw"] = std::to_string(ring.buy_times);
    facts["activity 24 free resets"] = std::to_string(ring.times);
    for (std::size_t slot = 0; slot < ring.item_info.size(); ++slot) {
        const TurntablePrize& prize = ring.item_info[slot];
        facts[fmt::format("activity 24 slot {}", slot + 1)] =
            fmt::format("{} x{} at {}", prize.prop_id, prize.amount, prize.money);
    }
    for (std::size_t tier = 0; tier < state.pay_gift.size(); ++tier) {
        facts[fmt::format("activity 24 tier {}", tier + 1)] = state.pay_gift[tier] == 2 ? "claimed" : "open";
    }
    facts["activity 24 rank reward"] = state.rank_award ? "claimed" : "open";
}

/// The facts of each kind of activity, beyond its being listed.
const std::map<int, ActivityFacts>& activityFacts() {
    using Type = ActivityType;
    static const std::map<int, ActivityFacts> kinds{
        {Type::TYPE_LIMIT_GRADE, addTierFacts<LimitGradeModel>},
        {Type::TYPE_TIMED_TURNING, addTierFacts<TimedTurningModel>},
        {Type::TYPE_TOTAL_CONSUMPTION, addTierFacts<TotalConsumptionModel>},
        {Type::TYPE_CHARGE_FEEDBACK, addTierFacts<ChargeFeedbackModel>},
        {Type::TYPE_TOTAL_CHARGE, addTierFacts<TotalChargeModel>},
        {Type::TYPE_SIGN_IN, addSignInFacts},
        {Type::TYPE_TEMP_SHELTER, addShelterFacts},
        {Type::TYPE_WELFARE_WEEK, addNoFacts},
        {Type::TYPE_DUANWU, addNoFacts},
        {Type::TYPE_MONTHLY_LOGIN_GIFT, addMonthLoginFacts},
        {Type::TYPE_SHAKE_CASH, addSlotMachineFacts},
        {Type::TYPE_QUOROMBREL, addTurntableFacts},
        {Type::TYPE_LIMIT_RECRUIT_HERO, addTimedRecruitFacts},
        {Type::TYPE_EQUIP_STRENGTHEN, addStrengthenFacts},
        {Type::TYPE_RECRUIT_DISCOUNT, addRecruitDiscountFacts},
        {Type::TYPE_STRENGTHEN_FAVORABLE, addStrengthenPackFacts},
        {Type::TYPE_CALL_HERO, addSummonFacts},
    };
    return kinds;
}

/// The kinds whose counts the client's model raises: the player data counts nothing for a kind without its page.
bool isCountedByItsPage(int type) {
    return type == ActivityType::TYPE_LIMIT_RECRUIT_HERO || type == ActivityType::TYPE_EQUIP_STRENGTHEN ||
           type == ActivityType::TYPE_CALL_HERO;
}

/// Only the kinds in the table: the client keeps others listed until the next list, as they expect.
void addActivity(Facts& facts, const ActivityEntry& entry, Side side) {
    const auto& kinds = activityFacts();
    const auto kind = kinds.find(entry.type);
    if (kind == kinds.end()) return;
    if (isCountedByItsPage(entry.type) && !use<ActivityCenterData>().hasCentrePage(entry.type)) return;
    facts[fmt::format("activity {}", entry.type)] = "listed";
    kind->second(facts, entry, side);
}

/// "gift/info" as the server answers it now; nothing when no answer comes.
std::optional<std::vector<ActivityEntry>> freshActivityList(Driver& game) {
    struct Answer {
        bool done = false;
        std::optional<std::vector<ActivityEntry>> entries;
    };
    const auto answer = std::make_shared<Answer>();
    const bool sent = sendRequestToServerPort2(
        ActivityListRequest{},
        [answer](const auto& reply) {
            answer->done = true;
            if (reply.ok()) answer->entries = reply.data;
        },
        [answer] { answer->done = true; });
    for (int frame = 0; sent && !answer->done && frame < 600; ++frame) game.step();
    return answer->entries;
}

/// Past its last second an activity stays listed on the client, which says that it has ended, until the next list;
/// the server may list it a while longer, or not at all.
bool hasEnded(const ActivityEntry& entry) { return entry.end && use<ServerTime>().now() > *entry.end; }

/// The activities that the client holds, against a fresh list: the chest's entry is the client's own, and one that
/// the client took off its screens as finished, or that has ended, is left out on both sides.
std::string activityDifferences(Driver& game) {
    const auto& centre = use<ActivityCenterData>();
    if (!centre.getUData()) return {};
    const std::optional<std::vector<ActivityEntry>> fresh = freshActivityList(game);
    // The day may have ended while the list was asked for.
    if (!fresh || !centre.getUData()) return {};
    Facts client;
    Facts server;
    const auto shown = [&centre](int type) { return type != ActivityType::TYPE_OPEN_CHEST && centre.isShown(type); };
    for (const ActivityPtr& entry : *centre.getUData()) {
        if (shown(entry->type) && !hasEnded(*entry)) addActivity(client, *entry, Side::client);
    }
    for (const ActivityEntry& entry : *fresh) {
        const ActivityPtr held = centre.getActivityDataByType(entry.type);
        const bool removed = held && (!shown(entry.type) || hasEnded(*held));
        if (!removed && !hasEnded(entry)) addActivity(server, entry, Side::server);
    }
    std::string differences;
    for (const auto& [name, value] : server) client.try_emplace(name, "nothing");
    for (const auto& [name, value] : client) {
        const std::string& truth = server.try_emplace(name, "nothing").first->second;
        if (truth != value) differences += fmt::format("\n{}: client {}, server {}", name, value, truth);
    }
    return differences;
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
    // The client counts a regenerated point of energy or a skill point on its next tick, up to a second after the
    // server, whose period then started.
    const auto lagging = [this](const char* name, std::int64_t believed, std::int64_t truth, EpochSeconds since) {
        const std::int64_t lag = truth - believed;
        if (lag == 0 || (lag == 1 && _clock.now() - since <= 2)) return std::string();
        return fmt::format("\n{}: client {}, server {}", name, believed, truth);
    };
    differences += lagging("energy", userData().energy, saved.energy, saved.energy_time);
    differences += lagging("player skill_point", userData().skill_point, saved.skill_point, saved.skill_time);
    differences += activityDifferences(*this);
    return differences;
}

void Driver::expectSameAsServer() {
    settle();
    const std::string differences = differencesFromServer();
    if (!differences.empty()) throw Error("client and server differ:" + differences);
}

}  // namespace velmora
