/*
 * Builds the arena screen around three tile lists: the player's own squad, the drawn opponents and
 * the squad of the selected one. Requests go out through PvpData and SquadData, and results come
 * back as observed events that refill the lists, so no method here waits for a reply. Selecting an
 * opponent sets _selectOppHero and then _oppSquads, at once from the cache or later from
 * oppSquadChanged, and the fight controls read both. The lists must be built before _initData runs
 * or an event arrives, since the handlers refill them without a check.
 */
#include "modules/arena/arena_layer.h"

#include <fmt/core.h>

#include <numeric>

#include "base/error.h"
#include "components/head_effect.h"
#include "components/icon_decorations.h"
#include "core/colors.h"
#include "core/layout_parts.h"
#include "core/node_effects.h"
#include "core/routes/arena.h"
#include "core/routes/guide.h"
#include "core/routes/squads.h"
#include "core/unlock_levels.h"
#include "data/hero_data.h"
#include "data/lookups.h"
#include "data/rank_list_data.h"
#include "data/squad_data.h"
#include "host/audio/audio.h"
#include "link/requests.h"
#include "modules/arena/war_record.h"
#include "modules/arena/war_rules.h"

namespace velmora {
namespace {

constexpr double kSecondRequestMillis = 1200;
// One cell for each place of the grid. showOppSquad cuts the squad it shows to this length.
constexpr int kPositionCount = static_cast<int>(SquadData::GRID_CFG.size());
constexpr int kArenaOpponents = 3;
constexpr float kSquadCell = 131;
constexpr Size kOpponentCell{310, 135};
constexpr float kStarRowScale = 0.75f;
/// How a rich rival's portrait frame is moved and enlarged on its layer, which the tile sizes and places to suit.
constexpr Point kRivalFrameOffset{-10, -12};
constexpr float kRivalFrameScale = 1.4f;

// The children of a tile, by tag.
enum OwnTile : int {
    kSelection = 2,
    kHead = 3,
    kQuality = 4,
    kLevelBack = 5,
    kLevel = 6,
    kButton = 7,
    kStars = 8,
    kAdd = 9
};
enum OpponentTile : int { kCaptain = 1, kName = 3, kOppLevel = 4, kScore = 5, kHighlight = 8, kEffect = 9 };

std::string scoreLine(Amount score) { return Util::getLan("BATTLE_SOCRE") + ":" + std::to_string(score); }

/// A hero of either squad: head, quality, level and stars.
void showHero(const Node& tile, const HeroRecord& hero, const HeroConfig& row) {
    layoutPart<Sprite>(tile, kHead).setFrame(row.name + "_head_s.png");
    layoutPart<Sprite>(tile, kQuality).setFrame(GetQualityByGrade(hero.quality));
    layoutPart<Label>(tile, kLevel).setText(fmt::format("lv{}", hero.level));
    Node& stars = layoutPart(tile, kStars);
    // The holder is emptied first so that medals from an earlier fill do not stay beside the new
    // ones.
    stars.removeAllChildren();
    stars.setScale(kStarRowScale);
    AddMedalForHeroIcon(stars, hero.star, kNoTag, HeroData::getHeroMaxStar(row.id));
    // Undoes hideHero, which hides these same four tags; a part added to one list belongs in the
    // other too.
    for (const int tag : {kHead, kLevel, kLevelBack, kStars}) layoutPart(tile, tag).setVisible(true);
}

/// Each new opponent lands like a stamp, once it stands in its place.
void stampTile(Node& tile) {
    // A stamp still running is ended and its scale undone, so that the new one starts from full
    // size.
    tile.stopAllActions();
    tile.setScale(1);
    tile.setIgnoresAnchor(true);
    tile.setAnchor(kCentreAnchor);  // It grows from its middle.
    CommonGaiZhangEffect(tile);
}

void hideHero(const Node& tile) {
    for (const int tag : {kHead, kLevel, kLevelBack, kStars}) layoutPart(tile, tag).setVisible(false);
    // The quality sprite is not hidden with the rest: an empty or locked cell still shows it, with
    // its picture set back.
    layoutPart<Sprite>(tile, kQuality).setFrame("Hero_quality1.png");
}

/// The two squads: six cells in two rows, that never scroll.
TileListParam squadListParam() {
    return {.direction = ScrollView::Direction::vertical,
            .itemWidth = kSquadCell,
            .itemHeight = kSquadCell,
            .bounceable = false,
            .initSelectIndexs = {},
            .highlightEnabled = false};
}

}  // namespace

// _isEmptySquads is read once, from the squad stationed when the screen is made. While it is true,
// _initItem takes its heroes from getHeroOrAddPveHeroByGridId; the first chg_hero_back ends that.
PvpLayer::PvpLayer()
    : DrevokUIBase("RobWarLayer", {.ccbiPath = "ccb/RobWarLayer.ccbi", .exit = PvpLayerExit}),
      _pvp(use<PvpData>()),
      _isEmptySquads(SquadData::getPVStationedHeros(getSquadType()).empty()) {}

void PvpLayer::_addListeners() {
    addListener("onRobWarListClicked", _openRankHandler);
    addListener("onRobWarShopClicked", _openShopHandler);
    addListener("onRobWarRecordClicked", [this] { _openWarRecordHandler(); });
    addListener("onRobWarRulesClicked", [this] { WarRulesLayerEnter(_pvp.getMyRank()); });
    addListener("onRobWarChangeClicked", [this] { _refreshHandler(); });
    addListener("onRobWarRobClicked", [this] { _arenaHandler(); });
    addListener("onRobWarBackClicked", [this] { _exitHandler(); });
}

void PvpLayer::_openRankHandler() { use<ArenaRoutes>().RankingListLayerEntry({.selectIndex = RankListData::TAB_RANK}); }

void PvpLayer::_openShopHandler() { use<ArenaRoutes>().MineShop(ShopTypeConstants::ARENA); }

void PvpLayer::_openWarRecordHandler() {
    // The log can call back after this arena has closed. Testing the captured owner first keeps
    // the call from closing a newer arena that findScreen might return instead.
    WarRecordLayerEnter({.closeCallback = [screen = owner()] {
        if (!screen.alive()) return;
        if (PvpLayer* arena = findScreen<PvpLayer>()) arena->_exitHandler(true);
    }});
}

void PvpLayer::_initUI() {
    // A replay started from the log comes back to the log.
    if (std::exchange(use<WarRecordFlag>().WAR_RECORD_LAYER, false)) _openWarRecordHandler();
}

void PvpLayer::_initLang() {
    setLang("mRobWarLayerTitle", "ARENA_TITLE");
    setLang("mRobWarTitleBack", "BUTTON_BACK");
    setLang("mRobWarTitleRob", "BUTTON_FIRE");
    setLang("mRobWarButtonList", "BUTTON_RANKINGLIST");
    setLang("mRobWarButtonShop", "ROB_button_reward");
    setLang("mRobWarButtonRecord", "ROB_button_warRecord");
    setLang("mRobWarButtonRules", "ROB_button_rules");
    setLang("mRobWarDescNext", "Desc_NextFight");
    getChild("mRobWarDescNext").setVisible(false);
    setText("mRobWarCountDownTime", "");
    setLang("mRobWarDescPleaseChoose", "Desc_ChooseEnemy");
    setLang("mRobWarDescMyRank", "ROB_desc_myRank");
    setLang("mRobWarRewardDesc", "ARENA_TIPS1");
    setText("mRobWarEnemyFight", "");
    setText("mRobWarMyFight", "");
}

void PvpLayer::_initComplete() {
    use<Audio>().playMusic("sound/music/main.mp3");
    buildLists();

    observe(_pvp, PvpData::init_ok, [this] {
        // The delayed request below tests this flag, so it is sent only if no answer has come by
        // then.
        _inited = true;
        _initData(_pvp.info());
    });
    observe(_pvp, PvpData::opp_hero_list_changed, [this](const auto& list) { oppListChanged(list); });
    observe(_pvp, PvpData::opp_squad_changed, [this](const auto& squad) { oppSquadChanged(squad); });
    observe(use<SquadData>(), SquadData::chg_hero_back, [this] {
        // After a change of heroes _initItem must read only what is really stationed, so this is
        // cleared before the refill.
        _isEmptySquads = false;
        refillOwnSquad();
        showMyScore();
    });

    _setSelectOppHero(nullptr);
    // Without data the fight count and the rank show 0, while the own squad, the score and the
    // wait already come from the models.
    _initData(nullptr);
    _pvp.requestInit();
    // The first request is dropped while another holds the line, as when coming back from the picker or a replay.
    setTimeout(
        [this] {
            whenLineIsFree(*this, [this] {
                if (!_inited) _pvp.requestInit();
            });
        },
        kSecondRequestMillis);
}

// The scheduled tick holds a bare `this`, so it must be cancelled before the screen goes.
void PvpLayer::_onDestroy() { stopCountdown(); }

void PvpLayer::buildLists() {
    const auto heroTile = [this] { return loadPart("ccb/RobWarHeroTile.ccbi").root(); };
    TileListCallbacks<SquadGrid> own;
    own.createItemCallback = [this, heroTile](const SquadGrid& grid, int) {
        const Ref<Node> tile = heroTile();
        _initItem(*tile, grid);
        return TileCell(tile, &layoutPart<Button>(*tile, kButton));
    };
    own.selectCallback = [this](const TileSelection<SquadGrid>& chosen) {
        if (chosen.data) changeHero(*chosen.data);
    };
    _mySquadList = TileList<SquadGrid>::create(getChild("mRobLayerRightHeadArea"), squadListParam(), std::move(own));

    TileListCallbacks<SquadPtr> theirs;
    theirs.createItemCallback = [this, heroTile](const SquadPtr& entry, int) {
        const Ref<Node> tile = heroTile();
        _initOppItem(*tile, entry);
        // These tiles get no button and the list no select callback: the opponent's squad is only
        // looked at.
        return TileCell(tile);
    };
    _oppSquadList = TileList<SquadPtr>::create(getChild("mRobLayerLeftHeadArea"), squadListParam(), std::move(theirs));

    TileListCallbacks<int> rivals;
    rivals.createItemCallback = [this](int place, int) {
        const Ref<Node> tile = loadPart("ccb/RobWarRivalTile.ccbi").root();
        // The list carries positions, not records, so that _initOppHeroItem can write heroName
        // into the _opponents entry itself. Selecting the tile then copies the record with that
        // name in it.
        _initOppHeroItem(*tile, _opponents.at(place));
        return TileCell(tile, &layoutPart<Button>(*tile, kButton));
    };
    rivals.initCallback = [](Node& tile, int, int) { stampTile(tile); };
    // The selected opponent cannot be selected again.
    rivals.highlightCallback = [](Node& tile, bool on) {
        layoutPart(tile, kHighlight).setVisible(on);
        layoutPart<Button>(tile, kButton).setEnabled(!on);
    };
    rivals.selectCallback = [this](const TileSelection<int>& chosen) {
        if (chosen.data) _setSelectOppHero(&_opponents.at(*chosen.data));
    };
    _oppHeroList = TileList<int>::create(getChild("mRobWarChooseRight"),
                                         {.direction = ScrollView::Direction::vertical,
                                          .itemWidth = kOpponentCell.width,
                                          .itemHeight = kOpponentCell.height,
                                          .bounceable = false,
                                          .initSelectIndexs = {}},
                                         std::move(rivals));
}

void PvpLayer::_initData(const ArenaInfo* data) {
    const int count = data ? data->count : 0;
    setText("mRobWarDescRemain",
            Util::getLan("PVP_Changce") + ":" + std::to_string(count) + "/" + std::to_string(PvpData::MAX_ARENA_COUNT));
    setText("mRobWarRank", data ? data->rank : 0);
    refillOwnSquad();
    showMyScore();
    _handleChangeHeroButton();
}

// The player's own score goes to mRobWarEnemyFight, and mRobWarMyFight takes the selected
// opponent's, so go by the value and not by the label's name.
void PvpLayer::showMyScore() const { setText("mRobWarEnemyFight", scoreLine(_pvp.getMyScore())); }

// The data are the cells of the grid, not the heroes. _initItem looks up the hero while it fills a
// tile, so setting the same cells again is enough to show a change.
void PvpLayer::refillOwnSquad() { _mySquadList->setData({SquadData::GRID_CFG.begin(), SquadData::GRID_CFG.end()}); }

void PvpLayer::_initItem(Node& tile, const SquadGrid& grid) {
    layoutPart(tile, kSelection).setVisible(false);
    layoutPart(tile, kAdd).setVisible(false);
    // The old entry goes before the early returns below, so that a locked or emptied position
    // leaves changeHero no hero to replace.
    _shownHeroes.erase(grid.id);
    auto& button = layoutPart<Button>(tile, kButton);
    if (!SquadData::gridUnlocked(grid)) {
        button.setTouchEnabled(false);
        hideHero(tile);
        layoutPart<Sprite>(tile, kHead).setFrame("sharing_lock.png");
        // hideHero has just hidden the head sprite, which carries the lock picture here, so it has
        // to be shown again.
        layoutPart(tile, kHead).setVisible(true);
        return;
    }
    button.setTouchEnabled(true);
    const auto stationed = _isEmptySquads ? SquadData::getHeroOrAddPveHeroByGridId(grid.id, getSquadType())
                                          : SquadData::getHeroByGridId(grid.id, getSquadType());
    if (!stationed) {
        hideHero(tile);
        layoutPart(tile, kAdd).setVisible(true);
        return;
    }
    const Id heroId = stationed->hero.id;
    _shownHeroes[grid.id] = heroId;
    const HeroInfo info = use<HeroData>().getHeroInfo(heroId);
    // A hero can be stationed while its record or its config row is not found. The tile then shows
    // only "lv0", but the id stays in _shownHeroes, so the picker is still told which hero is
    // being replaced.
    if (!info.hero || !info.heroCfg) {
        hideHero(tile);
        layoutPart<Label>(tile, kLevel).setText("lv0");
        layoutPart(tile, kLevel).setVisible(true);
        layoutPart(tile, kLevelBack).setVisible(true);
        return;
    }
    showHero(tile, *info.hero, *info.heroCfg);
}

void PvpLayer::_initOppItem(Node& tile, const SquadPtr& entry) const {
    layoutPart(tile, kSelection).setVisible(false);
    // The entry may be null, may hold no hero, or may name a hero without a static row. In each
    // case the tile is hidden but keeps its place in the list.
    const HeroConfig* row = entry && entry->heroPvp ? GetStaticHeroById(entry->heroPvp->hero_id) : nullptr;
    tile.setVisible(row != nullptr);
    if (row) showHero(tile, *entry->heroPvp, *row);
}

void PvpLayer::_initOppHeroItem(Node& tile, OpponentRecord& opponent) const {
    // The single space stays as the name when the captain has no static row. The method is const,
    // yet it changes the record it is given, which must therefore be the one in _opponents and not
    // a copy.
    opponent.heroName = " ";
    if (CanAddHeadEffect(opponent.vip)) {
        CreateHeadEffect(layoutPart(tile, kEffect), kRivalFrameOffset).setScale(kRivalFrameScale);
    }
    auto& head = layoutPart<Sprite>(tile, kCaptain);
    const HeroConfig* captain = GetStaticHeroById(opponent.captain);
    head.setVisible(captain != nullptr);
    if (captain) {
        head.setFrame(captain->name + "_head_y.png");
        opponent.heroName = captain->name;
    }
    layoutPart<Label>(tile, kName).setText(opponent.name);
    layoutPart<Label>(tile, kOppLevel).setText(fmt::format("LV:{}", opponent.level));
    layoutPart<Label>(tile, kScore).setText(Util::getLan("BATTLE_SOCRE") + std::to_string(opponent.score));
}

void PvpLayer::oppListChanged(const std::vector<OpponentRecord>& list) {
    // The squad belonged to the earlier draw. Until another one arrives, _arenaHandler asks the
    // player to choose an opponent.
    _oppSquads.reset();
    _isGettingOppSquads = false;
    _opponents = list;
    // Of five opponents received the last two are dropped, giving the positions 0, 1 and 2; with
    // two received the list has 0 and 1.
    if (_opponents.size() > static_cast<std::size_t>(kArenaOpponents)) _opponents.resize(kArenaOpponents);
    std::vector<int> places(_opponents.size());
    std::iota(places.begin(), places.end(), 0);
    _oppHeroList->setData(std::move(places));
}

void PvpLayer::_setSelectOppHero(const OpponentRecord* opponent) {
    // The tiles are emptied first, so that the former opponent's squad is not on show while the
    // new one is fetched.
    _oppSquadList->setData({});
    // A copy is kept because the pointer can lead into _opponents, which oppListChanged replaces.
    _selectOppHero = opponent ? std::optional(*opponent) : std::nullopt;
    if (!opponent) {
        // A squad still waiting for the line is not asked for now, so the fight button must not wait for it.
        _oppSquads.reset();
        _isGettingOppSquads = false;
    }
    getChild("mRobWarDescPleaseChoose").setVisible(!opponent);
    setText("mRobWarMyFight", opponent ? scoreLine(opponent->score) : "");
    if (!opponent) return;
    if (const auto fetched = _dicOppSquads.find(opponent->uid); fetched != _dicOppSquads.end()) {
        return showOppSquad(fetched->second);
    }
    _isGettingOppSquads = true;
    // A tap that meets the quiet sync on the line still fetches the squad.
    whenLineIsFree(*this, [this, uid = opponent->uid] {
        // The line may come free only after another opponent was tapped. Comparing uids means that
        // just the one still selected is asked for.
        if (_selectOppHero && _selectOppHero->uid == uid) _pvp.requestOppSquads(uid);
    });
}

void PvpLayer::oppSquadChanged(const PvpData::OpponentSquad& squad) {
    _isGettingOppSquads = false;
    if (!_selectOppHero || squad.uid != _selectOppHero->uid) return;
    // A failed reply is not cached, so the next selection of this opponent asks again.
    if (!squad.isOK) return _oppSquads.reset();
    _dicOppSquads[squad.uid] = squad.data;
    showOppSquad(squad.data);
}

void PvpLayer::showOppSquad(const SquadList& squad) {
    // The whole squad is kept for the fight request, and only the copy on show is cut. With six
    // cells, a squad of seven entries fills six tiles and still fights with seven.
    _oppSquads = squad;
    SquadList shown = squad;
    if (shown.size() > static_cast<std::size_t>(kPositionCount)) shown.resize(kPositionCount);
    _oppSquadList->setData(std::move(shown));
    setText("mRobWarMyFight", scoreLine(_selectOppHero->score));
}

void PvpLayer::changeHero(const SquadGrid& grid) {
    const auto shown = _shownHeroes.find(grid.id);
    // No entry means that the tile was empty or locked, and the picker then opens without a
    // current hero.
    const std::optional<Id> current = shown == _shownHeroes.end() ? std::nullopt : shown->second;
    // The picker calls back once this screen has gone, so it keeps only values.
    const auto chosen = [pos = grid.id](const HeroRecord& hero, std::optional<Id> replaced) {
        use<SquadData>().requestChgHero(pos, hero.hero_id, replaced, getSquadType());
    };
    use<DialogManager>().popupUI(getPopupParam(),
                                 use<SquadRoutes>().ChangeHeroLayer_V2.getPopupParam(
                                     {.heroId = current, .squadType = getSquadType(), .callback = chosen}));
}

void PvpLayer::_exitHandler(bool fromRecord) {
    // Both ways out end the countdown at once; the later call from _onDestroy then finds no timer.
    stopCountdown();
    if (!fromRecord) return use<DialogManager>().returnPre();
    use<DialogManager>().removeUI(PvpLayerEnter);
    PvpLayerExit();
}

void PvpLayerEnter() {
    openScreen<PvpLayer>();
    auto& guide = use<GuideRoutes>();
    const int tag = GetNewFuncTagByLevel(use<UnlockLevels>().LEVEL_ROBWAR_UNLOCK);
    // The guide step of this unlock counts as done once the arena has been entered. The test keeps
    // later entries from ending it again.
    if (!guide.IsNewFuncEnd(tag)) guide.NewFuncGuideEnd(tag);
}

void PvpLayerExit() { closeScreen<PvpLayer>(); }

}  // namespace velmora
