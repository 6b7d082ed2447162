#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/observer.h"
#include "data/callback.h"
#include "data/prop_info.h"
#include "rules/api/session.h"
#include "rules/composing.h"
#include "rules/constants.h"

namespace velmora {

/// A book's level and its experience toward the next.
struct BookProgress {
    Amount experience = 0;
    int strengthen = 0;
};

/// How the contents of opened chests are shown.
enum class ChestEffect { list, chest_prop, none };

/// The player's inventory. An owned id names one stack or piece; a `propId` names its row.
class WareHouseData : public Observer {
public:
    static constexpr int GOOD_TYPE_PROP = GoodsTypeConstants::Prop;
    static constexpr int GOOD_TYPE_MATERIAL = GoodsTypeConstants::Material;
    static constexpr int GOOD_TYPE_EQIP = GoodsTypeConstants::Equip;

    static constexpr Event<PropInfoPtr> MSG_ADD_PROP{"add_prop"};
    /// Also sent for an item that has just gone, before MSG_DEL_PROP.
    static constexpr Event<PropInfoPtr> MSG_UPDATE_PROP{"update_prop"};
    /// A book has gained experience.
    static constexpr Event<PropInfoPtr> MSG_UPDATE_PROP1{"update_prop1"};
    /// After every record from the server, whatever `sendMsg` says.
    static constexpr Event<PropInfoPtr> MSG_PROP_CHANGED{"prop_changed"};
    static constexpr Event<PropInfoPtr> MSG_DEL_PROP{"del_prop"};
    static constexpr Event<> BATCH_ADD_PROP{"batch_add_prop"};
    /// Several pieces went at once, without events of their own.
    static constexpr Event<> multi_decompose{"multi_decompose"};

    static bool canUse(const PropConfig* row) { return row && row->canbe_use != 0; }
    static bool canSale(const PropConfig* row) { return row && row->price > 0; }
    static bool isFragment(const PropConfig& row) { return row.isFragment(); }
    /// The key of a chest or the chest of a key; 0 for any other item.
    static constexpr Id CHEST_OPEN(Id propId) { return chestPartner(propId); }

    /// Indexes the player record's `prop` list afresh.
    void initWareHouseData();
    void clear();

    /// Adds a record from the server, or takes its `amount` and `refine`. At 0 or less the item goes.
    void updateUserProp(const PropRecord& record, bool sendMsg = true);
    /// Items go to the inventory, currencies to the player.
    void updateUserProps_v1(const RewardList& rewards, bool sendMsg = true);
    void updateUserPropCountById(Id id, Amount delta, bool sendMsg = true);
    void updateUserPropCountByCfgId(Id propId, Amount delta, bool sendMsg = true);
    /// Takes the whole stack or piece away.
    void removeUserProp(Id id, bool sendMsg = true);
    void updateUse(const std::vector<UsedItem>& used, bool sendMsg = true);
    PropInfoPtr updateUserPropStrenthen(Id id, int level);
    PropInfoPtr updateUserPropByAttris(Id id, const BookProgress& fields);

    PropInfoPtr getUserPropById(Id id) const;
    /// Of several pieces, the one that came last.
    PropInfoPtr getUserPropByCfgId(Id propId) const;
    Amount getUserPropCount(Id propId) const;
    Stock stock() const;
    const std::vector<PropPtr>& getUserGoods() const;

    // The live lists: they stay at one address for the run, change with the inventory, and are sorted in place.
    PropList& getUserProps(int storageType, bool needSort = true);
    PropList& getAllUserEquipProps() { return getUserProps(GOOD_TYPE_EQIP); }
    PropList& getUserMaterialInfo() { return getUserProps(GOOD_TYPE_MATERIAL, false); }

    // New lists.
    /// Equipment without fragments, in the warehouse's order.
    PropList getEquipProps() const;
    /// The same, as `equipSort` orders them after the warehouse's order, in one sort.
    PropList getEquipPropsForPickers() const;
    /// Free pieces of those qualities; of any quality without a set.
    PropList getDecomposeEquips(const std::optional<std::set<int>>& qualities = std::nullopt) const;
    static PropList getUserPropsByPosition(int slot, const PropList& equips);
    PropList getUserPropsByPosition(int slot) const { return getUserPropsByPosition(slot, getEquipProps()); }
    /// With fragments.
    PropList getUserEquipsByEquipType(int slot) const;
    /// Without fragments, in the order of `equipSort`.
    static PropList getUserEquipsByEquipType_2(int slot, const PropList& equips);
    PropList getUserEquipsByEquipType_2(int slot) const;
    PropList getUserEquipsByPtype(int ptype) const;

    /// The warehouse's order.
    static PropList& sort(PropList& list, int storageType);
    /// The pickers' order: worn pieces, then free ones from the best down, then fragments.
    static PropList& equipSort(PropList& list);

    static PropItemData getPropItemData(const PropInfoPtr& prop);
    /// One line for each reward: its name, "+" and the count.
    static std::string getTip(const RewardList& rewards);

    // Requests. The caller has checked the counts. Each says whether it went out.
    bool requestFragCompose(Id propId);
    bool requestOpenChests(Id propId, Amount count, ChestEffect effect = ChestEffect::list);
    bool requestUseGoldCard(Id id, Amount count);
    bool requestUseEngeryCard(Id id, Amount count);
    bool requestOpenGiftBag(Id propId, Amount count);
    /// One piece; or, with an id of 0, every free piece of those qualities.
    bool requestDecomposeEquip(Id id, const std::vector<int>& qualities = {});
    /// Sells that many of one stack or piece for gold.
    bool requestSale(Id id, Amount count);
    /// Redeems a gift code. The callback hears the server's answer, which pays only when its status is kOk.
    bool requestGiftCode(const std::string& code, Callback<const GiftCodeRequest::Reply&> callback);

private:
    PropInfoPtr index(const PropPtr& record, const PropConfig& row);
    void unindex(const PropInfoPtr& prop);
    void setAmount(const PropInfoPtr& prop, Amount amount, bool sendMsg);
    const PropList& equipList() const;

    std::map<int, PropList> _dicTypeProps{{GOOD_TYPE_PROP, {}}, {GOOD_TYPE_MATERIAL, {}}, {GOOD_TYPE_EQIP, {}}};
    std::unordered_map<Id, PropInfoPtr> _dicIDProps;
    std::unordered_map<Id, PropInfoPtr> _dicCfgIDProps;
};

/// The warehouse's red dots.
struct WareHouseDataRedNotice {
    static bool hasRedNotice() { return propHasRedNotice() || equipHasRedNotice(); }
    static bool propHasRedNotice();
    static bool giftHasRedNotice();
    /// Enough fragments for a piece.
    static bool equipHasRedNotice();
    /// An owned gift bag, or a chest or key owned together with its partner.
    static bool redNotice(Id propId);
};

}  // namespace velmora
