/*
 * Indexes the player record's items three ways: by storage type, by owned id and by prop id. The
 * indexes share one PropInfo for each item, and that holds the player's own record, so writing
 * through it changes the record too. Server records enter through updateUserProp, spending through
 * the count methods, and changes of amount meet in setAmount, which drops an item at zero before
 * it sends events. A lookup by prop id sees one entry even if several pieces share that id. The
 * red notices only read these indexes.
 */
#include "data/ware_house_data.h"

#include <ranges>
#include <tuple>
#include <utility>

#include "base/text.h"
#include "core/game_tables.h"
#include "core/logger.h"
#include "data/book_data.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

PropInfoPtr lookUp(const std::unordered_map<Id, PropInfoPtr>& index, Id key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

bool isWhole(const PropInfoPtr& prop) { return !prop->staticData->isFragment(); }

/// The warehouse's order of equipment.
auto shelfKey(const PropInfoPtr& prop) {
    const PropConfig& row = *prop->staticData;
    // Whole pieces come before fragments, as false sorts before true. Fragments get position 0, so
    // among themselves only aptitude orders them.
    return std::tuple(row.isFragment(), row.isFragment() ? 0 : row.position, row.aptitude);
}

// The order of the enumerators is the order of the groups in the pickers.
enum class EquipGroup { worn, free, fragment };

/// The pickers' order.
std::tuple<EquipGroup, int, double> pickerKey(const PropInfoPtr& prop) {
    const PropConfig& row = *prop->staticData;
    if (SquadData::isEquipedByProp(prop)) return {EquipGroup::worn, row.position, row.aptitude};
    if (row.isFragment()) return {EquipGroup::fragment, -row.quality, row.aptitude};
    // Negated values put the highest first: qualities 5 and 3 become -5 and -3, so 5 leads. Among
    // free pieces of equal quality, the higher strengthen level wins.
    return {EquipGroup::free, -row.quality, -prop->dynamicData->strengthen};
}

}  // namespace

void WareHouseData::initWareHouseData() {
    clear();
    for (const PropPtr& record : userData().prop) {
        // A record without a row stays in the player record but gets no entry, so lookups here do
        // not find it.
        if (const PropConfig* row = gameData().findProp(record->prop_id)) {
            index(record, *row);
        } else {
            lwarn("WareHouseData.initWareHouseData  cant get static prop data by ", record->prop_id);
        }
    }
}

void WareHouseData::clear() {
    // Only the contents go. The map's own entries must stay, because callers hold references to
    // these lists and equipList() expects its key to exist.
    for (auto& [type, list] : _dicTypeProps) list.clear();
    _dicIDProps.clear();
    _dicCfgIDProps.clear();
    use<BookData>().handleEquipedBooksInvalid();
}

PropInfoPtr WareHouseData::index(const PropPtr& record, const PropConfig& row) {
    auto prop = std::make_shared<PropInfo>(PropInfo{record->id, row.id, &row, record});
    _dicTypeProps[row.storage_type].push_back(prop);
    _dicIDProps[prop->id] = prop;
    // The latest piece takes over the prop id. During a rebuild that is the last one in the record
    // list, which agrees with the backward search in unindex.
    _dicCfgIDProps[prop->prop_id] = prop;
    if (row.isBook()) use<BookData>().handleEquipedBooksInvalid();
    return prop;
}

// The caller must pass a pointer of its own, not a reference into one of the lists or maps, since
// those elements are erased here while `prop` is still being read.
void WareHouseData::unindex(const PropInfoPtr& prop) {
    auto& records = userData().prop;
    // The record has to go first, or the search for a twin below could find the very item being
    // removed.
    std::erase(records, prop->dynamicData);
    std::erase(_dicTypeProps[prop->staticData->storage_type], prop);
    _dicIDProps.erase(prop->id);
    _dicCfgIDProps.erase(prop->prop_id);

    auto newestFirst = std::views::reverse(records);
    if (const auto twin = std::ranges::find(newestFirst, prop->prop_id, &PropRecord::prop_id);
        twin != newestFirst.end()) {
        // Another piece with the same prop id takes the place over. With pieces 7 and 9 of one
        // prop id, removing 9 makes the lookup give 7; removing 7 instead leaves it at 9.
        _dicCfgIDProps[prop->prop_id] = getUserPropById((*twin)->id);
    }
    if (prop->staticData->isBook()) use<BookData>().handleEquipedBooksInvalid();
}

void WareHouseData::setAmount(const PropInfoPtr& prop, Amount amount, bool sendMsg) {
    const bool isGone = amount <= 0;
    // Overspending ends at zero: holding 3 and taking 5 stores 0, not -2.
    prop->dynamicData->amount = isGone ? 0 : amount;
    // Listeners to the events below already find the item gone from the indexes; the shared
    // pointer they receive still carries its last data.
    if (isGone) unindex(prop);
    if (sendMsg) send(MSG_UPDATE_PROP, prop);
    if (sendMsg && isGone) send(MSG_DEL_PROP, prop);
}

