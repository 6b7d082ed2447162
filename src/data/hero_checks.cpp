// What the hero screens ask before the player acts: slots, composing, the list's order and the red dots.

#include <tuple>

#include "core/logger.h"
#include "core/routes/popups.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/game_config.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "rules/heroes.h"
#include "rules/lists.h"
#include "rules/skills.h"

namespace velmora {

namespace {

// The player sees the estimate only when composing is possible and showMsg is set; the materials
// go to the log whatever the outcome.
void explainCompose(const ComposeScratch& outcome, bool showMsg) {
    if (showMsg && outcome.ret == ComposeScratch::kComposable) {
        CommonNote(Util::getLan("COMPOSE_GOLD_ESTIMATE", outcome.needGold));
    }
    for (const auto& [propId, count] : outcome.needProps) ldebug("composing uses", count, "of", propId);
}

}  // namespace

bool HeroData::equiped(const HeroPtr& hero, int slot) { return hero && isSlotFilled(*hero, slot); }

// Leaves a filled slot as it is, so repeated calls add at most one entry for a slot. canUpgrade
// relies on this, since it counts entries and does not look at slot numbers.
void HeroData::addEquipBind(HeroRecord& hero, int slot, Id propId) {
    if (!isSlotFilled(hero, slot)) hero.items.push_back({slot, propId});
}

bool HeroData::canUpgrade(const HeroPtr& hero) { return hero && std::ssize(hero->items) >= kAdvanceSlots; }

bool HeroData::canComp(Id propId) { return looksComposable(gameData(), propId, use<WareHouseData>().stock()); }

ComposeScratch HeroData::simulateComposeIsOK(Id propId) {
    return simulateCompose(gameData(), propId, use<WareHouseData>().stock(), use<PlayerData>().getGold());
}

// Without a row, or with the direct materials in stock, the answer is {false, 0} and no note
// appears. Otherwise the simulation decides, and gold carries its needGold even when possible is
// false.
HeroData::QuickCompose HeroData::canQuickComp(Id propId, bool showMsg) {
    const PropConfig* row = gameData().findProp(propId);
    if (!row || hasDirectMaterials(*row, use<WareHouseData>().stock())) return {};

    const ComposeScratch outcome = simulateComposeIsOK(propId);
    if (showMsg && outcome.ret == ComposeScratch::kMaterialsShort) CommonNote(Util::getLan("Equip_Note_MaterialNeed"));
    if (showMsg && outcome.ret == ComposeScratch::kGoldShort) use<PopupRoutes>().GoldNeedPopup();
    if (use<HeroData>().QUICK_COMPOSE_DEBUG) explainCompose(outcome, showMsg);
    return {outcome.ret == ComposeScratch::kComposable, outcome.needGold};
}

std::string HeroData::getHeroEquipAttrDesc(Id propId) {
    std::vector<std::string> lines;
    if (const PropConfig* row = gameData().findProp(propId)) {
        for (const auto& [code, value] : row->equipment_value) {
            if (code != 0) lines.push_back(Util::getLan("EQUIP_ATTR_GAIN", attrName(code), numberText(value)));
        }
    }
    return join(lines, "\n");
}

Rows<HeroConfig>& HeroData::sort(Rows<HeroConfig>& rows) const {
    return sortByKey(rows, [this](const HeroConfig* row) {
        const bool owned = getHeroById(row->id) != nullptr;
        const bool stationed = owned && SquadData::heroStationedIn(row->id, SquadData::TYPE_PVE);
        // False sorts before true, hence the negations. A stationed hero with display 5 gives
        // (false, false, 5), an idle owned one with display 2 gives (false, true, 2) and an
        // unowned one with display 1 gives (true, true, 1), so they come in that order.
        return std::tuple(!owned, !stationed, row->display);
    });
}

// Walks the whole hero table, not just the owned heroes, because a hero still to be unlocked can
// have a dot too.
bool HeroData::hasRedNotice() const {
    return std::ranges::any_of(gameData().hero, [this](const HeroConfig& row) { return hasRed(row); });
}

bool HeroData::hasRed(const HeroConfig& row) const {
    return canUnlockOrUpgradeStar(row) || canSkillUpgrade(row) || canEquipOrComp(row);
}

bool HeroData::canUnlockOrUpgradeStar(const HeroConfig& row) const {
    const HeroPtr hero = getHeroById(row.id);
    if (hero && hero->star >= maxStar(row)) return false;
    CardPrice price = hero ? starUpPrice(gameData(), hero->star) : unlockPrice(gameData(), row);
    // The dot asks only for the difference in gold, so it can show before the star is affordable.
    if (hero) price.gold -= gameData().requireHeroRank(hero->star).gold;
    return use<PlayerData>().getGold() >= price.gold &&
           use<WareHouseData>().getUserPropCount(row.material) >= price.cards;
}

// Null both for a hero outside the squads and for one who is not owned, so callers need a single
// check.
HeroPtr HeroData::stationedHero(const HeroConfig& row) const {
    return SquadData::heroStationedIn_1(row.id) ? getHeroById(row.id) : nullptr;
}

bool HeroData::canSkillUpgrade(const HeroConfig& row) const {
    const HeroPtr hero = stationedHero(row);
    const auto& player = use<PlayerData>();
    if (!hero || player.getSkillPoint() <= 0) return false;

    // Bounded by both lists, so atPosition below finds a level for each slot and its result can be
    // dereferenced.
    const auto learned = std::min(std::ssize(hero->skill_level), std::ssize(getSkills(row.id)));
    for (int slot = 1; slot <= learned && isSkillSlotOpen(slot, hero->quality); ++slot) {
        const int level = *atPosition(hero->skill_level, slot);
        const auto cost = skillRaiseCost(gameData(), slot, level);
        // The hero's own level caps the skill as well: with a hero at level 12 and a higher
        // MAX_SKILL_LEVEL, a skill at 11 passes and one at 12 does not, however much gold there
        // is.
        if (cost && *cost <= player.getGold() && level < std::min(hero->level, GameConfig::MAX_SKILL_LEVEL))
            return true;
    }
    return false;
}

bool HeroData::canEquipOrComp(const HeroConfig& row) const {
    const HeroPtr hero = stationedHero(row);
    if (!hero) return false;
    for (int slot = 1; slot <= kAdvanceSlots; ++slot) {
        const PropConfig* item = gameData().findProp(advanceItem(row, hero->quality, slot));
        if (!item || isSlotFilled(*hero, slot) || use<PlayerData>().getGold() < item->compose_gold) continue;
        const bool owned = use<WareHouseData>().getUserPropByCfgId(item->id) != nullptr;
        // An owned item has to suit the hero's level; one that is not owned has to look
        // composable.
        if (owned ? item->use_level <= hero->level : canComp(item->id)) return true;
    }
    return false;
}

}  // namespace velmora
