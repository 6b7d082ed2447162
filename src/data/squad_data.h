#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/observer.h"
#include "core/user_data.h"
#include "data/attr_text.h"
#include "data/prop_info.h"
#include "rules/api/book.h"
#include "rules/api/squad.h"
#include "rules/squads.h"

namespace velmora {

/// A piece of equipment and a squad position.
struct EquipPlace {
    Id id = 0;
    int position = 0;
};

/// The six positions with their two squads and their equipment. A `type` is TYPE_PVE or TYPE_PVP.
class SquadData : public Observer {
public:
    static constexpr int TYPE_PVE = kCampaignSquad;
    static constexpr int TYPE_PVP = kArenaSquad;
    static constexpr int MAX_EQUIP_POSITION = kEquipSlots;
    static constexpr auto GRID_CFG = kSquadGrids;
    /// In the order of the squad screen's cells.
    static constexpr std::array GRID_CFG_ARRANGE{GRID_CFG[1], GRID_CFG[3], GRID_CFG[5],
                                                 GRID_CFG[0], GRID_CFG[2], GRID_CFG[4]};

    struct PositionChange {
        int position;
    };
    /// Of the campaign squad.
    struct FightChange {
        double chgFightVal;
    };

    static constexpr Event<EquipPlace> add_squad_equip{"add_squad_equip"};
    static constexpr Event<EquipPlace> remove_squad_equip{"remove_squad_equip"};
    static constexpr Event<BookPlace> add_squad_book{"add_squad_book"};
    static constexpr Event<PositionChange> squad_attr_changed{"squad_attr_changed"};
    static constexpr Event<FightChange> chg_hero_back{"chg_hero_back"};
    static constexpr Event<FightChange> quick_equip_success{"quick_equip_success"};
    static constexpr Event<FightChange> equip_success{"equip_success"};
    static constexpr Event<> takeoff_equip_success{"takeoff_equip_success"};

    static const SquadList& getUserSquads() { return userData().position; }
    static void setUserSquads(SquadList squads) { userData().position = std::move(squads); }

    // Positions.
    static const SquadGrid* getGridCfgById(int pos);
    static bool gridUnlocked(const SquadGrid& grid) { return userData().level >= grid.openLimit; }
    static bool gridUnlockedByPos(int pos);
    static std::vector<SquadGrid> getUnlockedGrids();
    /// The place, from 1, of a position in GRID_CFG_ARRANGE.
    static std::optional<int> getViewTag(int pos);
    static SquadPtr getSquadDataById(int pos, const SquadList& squads = getUserSquads());

    // Who stands where.
    static std::vector<SquadHeroPair> getStationedHeros(int type, const SquadList& squads = getUserSquads());
    static std::vector<StationedHero> getPVStationedHeros(int type = TYPE_PVE,
                                                          const SquadList& squads = getUserSquads());
    static std::optional<SquadHeroPair> getHeroByGridId(int pos, int type, const SquadList& squads = getUserSquads());
    static std::optional<SquadHeroPair> getHeroById(Id heroId, int type, const SquadList& squads = getUserSquads());
    static std::optional<SquadHeroRef> getHero(const SquadPtr& position, int type);
    static bool heroStationedIn(Id heroId, int type, const SquadList& squads = getUserSquads());
    /// In either squad.
    static bool heroStationedIn_1(Id heroId);
    static std::optional<int> getPosByHeroId(Id heroId, int type);
    static SquadList filterEmptySquad(const SquadList& squads, int type);
    /// Fills an empty arena position with its campaign hero. The server is not told.
    static std::optional<SquadHeroPair> getHeroOrAddPveHeroByGridId(int pos, int type);

    /// Lends a full squad for the first battle.
    void addNewPlayerDatas();
    /// Takes back what was lent, and nothing else.
    void removeNewPlayerDatas();

    // Equipment. Ids are owned ids.
    static PropInfoPtr getSquadEquip(int pos, int slot);
    /// The position that wears the item; null when it is free.
    static SquadPtr isEquipedByProp(const PropInfoPtr& item);
    static bool isEquiped(Id id);
    /// Goes by the item's own record alone.
    static bool isOnlyEquiped(Id id);
    /// The campaign hero of the position that wears it.
    static std::optional<SquadHeroRef> getHeroByEquipId(Id id);
    /// Whether there is a free piece for that slot.
    static bool canEquiped(int slot);
    static bool canEquiped(int slot, const PropList& userEquips);
    void addSquadEquip(const EquipPlace& place);
    void removeSquadEquip(const EquipPlace& place, bool sendMsg = true);
    /// Without event or recomputation.
    static void removeSquadEquipByPropId(Id id);

    // Attributes.
    /// Recomputes the campaign hero of that position.
    void updateHeroAttr(int pos);
    /// Recomputes every hero of the position that wears the piece.
    static void updateAttrByEquipId(Id id);
    /// What a hero's position adds. Pieces are looked up in the player's own inventory, so in another player's
    /// squads only the books count.
    static HeroAttrRecord getSquadAttrs(Id heroId, int type, const SquadList& squads = getUserSquads());
    /// Of the hero on that position; all 0 when it is empty.
    static HeroAttrRecord getAttri(int pos, int type, const SquadList& squads = getUserSquads());
    /// The first eight attributes, and those of the others that are not 0, but never healing.
    static std::vector<AttriEntry> getAttriDesc(const HeroAttrRecord& attrs);
    /// The position's strengthen suit; null when it has none.
    static const SuitRow* hasOpenedIntensifySuite(const SquadPtr& position);
    static double getFightingCapacity(int type);
    static double getGridFightingVal(int pos, int type);

    // Red dots.
    static bool hasRedNotice() { return hasSquadsRedNotice() || hasEquipRedNotice() || hasBookRedNotice(); }
    static bool hasSquadsRedNotice();
    static bool hasEquipRedNotice();
    static bool hasEquipRedNoticeBySData(const std::optional<SquadHeroPair>& pair);
    static bool hasBookRedNotice();

    // Requests. Each says whether it went out.
    bool requestChgHero(int pos, Id newHeroId, std::optional<Id> oldHeroId, int type);
    /// Puts the best free piece into each empty slot.
    bool requestQuickEqip(int pos);
    bool requestEquip(Id id, int pos, int slot);
    bool requestEquipTakeoff(Id id, int pos);

private:
    void requestChgHeroCallback(SquadList squads, int pos, std::optional<Id> oldHeroId, int type);
    void requestQuickEqipCallback(const QuickEquipRequest::Reply& reply);
    void requestEquipCallback(const EquipRequest::Reply& reply, int slot, int pos);
    void requestEquipTakeoffCallback(const UnequipRequest::Reply& reply, int pos);

    std::vector<SquadHeroPair> _lentPlaces;
    std::vector<HeroPtr> _lentHeroes;
};

}  // namespace velmora