void WareHouseData::updateUserProp(const PropRecord& record, bool sendMsg) {
    const PropConfig* row = gameData().findProp(record.prop_id);
    if (!row) return lwarn("WareHouseData.updateUserProp cant get user prop by ", record.id);

    PropInfoPtr prop = getUserPropById(record.id);
    if (prop) {
        prop->dynamicData->refine = record.refine;
        // The record's amount is the new total, not an addition: holding 3 and receiving 5 leaves
        // 5.
        setAmount(prop, record.amount, sendMsg);
    } else {
        prop = index(userData().prop.emplace_back(std::make_shared<PropRecord>(record)), *row);
        if (sendMsg) send(MSG_ADD_PROP, prop);
    }
    send(MSG_PROP_CHANGED, prop);
}

void WareHouseData::updateUserProps_v1(const RewardList& rewards, bool sendMsg) {
    if (rewards.empty()) return;
    for (const RewardItem& reward : rewards) {
        if (reward.obj) {
            updateUserProp(*reward.obj, sendMsg);
        } else {
            // Without a record the reward is money, and here `num` is added to what the player
            // has.
            use<PlayerData>().addMoney(reward.prop_id, reward.num);
        }
    }
    if (sendMsg) send(BATCH_ADD_PROP);
}

void WareHouseData::updateUserPropCountById(Id id, Amount delta, bool sendMsg) {
    const PropInfoPtr prop = getUserPropById(id);
    if (!prop) return lwarn("WareHouseData.updateUserPropCountById cant get prop by id=", id);
    setAmount(prop, prop->amount() + delta, sendMsg);
    // Only spending counts toward the score: a delta of -20 reports 20, and a gain reports
    // nothing.
    if (prop->prop_id == kStrengthenStoneId && delta < 0) use<PlayerData>().updateStrengthenScore(-delta);
}

void WareHouseData::updateUserPropCountByCfgId(Id propId, Amount delta, bool sendMsg) {
    // Changes just the entry that the prop id currently names. Owning none is silently ignored,
    // whereas the version by owned id logs a warning.
    if (const PropInfoPtr prop = getUserPropByCfgId(propId)) updateUserPropCountById(prop->id, delta, sendMsg);
}

void WareHouseData::removeUserProp(Id id, bool sendMsg) {
    if (const PropInfoPtr prop = getUserPropById(id)) setAmount(prop, 0, sendMsg);
}

void WareHouseData::updateUse(const std::vector<UsedItem>& used, bool sendMsg) {
    for (const auto& [propId, num] : used) updateUserPropCountByCfgId(propId, -num, sendMsg);
}

PropInfoPtr WareHouseData::updateUserPropStrenthen(Id id, int level) {
    PropInfoPtr prop = getUserPropById(id);
    if (!prop) {
        lwarn("WareHouseData.updateUserPropStrenthen cant get prop by id=", id);
        return nullptr;
    }
    prop->dynamicData->strengthen = level;
    send(MSG_UPDATE_PROP, prop);
    return prop;
}

PropInfoPtr WareHouseData::updateUserPropByAttris(Id id, const BookProgress& fields) {
    PropInfoPtr prop = getUserPropById(id);
    if (!prop) return nullptr;
    prop->dynamicData->experience = fields.experience;
    prop->dynamicData->strengthen = fields.strengthen;
    send(MSG_UPDATE_PROP1, prop);
    return prop;
}

PropInfoPtr WareHouseData::getUserPropById(Id id) const { return lookUp(_dicIDProps, id); }

PropInfoPtr WareHouseData::getUserPropByCfgId(Id propId) const { return lookUp(_dicCfgIDProps, propId); }

Amount WareHouseData::getUserPropCount(Id propId) const {
    const PropInfoPtr prop = getUserPropByCfgId(propId);
    return prop ? prop->amount() : 0;
}

Stock WareHouseData::stock() const {
    // The returned function reads the count at each call, so it follows later changes, but it must
    // not outlive this object.
    return [this](Id propId) { return getUserPropCount(propId); };
}

const std::vector<PropPtr>& WareHouseData::getUserGoods() const { return userData().prop; }

PropList& WareHouseData::getUserProps(int storageType, bool needSort) {
    // A storage type not seen before gets an empty list here. Sorting reorders the live list
    // itself, for everyone who holds it.
    PropList& list = _dicTypeProps[storageType];
    return needSort ? sort(list, storageType) : list;
}

const PropList& WareHouseData::equipList() const { return _dicTypeProps.at(GOOD_TYPE_EQIP); }

