/*
 * Tries out a recipe, including the recipes of materials that run short, without touching the real
 * stock. `simulateCompose` starts a `Composer`, whose `compose` and `makeShortMaterials` call each
 * other down the recipe tree. They share one `ComposeScratch`, which gathers the counts and the
 * gold across all depths. `looksComposable` is the lighter check that keeps no counts.
 */
#include "rules/composing.h"

#include <algorithm>

namespace velmora {
namespace {

class Composer {
public:
    Composer(const GameData& data, const Stock& stock, ComposeScratch& scratch)
        : _data(data), _stock(stock), _scratch(scratch) {}

    bool compose(Id propId, Amount units) {
        const PropConfig* item = _data.findProp(propId);
        if (!item || item->material.empty()) return false;
        // Short materials are made before the check, so that what deeper recipes produce counts
        // towards it. When the check still fails, this item's materials and gold are not charged.
        makeShortMaterials(*item, units);
        const auto isShort = [&](const PropCount& part) { return part.num * units > count(part.prop_id); };
        if (std::ranges::any_of(item->material, isShort)) return false;

        for (const PropCount& part : item->material) count(part.prop_id) -= part.num * units;
        count(propId) += units;
        _scratch.needGold += item->compose_gold * units;
        return true;
    }

private:
    Amount& count(Id propId) {
        const auto [entry, isNew] = _scratch.ownProps.try_emplace(propId);
        // The stock is asked once per item; later reads and changes go to the scratch count, so
        // one unit cannot be spent twice.
        if (isNew) entry->second = _stock(propId);
        return entry->second;
    }

    // What this recipe already has, or has just made, is set aside so that deeper recipes cannot use it up.
    void makeShortMaterials(const PropConfig& item, Amount units) {
        std::vector<PropCount> setAside;
        const auto reserve = [&](Id propId, Amount num) {
            count(propId) -= num;
            setAside.push_back({propId, num});
        };
        std::vector<PropCount> missing;
        for (const auto& [propId, num] : item.material) {
            if (num * units > count(propId)) {
                missing.push_back({propId, num * units});
            } else {
                reserve(propId, num * units);
            }
        }
        for (const auto& [propId, needed] : missing) {
            // Only the gap is made: with 6 needed and 4 at hand, 2 are composed. The count is read
            // again here because recipes made earlier in this loop may have changed it.
            const Amount shortfall = needed - count(propId);
            if (compose(propId, shortfall)) reserve(propId, shortfall);
        }
        // The reservations are handed back so that `compose` sees the full counts when it checks
        // and deducts.
        for (const auto& [propId, num] : setAside) count(propId) += num;
    }

    const GameData& _data;
    const Stock& _stock;
    ComposeScratch& _scratch;
};

}  // namespace

bool hasDirectMaterials(const PropConfig& item, const Stock& stock) {
    return std::ranges::all_of(item.material, [&](const PropCount& part) { return stock(part.prop_id) >= part.num; });
}

bool looksComposable(const GameData& data, Id propId, const Stock& stock) {
    const PropConfig* item = data.findProp(propId);
    if (!item || item->material.empty()) return false;
    // For a part needed three times, none in stock but with materials for one, this says yes.
    return std::ranges::all_of(item->material, [&](const PropCount& part) {
        return stock(part.prop_id) >= part.num || looksComposable(data, part.prop_id, stock);
    });
}

ComposeScratch simulateCompose(const GameData& data, Id propId, const Stock& stock, Amount ownGold) {
    ComposeScratch scratch;
    if (!Composer(data, stock, scratch).compose(propId, 1)) {
        // Short materials take precedence over short gold when both apply.
        scratch.ret = ComposeScratch::kMaterialsShort;
    } else if (scratch.needGold > ownGold) {
        scratch.ret = ComposeScratch::kGoldShort;
    }
    for (const auto& [id, left] : scratch.ownProps) {
        // The composed item itself ends above its stock, so the difference is negative and it is
        // not listed as used.
        if (const Amount used = stock(id) - left; used > 0) scratch.needProps[id] = used;
    }
    return scratch;
}

std::optional<PropCount> fragmentRecipe(const PropConfig& fragment) {
    if (!fragment.isFragment() || fragment.equipment_value.empty()) return std::nullopt;
    // In a fragment's row the first pair holds the target item's id and the number of fragments,
    // not an attribute.
    const auto [target, count] = fragment.equipment_value.front();
    if (target == 0) return std::nullopt;
    return PropCount{target, static_cast<Amount>(count)};
}

}  // namespace velmora
