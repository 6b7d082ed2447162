#pragma once

#include <map>
#include <optional>
#include <vector>

#include "components/tile_list.h"
#include "core/screen.h"
#include "data/pvp_data.h"
#include "data/squad_data.h"
#include "rules/squads.h"

namespace velmora {

void PvpLayerEnter();
void PvpLayerExit();

/// The arena: the player's arena squad, three drawn opponents and the squad of the one selected, with the fight
/// controls beneath. The models hold every figure; the screen only shows them and asks.
class PvpLayer final : public DrevokUIBase {
public:
    PvpLayer();

    static ScreenRecord getPopupParam() { return {PvpLayerExit, PvpLayerEnter}; }
    static int getSquadType() { return SquadData::TYPE_PVP; }

    /// Leaves for the screen below on the stack; with `fromRecord` (a replay is starting) it only goes.
    void _exitHandler(bool fromRecord = false);

private:
    void _addListeners() override;
    void _initUI() override;
    void _initLang() override;
    void _initComplete() override;
    void _onDestroy() override;

    static void _openRankHandler();
    static void _openShopHandler();
    void _openWarRecordHandler();
    void buildLists();
    void _initData(const ArenaInfo* data);
    void showMyScore() const;
    void refillOwnSquad();

    void _initItem(Node& tile, const SquadGrid& grid);
    void _initOppItem(Node& tile, const SquadPtr& entry) const;
    void _initOppHeroItem(Node& tile, OpponentRecord& opponent) const;

    void oppListChanged(const std::vector<OpponentRecord>& list);
    void _setSelectOppHero(const OpponentRecord* opponent);
    void oppSquadChanged(const PvpData::OpponentSquad& squad);
    void showOppSquad(const SquadList& squad);
    void changeHero(const SquadGrid& grid);

    // The fight controls.
    void _handleChangeHeroButton();
    void startCountdown(int seconds);
    void countdownTick();
    void stopCountdown();
    void _refreshHandler();
    void _arenaHandler();
    void buyFight();
    void confirmPurchase();

    PvpData& _pvp;
    bool _isEmptySquads;
    bool _inited = false;
    std::optional<OpponentRecord> _selectOppHero;
    std::optional<SquadList> _oppSquads;
    std::map<Id, SquadList> _dicOppSquads;
    bool _isGettingOppSquads = false;
    int _remainTime = 0;
    std::optional<TimerId> _timeIndex;
    /// The opponents, with the captain's name that the battle reads.
    std::vector<OpponentRecord> _opponents;

    Handle<TileList<SquadGrid>> _mySquadList;
    Handle<TileList<SquadPtr>> _oppSquadList;
    Handle<TileList<int>> _oppHeroList;
    /// What each own tile shows, by position.
    std::map<int, std::optional<Id>> _shownHeroes;
};

}  // namespace velmora
