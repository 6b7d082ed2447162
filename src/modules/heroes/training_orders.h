#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/observer.h"
#include "rules/records.h"

namespace velmora {

/// Potions that one hero has been fed on the device.
struct TrainingOrder {
    HeroPtr hero;
    /// The level that the server knows, to which a refusal takes the hero back.
    int confirmedLevel = 1;
    std::map<Id, Amount> potions;
};

/// The training that the server has not answered yet: `use<TrainingOrders>()`. It outlasts the hero screen.
class TrainingOrders : public Observer {
public:
    /// The server has accepted or refused an order of that hero, whose record is the server's own again.
    static constexpr Event<HeroPtr> settled{"settled"};

    /// An empty order, for the caller to keep and fill.
    std::shared_ptr<TrainingOrder> open(const HeroPtr& hero);
    /// Goes out as soon as the line is free.
    void submit(const std::shared_ptr<TrainingOrder>& order);

    /// What the warehouse holds of a potion, less what has been fed.
    Amount potionsLeft(Id potionId) const;
    Amount unconfirmedExp(const HeroPtr& hero) const;

private:
    std::vector<std::shared_ptr<TrainingOrder>> unsettled() const;
    void settle(const std::shared_ptr<TrainingOrder>& order, bool accepted);

    /// A submitted order is kept alive by its request, so a logout, which drops the requests, drops the orders too.
    std::vector<std::weak_ptr<TrainingOrder>> _orders;
};

}  // namespace velmora
