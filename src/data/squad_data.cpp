/*
 * Answers who stands on which squad position, lends heroes for the first battle, and changes a
 * position's hero through the server. One position record holds the hero entries of both squads,
 * told apart by type, along with the equipment and books they share. Lookups return the shared
 * record with a copy of the hero entry, so changing the record changes the player's squads while
 * changing the copy does not. After a change of heroes the attributes are recomputed before the
 * event goes out.
 */
#include "data/squad_data.h"

#include "core/logger.h"
#include "data/book_data.h"
#include "data/fight_value_watch.h"
#include "data/game_config.h"
#include "data/hero_data.h"
#include "data/replies.h"
#include "data/ware_house_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

struct LentHero {
    int pos;
    Id id;
    int firstSkillLevel;
};
// Position 1 is not listed, so whoever stands there is left alone.
constexpr std::array<LentHero, 5> kTutorialSquad{
    {{2, 1016, 12}, {3, 1007, 1}, {4, 1006, 1}, {5, 1009, 1}, {6, 1013, 1}}};

}  // namespace

const SquadGrid* SquadData::getGridCfgById(int pos) { return findBy(GRID_CFG, &SquadGrid::id, pos); }

bool SquadData::gridUnlockedByPos(int pos) {
    const SquadGrid* grid = getGridCfgById(pos);
    return grid && gridUnlocked(*grid);
}

std::vector<SquadGrid> SquadData::getUnlockedGrids() { return filtered(GRID_CFG, gridUnlocked); }

// Takes the distance from the start of the array and adds 1: GRID_CFG[0] is fourth in the arranged
// order, so its id gives 4.
std::optional<int> SquadData::getViewTag(int pos) {
    const SquadGrid* grid = findBy(GRID_CFG_ARRANGE, &SquadGrid::id, pos);
    return grid ? std::optional(static_cast<int>(grid - GRID_CFG_ARRANGE.data()) + 1) : std::nullopt;
}

// Logs a miss, unlike getHeroByGridId, which searches for itself and stays silent.
SquadPtr SquadData::getSquadDataById(int pos, const SquadList& squads) {
    SquadPtr position = findBy(squads, &SquadRecord::pos, pos);
    if (!position) lwarn("SquadData.getSquadDataById cant get squad data by ", pos);
    return position;
}

std::vector<SquadHeroPair> SquadData::getStationedHeros(int type, const SquadList& squads) {
    return stationedHeroes(squads, type);
}

std::vector<StationedHero> SquadData::getPVStationedHeros(int type, const SquadList& squads) {
    std::vector<StationedHero> heroes;
    for (const auto& [position, hero] : stationedHeroes(squads, type)) heroes.push_back({position->pos, hero.id});
    return heroes;
}

std::optional<SquadHeroPair> SquadData::getHeroByGridId(int pos, int type, const SquadList& squads) {
    const SquadPtr position = findBy(squads, &SquadRecord::pos, pos);
    const auto hero = getHero(position, type);
    return hero ? std::optional(SquadHeroPair{position, *hero}) : std::nullopt;
}

std::optional<SquadHeroPair> SquadData::getHeroById(Id heroId, int type, const SquadList& squads) {
    return findStationed(squads, type, heroId);
}

// Accepts a null position, so callers can pass on the result of a failed search unchecked.
std::optional<SquadHeroRef> SquadData::getHero(const SquadPtr& position, int type) {
    const SquadHeroRef* hero = position ? findBy(position->hero, &SquadHeroRef::type, type) : nullptr;
    return hero ? std::optional(*hero) : std::nullopt;
}

bool SquadData::heroStationedIn(Id heroId, int type, const SquadList& squads) {
    return findStationed(squads, type, heroId).has_value();
}

bool SquadData::heroStationedIn_1(Id heroId) {
    return heroStationedIn(heroId, TYPE_PVE) || heroStationedIn(heroId, TYPE_PVP);
}

std::optional<int> SquadData::getPosByHeroId(Id heroId, int type) {
    const auto pair = getHeroById(heroId, type);
    return pair ? std::optional(pair->squadData->pos) : std::nullopt;
}

SquadList SquadData::filterEmptySquad(const SquadList& squads, int type) {
    return filtered(squads, [type](const SquadPtr& position) { return getHero(position, type).has_value(); });
}

// If hero 1007 holds the position for the campaign only, an arena entry for 1007 is added and
// returned. If 1007 already stands in the arena squad elsewhere, nothing is added, because a hero
// may not stand there twice, and the campaign pair comes back with its campaign type. Without a
// campaign hero the result is empty.
std::optional<SquadHeroPair> SquadData::getHeroOrAddPveHeroByGridId(int pos, int type) {
    if (auto own = getHeroByGridId(pos, type)) return own;
    auto campaign = getHeroByGridId(pos, TYPE_PVE);
    if (!campaign || heroStationedIn(campaign->hero.id, TYPE_PVP)) return campaign;
    campaign->squadData->hero.push_back({campaign->hero.id, TYPE_PVP});
    return getHeroByGridId(pos, type);
}

