/*
 * Feeds the attribute rules with the player's squads and item counts, and answers which heroes
 * could gain a star or be unlocked. It changes no data. Both card checks count a hero's cards as
 * the owned number of the `material` that its table row names.
 */
#include "data/hero_attr_util.h"

#include <algorithm>

#include "core/logger.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

Amount cardsOf(const HeroConfig& row) { return use<WareHouseData>().getUserPropCount(row.material); }

}  // namespace

HeroAttrTable HeroAttrUtil::calcHerosAttr(const std::vector<HeroPtr>& heroes, int type, const SquadList& squads) {
    HeroAttrTable table;
    for (const HeroPtr& hero : heroes) {
        if (gameData().findHero(hero->hero_id)) {
            // Keyed by hero id, so of two entries with one id the later wins.
            table[hero->hero_id] = caleHeroAttr(*hero, type, squads);
        } else {
            lwarn("HeroAttrUtil.calcHerosAttr cant get hero cfg by ", hero->hero_id);
        }
    }
    return table;
}

HeroAttrRecord HeroAttrUtil::caleHeroAttr(const HeroRecord& hero, int type, const SquadList& squads) {
    return heroAttributes(gameData(), hero, SquadData::getSquadAttrs(hero.hero_id, type, squads));
}

HeroAttrRecord HeroAttrUtil::getHeroBaseAttr(const HeroRecord& hero) {
    const HeroAttrRecord all = heroAttributes(gameData(), hero);
    // Just these four are carried over; the other fields keep their defaults.
    return {all.HP, all.ATK, all.ARM, all.RES};
}

bool HeroAttrUtil::getIsUpgradeStar() {
    return std::ranges::any_of(userData().hero, [](const HeroPtr& hero) {
        const HeroConfig* row = gameData().findHero(hero->hero_id);
        // The star limit is tested before the price, so no price is looked up for a hero already
        // at the top.
        return row && hero->star < maxStar(*row) && cardsOf(*row) >= starUpPrice(gameData(), hero->star).cards;
    });
}

std::vector<Id> HeroAttrUtil::getHeroCanlock() {
    std::vector<Id> ids;
    for (const HeroConfig& row : gameData().hero) {
        // Heroes already owned are passed over, however many cards there are.
        if (!use<HeroData>().getHeroById(row.id) && cardsOf(row) >= unlockPrice(gameData(), row).cards) {
            ids.push_back(row.id);
        }
    }
    return ids;
}

}  // namespace velmora
