/*
 * Runs the hero draws. A request passes through three steps: payAndRoll takes the price and rolls
 * the gifts, handOver turns them into heroes and items, and draw counts them for quests and
 * activities. The rolled gifts travel in the reply's display list, which later steps read but do
 * not change, so a hero the player already owns still shows as a hero there while the cards appear
 * among the items.
 */
#include "rules/api/recruit.h"

#include <algorithm>
#include <array>

#include "base/clock.h"
#include "rules/heroes.h"
#include "server/game/draw_activities.h"
#include "server/game/heroes.h"
#include "server/game/inventory.h"
#include "server/game/quests.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

// Counted from the moment of the last free draw, not from midnight.
constexpr EpochSeconds kFreeDrawPeriod = kSecondsPerDay;
// The rank put among the ten when no rare hero was rolled. It has to be one that isRare accepts,
// or the promise of that draw fails.
constexpr int kRareRank = 2;
constexpr int kAnnouncedRank = 3;
constexpr Id kGold = CurrencyTypeConstants::GOLD;

/// What a draw may bring, in percent: a hero of each rank, or some cards of one. All the rest is supplies.
struct Odds {
    // The first entry is for rank 1. A zero means that the rank is not rolled.
    std::array<int, 3> heroOfRank;
    int heroCards;
    int fewestCards;
    int mostCards;
    // A view, not a copy: the entries must live as long as the odds, as the constant tables below
    // do.
    std::span<const LootEntry> supplies;
};

constexpr std::array kCardSupplies = {
    LootEntry{kGold, 5000, 25},           LootEntry{kExpPotionIds[0], 5, 25}, LootEntry{kExpPotionIds[1], 2, 20},
    LootEntry{kStrengthenStoneId, 8, 20}, LootEntry{kRefineStoneId, 5, 10},
};
constexpr std::array kDiamondSupplies = {
    LootEntry{kGold, 30000, 25},           LootEntry{kExpPotionIds[1], 8, 25}, LootEntry{kExpPotionIds[2], 2, 20},
    LootEntry{kStrengthenStoneId, 30, 15}, LootEntry{kRefineStoneId, 20, 15},
};
// Heroes take 12 rolls of 100, cards 30 and supplies the other 58.
constexpr Odds kCardOdds{{10, 2, 0}, 30, 1, 3, kCardSupplies};
// Heroes take 24 rolls of 100, cards 40 and supplies the other 36.
constexpr Odds kDiamondOdds{{14, 8, 2}, 40, 3, 6, kDiamondSupplies};

/// Of any rank without one.
const HeroConfig& pickRecruit(Call& call, std::optional<int> rank = {}) {
    Rows<HeroConfig> recruits;
    for (const HeroConfig& row : call.tables.hero) {
        const bool answersCalls = contains(call.tables.requireProp(row.material).come_from, kFromRecruiting);
        // Without a rank the row is compared with its own rank, which lets every rank through.
        if (answersCalls && row.rank == rank.value_or(row.rank)) recruits.push_back(&row);
    }
    // Relies on the tables having a recruitable hero of each rank the odds can bring. The list
    // holds pointers, so the result refers to the table's row and outlives the list.
    return *call.random().pick(recruits);
}

DrawDisplayEntry rollGift(Call& call, const Odds& odds) {
    int roll = call.random().between(1, 100);
    for (int rank = 1; rank <= std::ssize(odds.heroOfRank); ++rank) {
        // Each share is taken off the roll until it is used up. With the card odds a roll of 12
        // becomes 2, then 0, and brings rank 2; a roll of 13 ends at 1 and falls through to the
        // cards, which reach up to 42.
        roll -= odds.heroOfRank[rank - 1];
        if (roll <= 0) return {HERO_GIFT_RAL, pickRecruit(call, rank).id};
    }
    if (roll <= odds.heroCards) {
        return {PROP_GIFT_RAL, pickRecruit(call).material, call.random().between(odds.fewestCards, odds.mostCards)};
    }
    const PropCount supplies = rollLoot(call.random(), odds.supplies);
    return {PROP_GIFT_RAL, supplies.prop_id, supplies.num};
}

std::vector<DrawDisplayEntry> rollGifts(Call& call, const Odds& odds, Amount count) {
    std::vector<DrawDisplayEntry> gifts;
    while (std::ssize(gifts) < count) gifts.push_back(rollGift(call, odds));
    return gifts;
}

/// While the guide still counts on that hero, the draw brings nobody else.
DrawDisplayEntry rollSingleGift(Call& call, const Odds& odds, Id guideHero) {
    // Both must hold: the guide is unfinished and the hero is not owned yet. The draw is paid for
    // like any other.
    const bool isGuided = call.player.guide < kGuideOver && !findHero(call.player, guideHero);
    return isGuided ? DrawDisplayEntry{HERO_GIFT_RAL, guideHero} : rollGift(call, odds);
}

