/*
 * Sells gold and energy for diamonds and pays out quest rewards. The two purchases work alike: a
 * counter in the player's limit record is checked against the VIP row, picks the price, and goes
 * up once the goods are given. Quest claims leave their last reply with the player, so that a
 * repeated ask can be answered without paying again.
 */
#include "rules/api/home.h"

#include "rules/gold_hand.h"
#include "server/game/inventory.h"
#include "server/game/progress.h"
#include "server/game/quests.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

constexpr int kAnnouncedMultiple = 5;

int rollGoldMultiple(Random& random) {
    // A roll of 1 gives 10, 2 to 5 give 5, 6 to 25 give 2 and the rest 1. The checks must run from
    // the rarest up, as each takes what the ones before it left.
    const int roll = random.between(1, 100);
    if (roll <= 1) return 10;
    if (roll <= 5) return 5;
    return roll <= 25 ? 2 : 1;
}

BuyGoldRequest::Reply buyGold(Call& call, const BuyGoldRequest&) {
    Player& player = call.player;
    int& bought = player.limit.buy_gold;
    require(bought < call.vipRow().gold_buy_num, ErrorCode::dailyLimit);
    const Amount price = call.nextPrices(bought).gold;
    spend(player, CurrencyTypeConstants::DIAMOND, price);

    const int multiple = rollGoldMultiple(call.random());
    const Amount gold = goldHandYield(player.level, bought) * multiple;
    player.gold += gold;
    ++bought;
    countQuest(call, TASK_TYPE_EXCHANGE_GOLD);
    if (multiple >= kAnnouncedMultiple) call.announce({.p = TCP_EVENT_ANC_GOLDBUY});
    return {.cash = price, .gold = gold, .buy_gold = bought, .multiple = multiple};
}

BuyEnergyRequest::Reply buyEnergy(Call& call, const BuyEnergyRequest&) {
    int& bought = call.player.limit.buy_energy;
    require(bought < call.vipRow().energy_buy_num, ErrorCode::dailyLimit);
    require(energyRoom(call.player) >= kEnergyPerPurchase, ErrorCode::energyFull);
    // The price goes by the count before this purchase; the return below raises it.
    spend(call.player, CurrencyTypeConstants::DIAMOND, call.nextPrices(bought).energy);
    grant(call, {{CurrencyTypeConstants::ENERGY, kEnergyPerPurchase}});
    return {.buy_energy = ++bought};
}

QuestAwardRequest::Reply awardQuest(Call& call, const QuestAwardRequest& request) {
    PaidClaim& last = call.player.lastClaim;
    if (request.again && last.quest == request.qid && contains(call.player.claimedQuests, last.quest))
        return last.reply;

    // A copy, because the list itself may change during the claim and the rewards; what was not in
    // it before goes into the reply as new.
    const std::vector<TaskPtr> listedBefore = call.player.quest;
    const QuestConfig& quest = claimQuest(call, request.qid);
    QuestAwardRequest::Reply reply{.exp = gainExperience(call, quest.award_exp), .prop = grant(call, quest.award_prop)};
    for (const TaskPtr& record : call.player.quest) {
        if (!contains(listedBefore, record)) reply.new_.push_back(*record);
    }
    last = {quest.id, reply};
    return reply;
}

}  // namespace

void addHomeRoutes(Routes& routes) {
    routes.add(buyGold);
    routes.add(buyEnergy);
    routes.addUnnumbered(awardQuest);
}

}  // namespace velmora::server
