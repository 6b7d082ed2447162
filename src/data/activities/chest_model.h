#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/api/mall.h"

namespace velmora {

/// What the player holds of one kind of chest and of its key.
struct ChestCount {
    Id propId = 0;
    Amount boxCount = 0;
    Amount keyCount = 0;
};

/// The chests of the home screen's chest icon. They are plain warehouse items, and the server lists no activity for
/// them; the client holds an empty entry of their type so that the icon gets its dot through the registry.
class ChestModel final : public ActivityModelBase {
public:
    static constexpr Id COPPER_CHEST = 260005;
    static constexpr Id SILVER_CHEST = 260006;
    static constexpr Id GOLD_CHEST = 260007;
    /// Copper, silver, gold: the order of the popup's counts and of the dot's rule.
    static constexpr std::array<Id, 3> kChests{COPPER_CHEST, SILVER_CHEST, GOLD_CHEST};

    /// After any change of the warehouse.
    static constexpr Event<> prop_changed{"prop_changed"};
    /// After a purchase that the server took.
    static constexpr Event<> buy_completed{"buy_completed"};

    ChestModel() : ActivityModelBase(ActivityType::TYPE_OPEN_CHEST) {}

    /// A chest held together with its key.
    bool hasNotice() override;
    void initObservers() override;
    void removeObservers();

    /// The mall goods that sell the item; none for the copper chest, which can only be won.
    static std::optional<Id> PROPID_TO_ITEMID(Id propId);
    /// The strip of what the chests may hold.
    static const std::vector<PropCount>& getPropList();
    static std::array<ChestCount, 3> getChestList();

    /// Buys from the mall's first tab. False when the request did not go out.
    bool buyItem(Id goodsId, int shop, Amount count);

private:
    void onPropChanged() { send(prop_changed); }
};

}  // namespace velmora
