/*
 * Finds a player's heroes by hero_id and adds new ones, with findHero behind both refusals:
 * ownedHero's of a missing hero and addHero's of a second copy.
 */
#include "server/game/heroes.h"

#include "rules/heroes.h"

namespace velmora::server {

HeroPtr findHero(const Player& player, Id heroId) { return findBy(player.hero, &HeroRecord::hero_id, heroId); }

HeroRecord& ownedHero(const Player& player, Id heroId) {
    return found(findHero(player, heroId).get(), ErrorCode::noSuchHero);
}

HeroPtr addHero(Player& player, const HeroConfig& row) {
    require(!findHero(player, row.id), ErrorCode::heroOwned);
    return player.hero.emplace_back(std::make_shared<HeroRecord>(makeHero(row)));
}

}  // namespace velmora::server