PropList WareHouseData::getEquipProps() const {
    // A copy is sorted: the warehouse's grid may be showing the live list in another order.
    PropList equips = filtered(equipList(), isWhole);
    sort(equips, GOOD_TYPE_EQIP);
    return equips;
}

PropList WareHouseData::getEquipPropsForPickers() const {
    // Sorting stably by one key and then by another orders as one sort by both, the second first.
    PropList equips = filtered(equipList(), isWhole);
    sortByKey(equips, [](const PropInfoPtr& prop) { return std::pair(pickerKey(prop), shelfKey(prop)); });
    return equips;
}

PropList WareHouseData::getDecomposeEquips(const std::optional<std::set<int>>& qualities) const {
    return filtered(equipList(), [&](const PropInfoPtr& piece) {
        return isWhole(piece) && !SquadData::isEquipedByProp(piece) &&
               (!qualities || qualities->contains(piece->staticData->quality));
    });
}

PropList WareHouseData::getUserPropsByPosition(int slot, const PropList& equips) {
    return filtered(equips, [slot](const PropInfoPtr& piece) { return piece->staticData->position == slot; });
}

PropList WareHouseData::getUserEquipsByEquipType(int slot) const { return getUserPropsByPosition(slot, equipList()); }

PropList WareHouseData::getUserEquipsByEquipType_2(int slot, const PropList& equips) {
    PropList pieces = filtered(getUserPropsByPosition(slot, equips), isWhole);
    equipSort(pieces);
    return pieces;
}

PropList WareHouseData::getUserEquipsByEquipType_2(int slot) const {
    return getUserEquipsByEquipType_2(slot, equipList());
}

PropList WareHouseData::getUserEquipsByPtype(int ptype) const {
    PropList found;
    // The results follow the storage types in ascending order, and within each the present order
    // of its live list.
    for (const auto& [type, list] : _dicTypeProps) {
        std::ranges::copy_if(list, std::back_inserter(found),
                             [ptype](const PropInfoPtr& prop) { return prop->staticData->ptype == ptype; });
    }
    return found;
}

PropList& WareHouseData::sort(PropList& list, int storageType) {
    if (storageType != GOOD_TYPE_EQIP) {
        return sortByKey(list, [](const PropInfoPtr& prop) { return prop->staticData->display; });
    }
    return sortByKey(list, shelfKey);
}

PropList& WareHouseData::equipSort(PropList& list) { return sortByKey(list, pickerKey); }

PropItemData WareHouseData::getPropItemData(const PropInfoPtr& prop) {
    // A whole piece at level 12 shows 12, while a stack of 30 fragments shows 30.
    const bool showsLevel = prop->staticData->storage_type == GOOD_TYPE_EQIP && isWhole(prop);
    return {prop->id, prop->prop_id, showsLevel ? prop->dynamicData->strengthen : prop->amount(), prop};
}

std::string WareHouseData::getTip(const RewardList& rewards) {
    std::vector<std::string> lines;
    for (const RewardItem& reward : rewards) {
        // Rewards whose prop id has no row get no line.
        if (gameData().findProp(reward.prop_id)) {
            lines.push_back(propName(reward.prop_id) + "+" + std::to_string(reward.num));
        }
    }
    return join(lines, "\n");
}

bool WareHouseDataRedNotice::propHasRedNotice() {
    return std::ranges::any_of(std::views::keys(kChestsAndKeys), redNotice) || giftHasRedNotice();
}

bool WareHouseDataRedNotice::giftHasRedNotice() {
    return std::ranges::any_of(gameData().propsOfType(GoodsTypeConstants::PROP_TYPE_12), redNotice, &PropConfig::id);
}

bool WareHouseDataRedNotice::equipHasRedNotice() {
    // Walks the table's rows and not the inventory, then looks up what is owned of each. A recipe
    // that needs 20 is met at 20 but not at 19.
    return std::ranges::any_of(gameData().propsOfType(GoodsTypeConstants::PROP_TYPE_4), [](const PropConfig* row) {
        const auto recipe = fragmentRecipe(*row);
        const PropInfoPtr owned = use<WareHouseData>().getUserPropByCfgId(row->id);
        return recipe && owned && owned->amount() >= recipe->num;
    });
}

bool WareHouseDataRedNotice::redNotice(Id propId) {
    const auto& warehouse = use<WareHouseData>();
    const PropConfig* row = gameData().findProp(propId);
    if (!row || warehouse.getUserPropCount(propId) <= 0) return false;
    // A gift bag needs no partner. For a chest or key, owning one side alone is not enough.
    return row->ptype == GoodsTypeConstants::PROP_TYPE_12 || warehouse.getUserPropCount(chestPartner(propId)) > 0;
}

}  // namespace velmora
