/*
 * Finds single table rows and player records by id, and answers a few questions built on them,
 * such as whether a recipe can be met from the inventory. Table rows come from gameData(), records
 * from userData(), and a miss yields null, in most lookups with a debug line. Changes to items are
 * handed to WareHouseData rather than made here. CreateEquipTree and IsMaterialEnough belong
 * together: the first unfolds a recipe into nested nodes, the second walks them.
 */
#include "data/lookups.h"

#include "core/logger.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/ware_house_data.h"
#include "rules/heroes.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Takes the column as a member pointer, so one body serves items and heroes. The key is copied
// out, and a missing row gives nullopt instead of an empty key.
template <class Row>
std::optional<std::string> keyOf(const Row* row, std::string Row::*field) {
    return row ? std::optional(row->*field) : std::nullopt;
}

// Hands the pointer through unchanged, which lets a lookup be wrapped in its own return statement.
template <class Pointer>
Pointer logIfMissing(Pointer found, std::string_view complaint, Id id) {
    if (!found) ldebug(complaint, id);
    return found;
}

}  // namespace

const PropConfig* GetStaticPropById(Id id) {
    return logIfMissing(gameData().findProp(id), "GetStaticPropById wrong id", id);
}

const PassConfig* GetStaticPvepassById(Id id) {
    return logIfMissing(gameData().findPass(id), "GetStaticPvepassById wrong id", id);
}

const SceneConfig* GetStaticPvesceneById(Id id) {
    return logIfMissing(gameData().findScene(id), "GetStaticPvesceneById wrong id", id);
}

std::optional<std::string> getPorpNameStrByID(Id propId) { return keyOf(GetStaticPropById(propId), &PropConfig::name); }

std::optional<std::string> getPorpDescStrByID(Id propId) { return keyOf(GetStaticPropById(propId), &PropConfig::desc); }

std::optional<std::string> getPorpSourceStrByID(Id propId) {
    return keyOf(GetStaticPropById(propId), &PropConfig::source);
}

std::optional<std::string> getHeroNameByID(Id heroId) { return keyOf(GetStaticHeroById(heroId), &HeroConfig::name); }

PropPtr GetDynamicPropById(Id propId) {
    return logIfMissing(findBy(userData().prop, &PropRecord::prop_id, propId), "GetDynamicPropById wrong id", propId);
}

// A miss is not logged here, unlike in the item and stage lookups.
HeroPtr GetDynamicHeroById(Id heroId) { return findBy(userData().hero, &HeroRecord::hero_id, heroId); }

PassPtr GetDynamicPvepassById(Id stageId) {
    return logIfMissing(findBy(userData().pve_pass, &PassRecord::id, stageId), "GetDynamicPvepassById wrong id",
                        stageId);
}

// A missing entry is appended with only its id given, so a caller can read or raise its counters
// without a check of its own.
PassLimitRecord& GetSpePassById(Id stageId) {
    auto& counters = userData().limit.pve_count;
    PassLimitRecord* held = findBy(counters, &PassLimitRecord::id, stageId);
    return held ? *held : counters.emplace_back(PassLimitRecord{.id = stageId});
}

void UpdatePropInfo(const std::optional<PropRecord>& record) {
    if (!record) return ldebug("UpdatePropInfo() param is nil");
    use<WareHouseData>().updateUserProp(*record);
}

void UpdateUserProp() { use<WareHouseData>().initWareHouseData(); }

void DeleteProp(Id propId, Amount count) {
    auto& warehouse = use<WareHouseData>();
    const PropInfoPtr material = findBy(warehouse.getUserMaterialInfo(), &PropInfo::prop_id, propId);
    // The amount is negated below, so a count of -2 would be passed on as +2 and add items.
    if (count <= 0 || !material) return;
    const int type = material->staticData->ptype;
    if (type != PROP_PTYPE_SPECIAL && type != PROP_PTYPE_MEDAL)
        warehouse.updateUserPropCountById(material->id, -count, false);
}

// Recursion ends at items whose recipe is empty, so the recipes in the table must not lead back to
// themselves. A material without a row still gets a node, with gold 0 and no recipe below it.
std::vector<MaterialTreeNode> CreateEquipTree(Id propId) {
    std::vector<MaterialTreeNode> tree;
    const PropConfig* item = GetStaticPropById(propId);
    if (!item) return tree;
    for (const auto& [id, num] : item->material) {
        const PropConfig* row = GetStaticPropById(id);
        tree.push_back({id, num, row ? row->gold : 0, GetDynamicPropById(id), CreateEquipTree(id)});
    }
    return tree;
}

// What is missing of a material must be covered by that material's own recipe. With num 2,
// needCount 3 and 4 held, the shortfall is 6 - 4 = 2, so the next level is asked for 2. The
// inventory is only read, never reduced along the way.
bool IsMaterialEnough(const std::vector<MaterialTreeNode>& tree, Amount needCount) {
    // all_of is true for an empty range, so without this test a missing material that cannot be
    // composed would count as available.
    return !tree.empty() && std::ranges::all_of(tree, [needCount](const MaterialTreeNode& node) {
        const Amount shortfall = node.num * needCount - (node.materialInfo ? node.materialInfo->amount : 0);
        return shortfall <= 0 || IsMaterialEnough(node.nextMaterial, shortfall);
    });
}

// False for an unknown hero, and also when the player has no record of the card item at all.
bool IsNewHeroCouldZhaohuan(Id heroId) {
    const HeroConfig* row = GetStaticHeroById(heroId);
    const PropPtr cards = row ? GetDynamicPropById(row->material) : nullptr;
    return cards && cards->amount >= unlockPrice(gameData(), *row).cards;
}

// Upper bounds are inclusive: 1.5 is still quick, 2 is normal and 2.1 is slow.
std::string GetStringByGap(double gap) {
    if (gap <= 1) return Util::getLan("DESC_Speed_SuperQuick");
    if (gap <= 1.5) return Util::getLan("DESC_Speed_Quick");
    return Util::getLan(gap <= 2 ? "DESC_Speed_Normal" : "DESC_Speed_Slow");
}

// Bounds are inclusive here too: 500 is normal, 650 is far and 651 is super far.
std::string GetStringByRange(double range) {
    if (range <= 200) return Util::getLan("DESC_Range_Near");
    if (range <= 500) return Util::getLan("DESC_Range_Normal");
    return Util::getLan(range <= 650 ? "DESC_Range_Far" : "DESC_Range_SuperFar");
}

}  // namespace velmora
