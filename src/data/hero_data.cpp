/*
 * Keeps the player's heroes and the attributes worked out for them, and joins owned records with
 * their rows in the game tables. The records sit in userData().hero behind shared pointers, so a
 * change made through one pointer is seen by every holder. The attributes sit apart in _attrs,
 * keyed by hero id, and do not follow a record by themselves: initHeroAttr fills the table, and
 * after a change to a record updateHeroAttr has to renew its entry. Range, speed and fight value
 * are added to a copy when getHeroAttri reads an entry.
 */
#include "data/hero_data.h"

#include <fmt/format.h>

#include "core/logger.h"
#include "data/hero_attr_util.h"
#include "data/squad_data.h"
#include "rules/heroes.h"
#include "rules/lists.h"
#include "rules/skills.h"

namespace velmora {
namespace {

/// One entry for each of the hero's skills that has a row.
template <class LevelOfSlot>
std::vector<HeroSkillEntry> listSkills(Id heroId, const HeroPtr& hero, LevelOfSlot levelOf) {
    std::vector<HeroSkillEntry> entries;
    const HeroConfig* row = gameData().findHero(heroId);
    if (!row) return entries;
    int slot = 0;
    for (const Id skillId : row->skill_id) {
        // Counted before the lookup, so a skill without a row still uses up its slot: if the
        // second of three ids is missing, the entries get the levels of slots 1 and 3.
        ++slot;
        if (const SkillConfig* skill = gameData().findSkill(skillId)) {
            entries.push_back({levelOf(slot), skill, row, hero});
        } else {
            lwarn("HeroData.getSkills::cant get skill by ", skillId);
        }
    }
    return entries;
}

// Takes the attributes by value, so the stored table keeps its entry unchanged. The hero must have
// a row, and the fight value comes last because it is worked out from the filled record.
HeroAttrRecord withDisplayFields(HeroAttrRecord attrs, const HeroRecord& hero) {
    const HeroConfig& row = gameData().requireHero(hero.hero_id);
    attrs.atk_range = row.range;
    attrs.speed = row.gap;
    attrs.fight_val = heroFightValue(gameData(), hero, attrs);
    return attrs;
}

}  // namespace

Rows<HeroConfig>& HeroData::getHerosCfg() {
    // Filled on first use and then kept, so an order given by sort lasts. The list holds pointers
    // into the hero table, not copies of its rows.
    if (_herosCfg.empty()) {
        for (const HeroConfig& row : gameData().hero) _herosCfg.push_back(&row);
    }
    return _herosCfg;
}

Rows<SkillConfig> HeroData::getSkills(Id id) {
    Rows<SkillConfig> skills;
    for (const HeroSkillEntry& entry : listSkills(id, nullptr, [](int) { return 1; })) skills.push_back(entry.skillCfg);
    return skills;
}

int HeroData::getHeroMaxStar(Id id) {
    const HeroConfig* row = getHeroCfgById(id);
    return row ? maxStar(*row) : maxStar(HeroConfig{});
}

bool HeroData::isRareHero(Id id) {
    const HeroConfig* row = getHeroCfgById(id);
    return row && isRare(*row);
}

const std::vector<HeroPtr>& HeroData::getHeros() const { return userData().hero; }

// Does not look for a record with the same id; the caller must know that the hero is new.
HeroPtr HeroData::addHero(HeroRecord hero) {
    return userData().hero.emplace_back(std::make_shared<HeroRecord>(std::move(hero)));
}

void HeroData::addHeros(const std::vector<HeroRecord>& heroes) {
    for (const HeroRecord& hero : heroes) addHero(hero);
}

HeroPtr HeroData::getHeroById(Id id) const { return findBy(getHeros(), &HeroRecord::hero_id, id); }

// A missing hero or row is logged, yet the result is still returned, so callers must check both
// pointers.
HeroInfo HeroData::getHeroInfo(const HeroPtr& hero) {
    const HeroInfo info{hero, hero ? getHeroCfgById(hero->hero_id) : nullptr};
    if (!info.heroCfg) lerror("HeroData.getHeroInfo cant get the hero or its row", hero);
    return info;
}

std::vector<HeroPtr> HeroData::getUnStationedHeros(int type) const {
    return filtered(getHeros(), [=](const HeroPtr& hero) { return !SquadData::heroStationedIn(hero->hero_id, type); });
}

std::vector<HeroPtr> HeroData::getHerosByStar(int star) const {
    return filtered(getHeros(), [=](const HeroPtr& hero) { return hero->star >= star; });
}

std::vector<HeroSkillEntry> HeroData::getHeroSkills(Id id) const {
    const HeroPtr hero = getHeroById(id);
    return listSkills(id, hero, [&hero](int slot) {
        if (!hero) return 1;
        const int* level = atPosition(hero->skill_level, slot);
        // An owned hero whose level list is shorter than the skill list gets 0 for the slots
        // beyond it.
        return level ? *level : 0;
    });
}

std::vector<HeroSkillEntry> HeroData::getBattleHeroSkills(Id id) const {
    const HeroPtr hero = getHeroById(id);
    if (!hero) return {};
    return listSkills(id, hero, [&hero](int slot) { return battleSkillLevel(*hero, slot); });
}

// Empty when the hero is not owned, has no row, or has no skill in the slot that the quality
// opens.
std::optional<Id> HeroData::getNewOpenedSkill(Id id) const {
    const HeroPtr hero = getHeroById(id);
    const HeroConfig* row = getHeroCfgById(id);
    const Id* skill = hero && row ? atPosition(row->skill_id, skillSlotOpenedAt(hero->quality)) : nullptr;
    return skill ? std::optional(*skill) : std::nullopt;
}

// Replaces the whole table without sending an event; the heroes and squads must be in place before
// the call.
void HeroData::initHeroAttr() {
    _attrs = HeroAttrUtil::calcHerosAttr(getHeros(), SquadData::TYPE_PVE, SquadData::getUserSquads());
}

void HeroData::updateHeroAttr(const HeroPtr& hero) {
    if (!hero) return;
    // Creates the entry if there is none, which is how a hero from addHero gets attributes. It is
    // stored before the event, so listeners read the new values.
    _attrs[hero->hero_id] = HeroAttrUtil::caleHeroAttr(*hero, SquadData::TYPE_PVE, SquadData::getUserSquads());
    send(hero_attr_changed, HeroPtr(hero));
}

std::optional<HeroAttrRecord> HeroData::getHeroAttri(Id id) const {
    const HeroPtr hero = getHeroById(id);
    // An owned hero can still lack an entry, if it was added and its attributes were not yet
    // worked out.
    if (!hero || !_attrs.contains(id)) return std::nullopt;
    return withDisplayFields(_attrs.at(id), *hero);
}

HeroAttrRecord HeroData::getHeroAttri1(const HeroRecord& hero, const SquadList& squads) {
    return withDisplayFields(HeroAttrUtil::caleHeroAttr(hero, SquadData::TYPE_PVE, squads), hero);
}

double HeroData::getSkillFightingVal(const HeroRecord& hero) { return skillFightValue(gameData(), hero); }

double HeroData::getFightingValById(Id id) const { return getHeroAttri(id).value_or(HeroAttrRecord{}).fight_val; }

// The star's value multiplies each of the row's increments: a value of 1.5 and an hp_incr of 20
// give 30.
HeroGrowth HeroData::getHeroIncrs(const HeroRecord& hero) {
    const HeroRankConfig* star = gameData().findHeroRank(hero.star);
    const HeroConfig* row = getHeroCfgById(hero.hero_id);
    if (!star || !row) return {};
    return {star->value * row->hp_incr, star->value * row->attack_incr, star->value * row->armor_incr,
            star->value * row->resistance_incr};
}

void HeroData::printAttr(Id id) const {
    ldebug("-----------------------printAttr---------------------hero_id:", id);
    if (const auto attrs = getHeroAttri(id)) {
        for (const Attr attr : kAllAttrs) ldebug(fmt::format("{}={}", shortName(attr), (*attrs)[attr]));
        ldebug(fmt::format("atk_range={}", attrs->atk_range));
        ldebug(fmt::format("speed={}", attrs->speed));
        ldebug(fmt::format("fight_val={}", attrs->fight_val));
    }
    ldebug("=======================printAttr=====================");
}

void HeroData::updateHero(const HeroChange& change, HeroPtr hero, bool announce) {
    // A hero passed in takes precedence over the id in the change, so such a caller can leave
    // hero_id out.
    if (!hero) hero = getHeroById(change.hero_id);
    if (!hero) return;
    hero->level = change.level.value_or(hero->level);
    hero->exp = change.exp.value_or(hero->exp);
    hero->quality = change.quality.value_or(hero->quality);
    hero->star = change.star.value_or(hero->star);
    if (change.skill_level) hero->skill_level = *change.skill_level;
    if (!announce) return;
    // Renewed before hero_changed goes out, so its listeners find attributes that match the
    // record.
    updateHeroAttr(hero);
    send(hero_changed, hero);
}

void HeroData::updateHeroSkillLevel(Id heroId, int index, int skillLevel) {
    const HeroPtr hero = getHeroById(heroId);
    if (!hero) return lwarn("HeroData.updateHeroSkillLevel cant get hero by ", heroId);
    // An index outside the level list changes nothing and sends no event.
    if (int* level = atPosition(hero->skill_level, index)) {
        *level = skillLevel;
        send(hero_skill_level_changed, {heroId, index, skillLevel});
    }
}

std::optional<HeroAttrRecord> getHeroAttrByHeroIDWithSquadInfo(Id heroId) {
    const HeroAttrTable& table = use<HeroData>().CUR_USER_HERO_ATTR_TBL();
    const auto found = table.find(heroId);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

std::optional<HeroAttrRecord> getHeroAttrByHeroIDWithoutSquadInfo_1(Id heroId) {
    auto attrs = getHeroAttrByHeroIDWithSquadInfo(heroId);
    if (!attrs) return attrs;
    // The stored figures already contain this bonus, so it is taken off again: 130 stored with a
    // bonus of 30 gives 100. Only kMainAttrs are touched.
    const HeroAttrRecord bonus = SquadData::getSquadAttrs(heroId, SquadData::TYPE_PVE);
    for (const Attr attr : kMainAttrs) (*attrs)[attr] -= bonus[attr];
    return attrs;
}

}  // namespace velmora
