/*
 * Places heroes on positions and derives the equipped team and its power from them. Each position
 * holds at most one hero for each squad, so the squads share positions without disturbing one
 * another. Equipment and books are stored on the items and joined to copies of the positions when
 * needed.
 */
#include "server/game/squads.h"

#include "server/game/heroes.h"

namespace velmora::server {
namespace {

/// A hero id of 0 empties the place.
void setHero(SquadRecord& position, int squad, Id heroId) {
    // Removing the squad's old entry first keeps one hero per squad here; other squads' entries
    // stay.
    std::erase_if(position.hero, [squad](const SquadHeroRef& hero) { return hero.type == squad; });
    if (heroId != 0) position.hero.push_back({heroId, squad});
    std::ranges::sort(position.hero, {}, &SquadHeroRef::type);
}

bool isEmptySquad(const Player& player, int squad) { return stationedHeroes(player.position, squad).empty(); }

}  // namespace

void requireOpenPosition(const Call& call, int pos) {
    call.requireLevel(found(atPosition(kSquadGrids, pos), ErrorCode::badRequest).openLimit);
}

HeroPtr heroOn(const Player& player, int pos, int squad) {
    // Positions count from 1, the list from 0; `at` throws for a position outside it.
    const SquadHeroRef* hero = findBy(player.position.at(pos - 1)->hero, &SquadHeroRef::type, squad);
    return hero ? findHero(player, hero->id) : nullptr;
}

void station(Player& player, Id heroId, int pos, int squad) {
    if (const auto before = findStationed(player.position, squad, heroId)) {
        // Read before anything is written. With A on 1 and B on 3, moving A to 3 puts B on 1, then
        // A on 3. Had 3 been empty, 1 would be emptied.
        const HeroPtr replaced = heroOn(player, pos, squad);
        setHero(*before->squadData, squad, replaced ? replaced->hero_id : 0);
    }
    setHero(*player.position.at(pos - 1), squad, heroId);
}

void seedArenaSquad(Player& player) {
    if (!isEmptySquad(player, kArenaSquad)) return;
    for (const auto& [position, hero] : stationedHeroes(player.position, kCampaignSquad)) {
        setHero(*position, kArenaSquad, hero.id);
    }
}

SquadList dressedPositions(const Player& player) {
    SquadList positions;
    for (const SquadPtr& bare : player.position) {
        // Copies the record, so that filling in equipment leaves the player's own positions
        // untouched.
        SquadRecord& position = *positions.emplace_back(std::make_shared<SquadRecord>(*bare));
        // Both lists are made present even if they stay empty, because they are dereferenced
        // without a check below and in `teamOf`.
        position.equip.emplace();
        position.book.emplace();
    }
    for (const PropPtr& item : player.prop) {
        // Items whose `obj` matches no position are passed over.
        if (const SquadPtr* wearer = atPosition(positions, item->obj)) {
            (item->location == 0 ? (*wearer)->equip : (*wearer)->book)->push_back(*item);
        }
    }
    return positions;
}

std::vector<TeamPosition> teamOf(const Player& player, int squad) {
    std::vector<TeamPosition> team;
    const int fielded = isEmptySquad(player, squad) ? kCampaignSquad : squad;
    for (const auto& [position, hero] : stationedHeroes(dressedPositions(player), fielded)) {
        team.push_back({position->pos, findHero(player, hero.id), *position->equip, *position->book});
    }
    return team;
}

// Only heroes, worn items and dressed positions are filled in; anything else the fight value came
// to read would have to be set here too.
Amount powerOf(const GameData& tables, const Player& player) {
    PlayerRecord dressed;
    dressed.hero = player.hero;
    dressed.prop = filtered(player.prop, [](const PropPtr& item) { return item->obj != 0; });
    dressed.position = dressedPositions(player);
    return static_cast<Amount>(squadFightValue(tables, dressed, kCampaignSquad));
}

}  // namespace velmora::server