DrawReply drawWithCard(Call& call) {
    spend(call.player, kRecruitCardId, 1);
    return {.display = {rollSingleGift(call, kCardOdds, kCardRecruitHero)}, .fragment_num = 1};
}

DrawReply drawWithCards(Call& call) {
    // Uses what cards there are, up to the limit: 4 cards make 4 draws. With none the count is
    // still 1, so that spend is asked for a card the player lacks instead of the draw passing with
    // no gifts.
    const Amount cards = std::clamp<Amount>(amountOwned(call.player, kRecruitCardId), 1, kMultipleDraws);
    spend(call.player, kRecruitCardId, cards);
    return {.display = rollGifts(call, kCardOdds, cards), .fragment_num = cards};
}

DrawReply drawWithDiamonds(Call& call) {
    Player& player = call.player;
    Amount price = 0;
    if (call.now >= player.next_box) {
        player.next_box = call.now + kFreeDrawPeriod;
    } else {
        // The price is read before the counter drops, so the last half-price draw still gets its
        // price. A free draw leaves the counter alone.
        price = singleDrawPrice(player.halfPriceDraws);
        player.halfPriceDraws = std::max<Amount>(0, player.halfPriceDraws - 1);
    }
    spend(player, CurrencyTypeConstants::DIAMOND, price);
    return {.display = {rollSingleGift(call, kDiamondOdds, kDiamondRecruitHero)}, .cash = price};
}

/// There is always a rare hero among the ten.
DrawReply drawTenWithDiamonds(Call& call) {
    spend(call.player, CurrencyTypeConstants::DIAMOND, DIAM_CNT_TEN);
    std::vector<DrawDisplayEntry> gifts = rollGifts(call, kDiamondOdds, kMultipleDraws);
    const auto isRareHero = [&call](const DrawDisplayEntry& gift) {
        return gift.ptype == HERO_GIFT_RAL && isRare(call.tables.requireHero(gift.id));
    };
    if (std::ranges::none_of(gifts, isRareHero)) {
        const Id heroId = pickRecruit(call, kRareRank).id;
        // Overwrites a gift at a random place, so the number of gifts stays the same and the rare
        // hero has no fixed position.
        call.random().pick(gifts) = {HERO_GIFT_RAL, heroId};
    }
    return {.display = std::move(gifts), .cash = DIAM_CNT_TEN};
}

DrawReply payAndRoll(Call& call, int kind) {
    switch (kind) {
        case RAFFLE_GOLD_SINGLE: return drawWithCard(call);
        case RAFFLE_DIAM_SINGLE: return drawWithDiamonds(call);
        case RAFFLE_DIAM_MULTIP: return drawTenWithDiamonds(call);
        case RAFFLE_PROP_TEN: return drawWithCards(call);
        // Thrown before anything is spent, as each kind takes its own payment.
        default: throw Refusal(ErrorCode::badRequest);
    }
}

/// A hero who is already owned comes as cards.
void handOver(Call& call, DrawReply& reply) {
    std::vector<PropCount> items;
    for (const DrawDisplayEntry& gift : reply.display) {
        if (gift.ptype == PROP_GIFT_RAL) {
            addCount(items, gift.id, gift.amount);
        } else if (const HeroConfig& row = call.tables.requireHero(gift.id); findHero(call.player, row.id)) {
            addCount(items, row.material, call.tables.requireHeroRank(row.rank).back);
        } else {
            // The hero joins the player at once, so a second copy later in the same list is found
            // as owned and comes as cards.
            reply.hero.push_back(*addHero(call.player, row));
            if (row.rank >= kAnnouncedRank) call.announce({.p = TCP_EVENT_ANC_GETNEWHERO, .hero_id = row.id});
        }
    }
    reply.prop = grant(call, items);
}

DrawReply draw(Call& call, const DrawRequest& request) {
    DrawReply reply = payAndRoll(call, request.ptype);
    handOver(call, reply);
    countQuest(call, TASK_TYPE_SUMMON_HERO, std::ssize(reply.display));
    // The half-price draws above, and the activities that count draws with diamonds, the free one too.
    if (request.ptype == RAFFLE_DIAM_SINGLE || request.ptype == RAFFLE_DIAM_MULTIP) {
        countDiamondDraw(call, std::ssize(reply.display));
    }
    // Told after every kind of draw, in seconds; 0 when the free draw is already due.
    reply.time = std::max<EpochSeconds>(0, call.player.next_box - call.now);
    return reply;
}

}  // namespace

void addRecruitRoutes(Routes& routes) { routes.add(draw); }

}  // namespace velmora::server
