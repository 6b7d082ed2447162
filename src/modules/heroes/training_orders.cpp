/*
 * Books the potions fed to heroes until the server has answered for them. An order is opened,
 * filled by its holder and submitted, and the answer to its request settles it. The list holds
 * weak pointers, so an order counts in the sums just as long as someone else keeps it alive.
 */
#include "modules/heroes/training_orders.h"

#include "data/hero_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {

std::shared_ptr<TrainingOrder> TrainingOrders::open(const HeroPtr& hero) {
    auto order = std::make_shared<TrainingOrder>(TrainingOrder{.hero = hero, .confirmedLevel = hero->level});
    _orders.push_back(order);
    return order;
}

void TrainingOrders::submit(const std::shared_ptr<TrainingOrder>& order) {
    whenLineIsFree(*this, [this, order] {
        // The counts are read once the line is free, not when `submit` is called; a potion that
        // was never fed goes out as 0.
        auto& fed = order->potions;
        use<HeroData>().requestTrain(
            order->hero->hero_id,
            {fed[PropData::LOW_EXP_PROP], fed[PropData::MID_EXP_PROP], fed[PropData::ADV_EXP_PROP]},
            {*this, [this, order](bool accepted) { settle(order, accepted); }});
    });
}

void TrainingOrders::settle(const std::shared_ptr<TrainingOrder>& order, bool accepted) {
    // Done before `settled` is sent, so that its observers no longer see the answered order
    // subtracted from the warehouse.
    std::erase_if(_orders, [&](const auto& entry) { return entry.expired() || entry.lock() == order; });
    if (!accepted) use<HeroData>().updateHero({.level = order->confirmedLevel}, order->hero);
    // Later orders of this hero were opened on a level still unconfirmed, so they take over the
    // one that stands after this answer.
    for (const auto& later : unsettled()) {
        if (later->hero == order->hero) later->confirmedLevel = order->hero->level;
    }
    send(settled, order->hero);
}

std::vector<std::shared_ptr<TrainingOrder>> TrainingOrders::unsettled() const {
    std::vector<std::shared_ptr<TrainingOrder>> orders;
    for (const auto& entry : _orders) {
        if (auto order = entry.lock()) orders.push_back(std::move(order));
    }
    return orders;
}

Amount TrainingOrders::potionsLeft(Id potionId) const {
    Amount left = use<WareHouseData>().getUserPropCount(potionId);
    // With 10 in the warehouse and orders of 3 and 2 unsettled, 5 are left.
    for (const auto& order : unsettled()) left -= order->potions[potionId];
    return left;
}

Amount TrainingOrders::unconfirmedExp(const HeroPtr& hero) const {
    Amount exp = 0;
    for (const auto& order : unsettled()) {
        if (order->hero != hero) continue;
        for (const auto& [potionId, count] : order->potions) exp += count * gameData().requireProp(potionId).value;
    }
    return exp;
}

}  // namespace velmora
