#include "server/game/new_players.h"

#include <fmt/core.h>

#include <array>

#include "base/error.h"
#include "rules/battle_contract.h"
#include "rules/books.h"
#include "rules/campaign.h"
#include "rules/composing.h"
#include "rules/heroes.h"
#include "rules/skills.h"
#include "server/game/activities.h"
#include "server/game/arena.h"
#include "server/game/calendar.h"
#include "server/game/campaign.h"
#include "server/game/heroes.h"
#include "server/game/inventory.h"
#include "server/game/players.h"
#include "server/game/progress.h"
#include "server/game/quests.h"
#include "server/game/squads.h"

namespace velmora::server {
namespace {

using Goods = GoodsTypeConstants;

constexpr Amount kStartingGold = 3000;
constexpr Amount kStartingDiamonds = 100;
constexpr std::size_t kPushSwitches = 6;

constexpr int kVeteranLevel = 40;
constexpr int kVeteranVip = 3;
constexpr int kVeteranHeroes = 12;
constexpr Amount kVeteranArenaScore = 1400;

/// From the weakest to the strongest.
constexpr std::array kMadeUpNames = {
    "Pip",        "Tin Can Tom",  "Marigold",   "Dusty",       "Bean",       "Nine Lives",  "Wren",
    "Old Boots",  "Hazel",        "Sprocket",   "Lantern",     "Mags",       "Crowbar Kit", "Juniper",
    "Two Socks",  "Flint",        "Rooftop Ro", "Clover",      "Brannock",   "Night Owl",   "Ida Irons",
    "Moth",       "Gravel",       "Sable",      "Doc Thimble", "Kestrel",    "Barricade",   "Ember",
    "Long Meg",   "Tallow",       "Quill",      "Red Rosa",    "Stormdrain", "Vesna",       "Hollowpoint",
    "Ashgrove",   "The Ferryman", "Nightjar",   "Cinder Jo",   "Bellringer", "Iron Orla",   "Gravewarden",
    "Last Watch", "Silver Stake", "Dawnrunner", "Mother Wolf", "Sunbringer", "Aurelia",
};

/// Only what makes the player who they are is kept.
void startAfresh(Call& call) {
    Player fresh;
    fresh.uid = call.player.uid;
    fresh.name = call.player.name;
    fresh.luck = call.player.luck;
    fresh.lastOwnedId = call.player.lastOwnedId;
    Player& player = call.player = std::move(fresh);

    player.gold = kStartingGold;
    player.cash = kStartingDiamonds;
    player.energy = MAX_ENERGY_VALUE;
    player.skill_point = skillPointCap(0);
    player.energy_time = player.skill_time = player.next_box = call.now;
    player.day = serverDay(call.now);
    player.createdDay = player.activityDay = activityDay(call.now);
    player.dot = 1;
    player.push.assign(kPushSwitches, 1);
    player.halfPriceDraws = call.policy.welcome.half_price_draws;
    player.bullet = call.policy.welcome.bullets;
    for (const SquadGrid& grid : kSquadGrids)
        player.position.push_back(std::make_shared<SquadRecord>(SquadRecord{grid.id}));
    for (const SceneConfig& city : call.tables.pvescene) player.card.push_back({.id = city.id});
    player.captain = addHero(player, call.tables.requireHero(kFirstHero))->hero_id;
    station(player, kFirstHero, 1, kCampaignSquad);
    grant(call, {{kRecruitCardId, 1}});
    openDueStages(call);
    listDueQuests(call);
}

/// Leaves the player with the squad that the guide would have built, at the first stage on the world map.
void skipGuide(Call& call) {
    int pos = 1;
    for (const Id heroId : {kDiamondRecruitHero, kCardRecruitHero}) {
        addHero(call.player, call.tables.requireHero(heroId));
        station(call.player, heroId, ++pos, kCampaignSquad);
    }
    recordWin(call.player, call.tables.requirePass(kTutorialStageId), kStarsPerStage);
    openDueStages(call);
    call.player.guide = kGuideOver;
}

/// Wins the stages of one part in order, up to those made for that level.
void conquerPart(Call& call, Id cityId, int pveType, int level) {
    for (const PassConfig* stage : call.tables.passesOf(cityId, pveType)) {
        if (stage->level > level) return;
        openStage(call.player, *stage);
        recordWin(call.player, *stage, call.random().chance(0.8) ? kStarsPerStage : kStarsPerStage - 1);
    }
}

/// Wins every stage that lies well below the player's level.
void conquer(Call& call) {
    constexpr int kNormalMargin = 4;
    constexpr int kEliteMargin = 12;
    for (const SceneConfig& city : call.tables.pvescene) {
        conquerPart(call, city.id, kNormalStages, call.player.level - kNormalMargin);
        if (!isPartPassed(call.tables, call.player, city.id, kNormalStages)) break;
        if (!isElitePartOpen(call.tables, call.player, city.id)) continue;
        conquerPart(call, city.id, kEliteStages, call.player.level - kEliteMargin);
    }
    openDueStages(call);
}

/// As far as a hero of that level usually is.
void trainTo(Call& call, HeroRecord& hero, int level) {
    const HeroConfig& row = call.tables.requireHero(hero.hero_id);
    hero.level = level;
    hero.quality = std::min(level / 6, static_cast<int>(row.attr.size()) - 1);
    hero.star = std::min(row.rank + level / 25, maxStar(row));
    for (int slot = 1; slot <= std::ssize(hero.skill_level); ++slot) {
        if (isSkillSlotOpen(slot, hero.quality)) hero.skill_level[slot - 1] = std::max(1, level * 3 / 4);
    }
}

/// A star more and every open skill at the hero's level.
void trainKeenly(Call& call, HeroRecord& hero) {
    const HeroConfig& row = call.tables.requireHero(hero.hero_id);
    hero.star = std::min(hero.star + 1, maxStar(row));
    for (int slot = 1; slot <= std::ssize(hero.skill_level); ++slot) {
        if (isSkillSlotOpen(slot, hero.quality)) hero.skill_level[slot - 1] = hero.level;
    }
}

const PropConfig& rowOf(const Call& call, int ptype, int quality, int position) {
    const Rows<PropConfig>& rows = call.tables.propsOfType(ptype);
    const auto row = std::ranges::find_if(
        rows, [&](const PropConfig* prop) { return prop->quality == quality && prop->position == position; });
    if (row == rows.end()) throw Error(fmt::format("no item of type {} has quality {}", ptype, quality));
    return **row;
}

PropRecord& wear(Call& call, const PropConfig& row, int pos) {
    PropRecord& item = ownedItem(call.player, grant(call, {{row.id, 1}}).front().obj->id);
    item.obj = pos;
    return item;
}

/// With what a player of this level usually wears.
void dress(Call& call, int pos) {
    const int level = call.player.level;
    if (level < call.tables.gameconf.UNLOCK_FUNCTION_EQUIPMENT) return;
    const int quality = std::min(1 + level / 18, kPurpleQuality);
    for (const int slot : Goods::EQUIP_TYPES) {
        wear(call, rowOf(call, Goods::PROP_TYPE_3, quality, slot), pos).strengthen = level / 2 - pos + 1;
    }
    for (const BookSlot& slot : kBookSlots) {
        if (level < slot.openLimit + 10) break;
        wear(call, rowOf(call, Goods::PROP_TYPE_11, quality, slot.id), pos).location = slot.id;
    }
}

/// A full set of what can be used, opened, composed or worn.
void stockWarehouse(Call& call) {
    constexpr Amount kFew = 5;
    constexpr Amount kMany = 200;
    std::vector<PropCount> stock = {{kStrengthenStoneId, kMany},
                                    {kRefineStoneId, kMany},
                                    {kPurplePageId, kMany / 2},
                                    {kOrangePageId, kMany / 2},
                                    {kRecruitCardId, 2 * kFew}};
    for (const PropConfig& row : call.tables.prop) {
        switch (row.ptype) {
            case Goods::PROP_TYPE_1:
            case Goods::PROP_TYPE_9:
            case Goods::PROP_TYPE_10:
            case Goods::PROP_TYPE_12: addCount(stock, row.id, kFew); break;
            case Goods::PROP_TYPE_3: addCount(stock, row.id, row.quality <= kPurpleQuality ? 1 : 0); break;
            case Goods::PROP_TYPE_4: addCount(stock, row.id, fragmentRecipe(row)->num + 2 - row.position); break;
            case Goods::PROP_TYPE_5: addCount(stock, row.id, row.use_level < kVeteranLevel - 10 ? 2 * kFew : 0); break;
            case Goods::PROP_TYPE_8: addCount(stock, row.id, 4 * kFew); break;
            case Goods::PROP_TYPE_11: addCount(stock, row.id, row.quality <= 2 ? 1 : 0); break;
            default: break;
        }
    }
    // Enough to give the first hero a star, and to call in the first one who is missing.
    const HeroRecord& first = *call.player.hero.front();
    addCount(stock, call.tables.requireHero(first.hero_id).material, starUpPrice(call.tables, first.star).cards);
    const HeroConfig& missing = call.tables.hero.at(kVeteranHeroes);
    addCount(stock, missing.material, unlockPrice(call.tables, missing).cards);
    grant(call, stock);
}

/// Saves a player with the next free id, once `raise` has made something of them.
template <class Raise>
Id addPlayer(const World& world, Raise raise) {
    Player player;
    player.uid = world.store.nextUid();
    const Id serial = player.uid % 1'000'000;
    // The name that the first-name popup offers: its word, then the id's digits from the sixth on. Until the player
    // names themself it is theirs, so nobody else can take it from under them.
    player.name = "Survivor" + std::to_string(player.uid).substr(5);
    player.luck = static_cast<std::int64_t>(Random(world.policy.seed ^ serial).next() >> 1);
    Call call(world, player);
    startAfresh(call);
    raise(call);
    savePlayer(call);
    return player.uid;
}

void makeUp(Call& call, int grade) {
    constexpr int kHighestGrade = kMadeUpNames.size() - 1;
    constexpr int kScorePerGrade = 20;
    constexpr int kGradesBelowNewcomers = 4;
    Player& player = call.player;
    const int lowest = call.tables.gameconf.UNLOCK_FUNCTION_ARENA_LEVEL - 2;
    // The strongest are near the cap and keener than a usual hero of their level, so that even a player who pays
    // meets a rival above them now and then.
    constexpr int kKeenGrades = 3;
    const bool keen = grade > kHighestGrade - kKeenGrades;
    const int span = static_cast<int>(call.tables.userexp.size()) - 2 - lowest;
    player.name = kMadeUpNames.at(grade);
    player.named = true;
    player.guide = kGuideOver;
    // Most are of the lower levels, where most players are too.
    player.level = lowest + span * grade * (grade + kHighestGrade) / (2 * kHighestGrade * kHighestGrade);
    player.vip = call.random().between(0, grade / 6);
    player.arena.score =
        kArenaStartingScore + (grade - kGradesBelowNewcomers) * kScorePerGrade + call.random().between(1, 9);

    Rows<HeroConfig> roster;
    for (const HeroConfig& row : call.tables.hero) roster.push_back(&row);
    call.random().shuffle(roster);
    player.hero.clear();
    for (const SquadGrid& grid : kSquadGrids) {
        if (player.level < grid.openLimit) break;
        const HeroPtr hero = addHero(player, *roster.at(grid.id - 1));
        trainTo(call, *hero, player.level - call.random().between(0, 2));
        if (keen) trainKeenly(call, *hero);
        station(player, hero->hero_id, grid.id, kCampaignSquad);
        dress(call, grid.id);
    }
    player.captain = player.hero.front()->hero_id;
    conquer(call);
}

}  // namespace

Id addPlayer(const World& world) {
    return addPlayer(world, [](Call& call) {
        if (call.policy.start == Start::pastGuide) skipGuide(call);
        if (call.policy.start == Start::veteran) makeVeteran(call);
    });
}

void makeVeteran(Call& call) {
    startAfresh(call);
    skipGuide(call);
    Player& player = call.player;
    player.level = kVeteranLevel;
    player.guide_new = kAllIntroductions;
    player.dot = 0;
    player.vip = kVeteranVip;
    player.pay_cash_count = call.vipRow().cash;
    player.gold = 1'000'000;
    player.cash = 10'000;
    player.garnet = player.survival = 3000;
    player.arena.score = kVeteranArenaScore;

    for (int i = 0; i < kVeteranHeroes; ++i) {
        const HeroConfig& row = call.tables.hero.at(i);
        const HeroPtr hero = findHero(player, row.id) ? findHero(player, row.id) : addHero(player, row);
        const bool fielded = i < std::ssize(kSquadGrids);
        trainTo(call, *hero, fielded ? kVeteranLevel - 2 - i : kVeteranLevel - 3 * i);
        if (fielded) station(player, row.id, i + 1, kCampaignSquad);
    }
    // The last position is left for the player to dress.
    for (int pos = 1; pos < std::ssize(kSquadGrids); ++pos) dress(call, pos);
    stockWarehouse(call);
    conquer(call);
    listDueQuests(call);
}

void addMadeUpPlayers(const World& world) {
    for (int grade = 0; grade < std::ssize(kMadeUpNames); ++grade) {
        world.store.addMadeUpPlayer(addPlayer(world, [grade](Call& call) { makeUp(call, grade); }));
    }
}

}  // namespace velmora::server