void SquadData::addNewPlayerDatas() {
    auto& heroes = use<HeroData>();
    for (const auto& [pos, id, firstSkillLevel] : kTutorialSquad) {
        const SquadPtr position = findBy(getUserSquads(), &SquadRecord::pos, pos);
        if (!position) continue;
        // Looks for the hero under either type. One who is there already is not noted as lent, so
        // removeNewPlayerDatas will leave him in place.
        if (!findBy(position->hero, &SquadHeroRef::id, id)) {
            position->hero.push_back({id, TYPE_PVE});
            _lentPlaces.push_back({position, position->hero.back()});
        }
        // Independent of the place: a hero the player owns may be lent a position without being
        // lent himself.
        if (!heroes.getHeroById(id)) {
            _lentHeroes.push_back(heroes.addHero({.hero_id = id, .skill_level = {firstSkillLevel, 0, 0}}));
        }
    }
    heroes.initHeroAttr();
}

void SquadData::removeNewPlayerDatas() {
    // The exchange empties the list as it is read, so a second call finds nothing to take back.
    for (const SquadHeroPair& lent : std::exchange(_lentPlaces, {})) {
        eraseFirst(lent.squadData->hero, [&lent](const SquadHeroRef& hero) { return hero.id == lent.hero.id; });
    }
    // Erases the very record that addHero returned, not whatever hero has the same id.
    for (const HeroPtr& hero : std::exchange(_lentHeroes, {})) std::erase(userData().hero, hero);
    use<HeroData>().initHeroAttr();
}

// With 4 positions open and 3 filled, owning 3 heroes shows no dot, since nobody is left to place;
// owning 4 does.
bool SquadData::hasSquadsRedNotice() {
    const auto stationed = getStationedHeros(TYPE_PVE).size();
    return stationed != getUnlockedGrids().size() && userData().hero.size() > stationed;
}

bool SquadData::hasEquipRedNotice() {
    return GameConfig::isOpened(GameConfig::getUnlockEquip(), false) &&
           std::ranges::any_of(getStationedHeros(TYPE_PVE), hasEquipRedNoticeBySData);
}

bool SquadData::hasEquipRedNoticeBySData(const std::optional<SquadHeroPair>& pair) {
    // A position without an equipment list, or with every slot filled, needs no look at the
    // inventory.
    if (!pair || !pair->squadData->equip || std::ssize(*pair->squadData->equip) >= MAX_EQUIP_POSITION) return false;
    const PropList equips = use<WareHouseData>().getEquipProps();
    for (const int slot : GoodsTypeConstants::EQUIP_TYPES) {
        if (getSquadEquip(pair->squadData->pos, slot)) continue;
        // The first empty slot for which the player owns anything at all decides.
        const PropList pieces = WareHouseData::getUserPropsByPosition(slot, equips);
        if (!pieces.empty()) return canEquiped(slot, pieces);
    }
    return false;
}

bool SquadData::hasBookRedNotice() { return use<BookData>().hasBookRedNotice(); }

bool SquadData::requestChgHero(int pos, Id newHeroId, std::optional<Id> oldHeroId, int type) {
    return sendAndApply(StationHeroRequest{newHeroId, pos, type},
                        [=, this](const auto& reply) { requestChgHeroCallback(reply.position, pos, oldHeroId, type); });
}

void SquadData::requestChgHeroCallback(SquadList squads, int pos, std::optional<Id> oldHeroId, int type) {
    // Stands before any change, so that change() covers the whole exchange.
    const FightValueWatch fightValue;
    for (const SquadPtr& position : squads) {
        if (const SquadPtr held = findBy(getUserSquads(), &SquadRecord::pos, position->pos)) {
            // Equipment and books are carried over from the records held now, since setUserSquads
            // replaces those with the reply's. This has to happen before that call.
            position->equip = held->equip;
            position->book = held->book;
        }
    }
    setUserSquads(std::move(squads));
    updateHeroAttr(pos);
    // The hero who left is no longer on the position, so updateHeroAttr(pos) does not reach him,
    // and he would keep the bonuses of its equipment.
    if (oldHeroId) use<HeroData>().updateHeroAttrById(*oldHeroId);
    // The watched value concerns the campaign squad, so an arena change reports 0.
    send(chg_hero_back, {type == TYPE_PVE ? fightValue.change() : 0});
}

}  // namespace velmora
