/*
 * Searches squad lists by squad type, builds such a list from another player's team, and adds up
 * what a position gives its hero. positionBonus joins the equipment, the suit chosen by activeSuit
 * and the books summed by booksBonus. squadFightValue looks up that bonus for each stationed hero
 * and passes it through heroAttributes to heroFightValue. Equipment entries hold only owned ids,
 * so their records are reached through an OwnedLookup.
 */
#include "rules/squads.h"

#include "rules/books.h"
#include "rules/heroes.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kSlotsWithClosedOnes = 6;

}  // namespace

// One position can hold heroes of both squads, so the type is checked for each hero, not for each
// position.
std::vector<SquadHeroPair> stationedHeroes(const SquadList& squads, int type) {
    std::vector<SquadHeroPair> pairs;
    for (const SquadPtr& position : squads) {
        for (const SquadHeroRef& hero : position->hero) {
            if (hero.type == type) pairs.push_back({position, hero});
        }
    }
    return pairs;
}

std::optional<SquadHeroPair> findStationed(const SquadList& squads, int type, Id heroId) {
    for (const SquadPtr& position : squads) {
        for (const SquadHeroRef& hero : position->hero) {
            if (hero.type == type && hero.id == heroId) return SquadHeroPair{position, hero};
        }
    }
    return std::nullopt;
}

SquadList toSquads(const std::vector<TeamPosition>& team, int type) {
    SquadList squads;
    for (const auto& [pos, hero, equip, book] : team) {
        SquadRecord position{.pos = pos, .equip = equip, .book = book};
        // A position without a hero, or with hero id 0, still gets its record, so the result
        // matches the team entry for entry.
        if (hero && hero->hero_id != 0) {
            position.hero.push_back({hero->hero_id, type});
            position.heroPvp = hero;
        }
        squads.push_back(std::make_shared<SquadRecord>(std::move(position)));
    }
    return squads;
}

const SuitRow* activeSuit(const SquadRecord& position, const OwnedLookup& owned) {
    if (!position.equip) return nullptr;
    // Counts the entries, not the pieces found: a list of 4 or 6 goes on, while 5 or fewer than 4
    // earns no suit.
    if (const auto worn = std::ssize(*position.equip); worn != kEquipSlots && worn != kSlotsWithClosedOnes) {
        return nullptr;
    }
    std::optional<int> lowest;
    for (const SquadEquipRef& entry : *position.equip) {
        if (const PropRecord* piece = owned(entry.id)) {
            // The weakest piece found sets the suit: strengthen levels 7, 5, 9 and 6 look up 5.
            // The first piece is compared with itself.
            lowest = std::min(piece->strengthen, lowest.value_or(piece->strengthen));
        }
    }
    // Stays empty when none of the entries is owned, which differs from a lowest level of 0.
    return lowest ? strengthenSuitAt(*lowest) : nullptr;
}

HeroAttrRecord booksBonus(const GameData& data, const SquadRecord& position) {
    HeroAttrRecord bonus;
    if (!position.book) return bonus;
    for (const PropRecord& book : *position.book) {
        // The position holds whole book records, so no OwnedLookup is needed. An unknown item, or
        // one that is not a book, adds nothing.
        if (const PropConfig* row = data.findProp(book.prop_id); row && row->isBook()) {
            bonus += bookAttrs(*row, book.strengthen);
        }
    }
    return bonus;
}

HeroAttrRecord positionBonus(const GameData& data, const SquadRecord& position, const OwnedLookup& owned) {
    HeroAttrRecord bonus;
    if (position.equip) {
        for (const SquadEquipRef& entry : *position.equip) {
            const PropRecord* piece = owned(entry.id);
            const PropConfig* row = piece ? data.findProp(piece->prop_id) : nullptr;
            if (row) bonus += equipmentAttrs(*row, *piece);
        }
    }
    if (const SuitRow* suit = activeSuit(position, owned)) bonus += suit->bonus;
    return bonus += booksBonus(data, position);
}

double squadFightValue(const GameData& data, const PlayerRecord& player, int type) {
    // Holds a reference to `player`, so it must not outlive this call.
    const OwnedLookup owned = [&player](Id id) { return findBy(player.prop, &PropRecord::id, id).get(); };
    double sum = 0;
    for (const SquadHeroPair& pair : stationedHeroes(player.position, type)) {
        const HeroPtr hero = findBy(player.hero, &HeroRecord::hero_id, pair.hero.id);
        // A stationed hero missing from the player's hero list counts for nothing.
        if (!hero) continue;
        const auto home = findStationed(player.position, kCampaignSquad, hero->hero_id);
        // A hero who stands only in the arena squad still counts, but with an empty bonus.
        const HeroAttrRecord bonus = home ? positionBonus(data, *home->squadData, owned) : HeroAttrRecord{};
        sum += heroFightValue(data, *hero, heroAttributes(data, *hero, bonus));
    }
    return sum;
}

}  // namespace velmora
