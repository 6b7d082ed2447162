#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "rules/attributes.h"
#include "rules/equipment.h"
#include "rules/game_data.h"
#include "rules/records.h"

namespace velmora {

// The two squads that share the six positions.
inline constexpr int kCampaignSquad = 1;
inline constexpr int kArenaSquad = 2;
inline constexpr int kEquipSlots = 4;

/// A squad position, its cell on the battle map, and the player level that opens it.
struct SquadGrid {
    int id = 0;
    int gridId = 0;
    int openLimit = 0;
};
inline constexpr std::array<SquadGrid, 6> kSquadGrids{
    {{1, 0, 0}, {2, 1, 0}, {3, 5, 0}, {4, 6, 9}, {5, 10, 18}, {6, 11, 24}}};

/// A hero and the position on which it stands.
struct SquadHeroPair {
    SquadPtr squadData;
    SquadHeroRef hero;
};

struct StationedHero {
    int pos = 0;
    Id id = 0;
    VELMORA_FIELDS(pos, id)
};

/// In list order.
std::vector<SquadHeroPair> stationedHeroes(const SquadList& squads, int type);
std::optional<SquadHeroPair> findStationed(const SquadList& squads, int type, Id heroId);

/// Another player's positions in the shape of the player's own, each hero standing in the squad of that type.
SquadList toSquads(const std::vector<TeamPosition>& team, int type);

/// Finds an owned record by its owned id; null when it is not owned.
using OwnedLookup = std::function<const PropRecord*(Id)>;

/// Null when the position has earned no strengthen suit.
const SuitRow* activeSuit(const SquadRecord& position, const OwnedLookup& owned);
HeroAttrRecord booksBonus(const GameData& data, const SquadRecord& position);
/// Equipment, suit and books. A piece that `owned` does not find adds nothing.
HeroAttrRecord positionBonus(const GameData& data, const SquadRecord& position, const OwnedLookup& owned);

/// The fight value of one of a player's squads. In either, a hero has the bonus of its campaign position.
double squadFightValue(const GameData& data, const PlayerRecord& player, int type);

}  // namespace velmora
