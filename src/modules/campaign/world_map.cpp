/*
 * Shows the campaign one city at a time and leads from there to stages, heroes, squads and energy.
 * The city and the kind of stage on show live in the shared CampaignState, and PveData remembers
 * the last city of each tab. A change of city passes through changeScene, which stores the new
 * view and selects its tab; onTabSelected then either moves on to another city or calls showCity
 * to draw. The layer also plays the dialogues that follow certain first wins and the guide's steps
 * on the map. Other modules reach all this through the routes wired at the end.
 */
#include "modules/campaign/world_map.h"

#include <fmt/core.h>

#include "components/buy_energy_alert.h"
#include "components/energy_display.h"
#include "core/dialogs.h"
#include "core/global_events.h"
#include "core/logger.h"
#include "core/node_effects.h"
#include "core/routes/guide.h"
#include "core/routes/hero.h"
#include "core/routes/squads.h"
#include "core/tab_bar.h"
#include "core/unlock_levels.h"
#include "data/campaign_state.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "data/red_notice_manager.h"
#include "host/audio/audio.h"
#include "host/director.h"
#include "modules/campaign/city_bar.h"
#include "modules/campaign/limited_stage.h"
#include "modules/campaign/stage_map.h"
#include "modules/campaign/stage_panel.h"
#include "modules/campaign/star_chests.h"

namespace velmora {
namespace {

constexpr Id kGuideStageId = 100102;
constexpr double kNoticeRefreshSeconds = 4;
/// How much wider than the window its layout makes the map.
constexpr float kMapOverhang = 200;

using View = PveData::ActionData;

// A request for the newest elite city goes first, then the view remembered last, then the newest
// city opened with normal stages. A view with id 0 counts as none.
View firstView(bool newestElite) {
    std::optional<View> view = use<PveData>().getLastActionData();
    if (newestElite) view = View{PveData::getLastElitePve().sceneId, kEliteStages};
    if (view && view->id != 0) return *view;
    const auto& opened = userData().pve_scene;
    // A damaged record may list no stage at all; the map then opens where a new player's does.
    return View{opened.empty() ? kGuideStageId : opened.back().id, kNormalStages};
}

/// Where the elite tab leads from a city whose own elite stages are closed; city 0 for nowhere.
View nearestEliteView(Id cityId) {
    // The view remembered for the elite tab goes first, then the elite record found for this city,
    // and the player's last elite stage is the final resort.
    if (const auto remembered = use<PveData>().getActionData(kEliteStages)) return *remembered;
    if (const PassPtr record = PveData::getUserOpenedElitePve(cityId)) return {record->scene_id, kEliteStages};
    lwarn("WorldMapLayer.tabChangedHandler cant get pve by ", cityId);
    return {PveData::getLastElitePve().sceneId, kEliteStages};
}

void onGoHeroBtnClicked() {
    use<DialogManager>().popupUI({WorldMapLayerExit}, use<HeroRoutes>().HeroLayer.getPopupParam());
}

void onGoSquadsBtnClicked() {
    use<DialogManager>().popupUI({WorldMapLayerExit, WorldMapLayerEnter},
                                 use<SquadRoutes>().SquadsLayer.getPopupParam());
}

void onWorldMapLayerBackClick() {
    use<Audio>().stopMusic();
    switchToScreen({});
}

void onEnergyBuyClicked() {
    // A purchase that would pass the limit is refused whole, not cut down; one that lands exactly
    // on the limit is allowed.
    if (use<PlayerData>().getEnergy() + kEnergyPerPurchase > MAX_FINAL_ENERGY_VALUE) {
        return CommonNote(Util::getLan("POPUP_NOTICE_EnergyMax"), NoteType::unique);
    }
    if (userData().limit.buy_energy >= userVipData().energy_buy_num) {
        return CommonNote(Util::getLan("POPUP_NOTICE_BuyEnergyMax"), NoteType::unique);
    }
    // The callback belongs to the whole run and not to the map, because other screens use this
    // function too, through the campaign routes.
    BuyEnergyAlert({.buyOKCallback = {wholeRun(), [](bool bought) {
                                          if (bought) CommonDiamondRefreshFuc();
                                      }}});
}

void explainLockedStage(const PassConfig& stage) {
    const std::vector<TextValue> lines{
        fmt::format("{}LV:{}", Util::getLan("POPUP_NOTICE_StageNeedLevel"), stage.level_limit),
        Util::getLan("Desc_PvepassNotOpen")};
    createPopupExt7(Util::getLan("Worldmap_PopupTitle_NotOpen"), CreateMultiLabelLayer(lines));
}

void onStageClicked(const PassConfig& stage) {
    // A stage without a record is locked, so its tap ends in an explanation and leaves the shared
    // state as it was.
    if (!PveData::pveOpened(stage.id)) return explainLockedStage(stage);
    auto& state = use<CampaignState>();
    state.StageInfoTable = {&stage, PveData::pveOpened(stage.id)};
    // The next opening of the map compares this with the stages whose first win has a dialogue.
    state.lastBattlePveId = stage.id;
    BattleInfoLayerEntry(stage, {.pveType = state.curEctype, .UILayerExit = WorldMapLayerExit});
}

/// One city at a time, with its normal or its elite stages.
class WorldMapLayer final : public DrevokUIBase {
public:
    explicit WorldMapLayer(const WorldMapParam& param)
        : DrevokUIBase("WorldMapLayer", {.ccbiPath = "ccb/WorldMapLayer.ccbi", .exit = WorldMapLayerExit}),
          _firstView(firstView(param.newestElite)) {}

private:
    void _addListeners() override {
        addListener("onWorldMapLayerBackClick", onWorldMapLayerBackClick);
        addListener("onGoSquadsBtnClicked", onGoSquadsBtnClicked);
        addListener("onEnergyBuyClicked", onEnergyBuyClicked);
        addListener("onLeftPageClicked", [this] { _cities.turnPages(-1); });
        addListener("onRightPageClicked", [this] { _cities.turnPages(1); });
        addListener("onLimitBattleClicked", [this] { _banner.onLimitBattleClicked(); });
        // The chest is captured by value, so each listener keeps its own number, from 1 to 3.
        for (int chest = 1; chest <= StarChests::kCount; ++chest) {
            addListener(fmt::format("onPveTreasure{}Clicked", chest),
                        [=, this] { _chests.onPveTreasureClicked(chest); });
        }
    }

    void _initUI() override {
        // The order matters here. The dialogues need the last battle's id before it is cleared,
        // and changeScene needs both the tab bar and the city buttons to exist.
        _state.bWorldMapLayerOpen = true;
        // Stars may have been won since the map was last open, so the cached sums are dropped
        // before the chests are set up.
        use<PveData>().invalidStarCache();
        playPostBattleDialogues();
        _tabBar.emplace(std::vector{&getChild<Button>("mBtnNormal"), &getChild<Button>("mBtnEcs")},
                        TabBarParam{.selectIndex = 0, .callback = [this](int tab, Button&) {
                                        onTabSelected(tab);
                                        showSelectedTab();
                                    }});
        WorldMapSetUserEnergy();
        _cities.CityScenceScrollCreate();
        // A battle that opened a city has left its id here, though nothing of it is on show.
        _state.CitySenceId = 0;
        changeScene(_firstView);
        // The dialogues have been chosen by now; with 0 here playAfterFirstWin matches none of its
        // stages.
        _state.lastBattlePveId = 0;
        if (RedNoticeManager::hasNotice()) CommonGaiZhangEffect(getChild("mBackNotice"));
    }

    void _initComplete() override {
        // The watch is tied to this screen's owner, as its callback uses the screen's buttons.
        _guide.watchGuide(owner(), GUIDE_SEVEN, [this](int step) { MapGuideUpdate(step); });
        _guide.GetEquipTips();
        setScheduleCallback([this] { _cities.limitBattleNoteUpdate(); }, kNoticeRefreshSeconds);
        observe(use<PlayerData>(), PlayerData::energy_changed, [this] { WorldMapSetUserEnergy(); });
    }

    void _onDestroy() override {
        _state.bWorldMapLayerOpen = false;
        // With no city set, the next changeScene cannot take its view for the one already on show.
        _state.CitySenceId = 0;
        _guide.closeGetEquipTips();
    }

    void WorldMapSetUserEnergy() const {
        CreateEnergyTime(getChild("mWorldMapEnergeTimeLayer"), getChild<ProgressBar>("mEnergyProgressBar"));
    }

    /// Ends by selecting the tab, whose handler draws the city.
    void changeScene(View view) {
        // Nothing is redrawn for the view already on show; the kind must match too, since one city
        // has both normal and elite stages.
        if (view.id == _state.CitySenceId && view.type == _state.curEctype) return;
        Button* button = _cities.buttonOf(view.id);
        if (!button) return lwarn("WorldMapLayer.changeScene cant get button with ", view.id);
        // A closed city only has its button dimmed, and the view on show stays as it is.
        if (!PveData::sceneOpened(view.id, view.type)) return button->setColor(COLOR_DISABLE);
        // City and kind are stored before the tab is selected, because the tab's handler reads
        // both: with the old kind still in place it would turn to the remembered city instead of
        // drawing this one.
        _state.CitySenceId = _state.BattlePveCityId = view.id;
        _state.curEctype = view.type;
        _tabBar->changeTabWithIndex(view.type);
        use<Audio>().playMusic(fmt::format("sound/music/{}_bgm.mp3", view.id));
    }

    // Runs for a tap and again from within changeScene. Say city A is on show with normal stages
    // and the elite tab remembers city B: the tap calls changeScene for B, which stores B and the
    // elite kind and selects the tab again. This second call finds the kind already equal to the
    // tab and draws B.
    void onTabSelected(int tab) {
        if (tab == kEliteStages) {
            _guide.removeNewFuncGuidePointer();
            // Returning here leaves the stored kind alone, so showSelectedTab puts the buttons
            // back to the normal tab.
            if (const Access elite = PveData::eliteIsUnlocked(); !elite)
                return CommonNote(elite.text, NoteType::unique);
            // The city on show may have only normal stages open, so the tab leads to a city where
            // elite ones are. If there is none, changeScene finds no button and the view stays.
            if (!PveData::eliteOpened(_state.CitySenceId)) return changeScene(nearestEliteView(_state.CitySenceId));
        }
        const auto remembered = use<PveData>().getActionData(tab);
        // The test on the kind ends the exchange with changeScene; without it the handler would
        // not get to drawing a remembered city.
        if (tab != _state.curEctype && remembered) return changeScene(*remembered);
        // Reached when changeScene has already stored this view, or when the tab remembers no city
        // and keeps the present one.
        _state.curEctype = tab;
        showCity();
    }

    /// The tab that was tapped may have led nowhere.
    void showSelectedTab() const {
        // The button of the kind on show is disabled, so only the other one can be tapped. It goes
        // by the stored kind and not by the tab tapped.
        getChild<Button>("mBtnNormal").setEnabled(_state.isElitePve());
        getChild<Button>("mBtnEcs").setEnabled(!_state.isElitePve());
    }

    void showCity() {
        // Remembers this city for its tab, which is where onTabSelected returns to after a visit
        // to the other tab.
        use<PveData>().setActionData(_state.curEctype, _state.CitySenceId);
        setText("mCityName", gameData().requireScene(_state.CitySenceId).name);
        _chests.initSceneTreasure();
        _cities.refreshCityBarState();
        _stages.MapScrollCreate();
        _banner.checkShowLimitBattle();
        _cities.limitBattleNoteUpdate();
    }

    // At most one of these plays, as each asks for a different last stage. The first leads on to
    // the heroes when its dialogue ends, and the third also points at the elite tab, but only if
    // its dialogue did play.
    void playPostBattleDialogues() const {
        playAfterFirstWin(100106, HERO_ADVANCED_1, 4009, onGoHeroBtnClicked);
        playAfterFirstWin(100114, SKILL_UPGRADE_1, 4011);
        if (playAfterFirstWin(100120, ELITE_COPY, 4015))
            _guide.SetPointerForBtn(getChild("mBtnEcs"), PointerSide::below);
    }

    // Plays when the last battle was this stage, was won, and the stage counts as passed. The tag
    // is marked as done with the dialogue, so later wins on the same stage stay silent. Returns
    // whether it played, for a caller that has more to show.
    bool playAfterFirstWin(Id stageId, int marker, Id dialogue, std::function<void()> followUp = {}) const {
        const int tag = GetNewFuncTagByLevel(marker);
        if (_state.lastBattlePveId != stageId || !_state.bBattleWin || !PveData::pvePassed(stageId)) return false;
        if (_guide.IsNewFuncEnd(tag)) return false;
        _guide.TalkLayerEnter(dialogue, std::move(followUp), true);
        _guide.NewFuncGuideEnd(tag);
        return true;
    }

    // Steps that play a dialogue or point at a stage move the guide on by one as soon as they are
    // shown. GUIDE_SIX_10 returns early, because its tap sets the guide's place itself, and other
    // steps are left alone.
    void MapGuideUpdate(int step) const {
        switch (step) {
            case GUIDE_SIX_3:
            case GUIDE_SIX_9: _guide.TalkLayerEnter(step == GUIDE_SIX_3 ? 2014 : 2017, {}, false); break;
            case GUIDE_SIX_4:
                // The forced tap opens the stage directly and does not depend on the button's own
                // handler.
                _guide.GuideLayerEnter(
                    _stages.buttonOf(kGuideStageId), [] { onStageClicked(gameData().requirePass(kGuideStageId)); },
                    PointerSide::above);
                break;
            case GUIDE_SIX_10: return pointHome();
            default: return;
        }
        _guide.incCurGuideIndexGL(1);
    }

    void pointHome() const {
        const auto goHome = [] {
            // The map is left first, and the guide then jumps to GUIDE_SEVEN instead of moving on
            // by one.
            onWorldMapLayerBackClick();
            use<GuideRoutes>().setCurGuideIndexGL(GUIDE_SEVEN);
        };
        _guide.GuideLayerEnter(&getChild("mWorldMapBackBtn"), goHome, PointerSide::left);
    }

    CampaignState& _state = use<CampaignState>();
    const GuideRoutes& _guide = use<GuideRoutes>();
    View _firstView;
    std::optional<TabBar> _tabBar;
    StageMap _stages{*this, onStageClicked};
    // A tap on a city keeps the kind of stage on show.
    CityBar _cities{*this, [this](Id cityId) { changeScene({cityId, _state.curEctype}); }};
    StarChests _chests{*this};
    LimitedStageBanner _banner{*this};
};

/// The map of the city that it opens on, which is a little wider than the window, so that it can drift behind the
/// stages.
Ref<Node> cityBarAhead() {
    // What is loaded ahead assumes an opening without newestElite; with it, the map may open on
    // another city.
    const View view = firstView(false);
    return CityBar::pageAhead(view.id, view.type);
}

ShownFirst worldMapShownFirst() {
    const Size box{winSize().width + kMapOverhang, winSize().height};
    return {.covers = {{fmt::format("WorldMap_{}.png", firstView(false).id), box}}, .nodes = {cityBarAhead}};
}

}  // namespace

void WorldMapLayerEnter(const WorldMapParam& param) {
    // Cleared before the screen opens, so that the new map finds no dialogue waiting.
    if (param.dropPendingDialogue) use<CampaignState>().ShowDialogId = 0;
    openScreen<WorldMapLayer>(param);
}

void WorldMapLayerExit() {
    // ClearUILayer is given no screen, so it is called only while the map is the one found open.
    if (findScreen<WorldMapLayer>()) ClearUILayer();
}

// Must run before another module uses these routes; the daily copies, for example, call the energy
// purchase and the stage panel through them.
void wireCampaignRoutes() {
    auto& routes = use<CampaignRoutes>();
    routes.WorldMapLayer = {WorldMapLayerExit, WorldMapLayerEnter};
    routes.shownFirst = worldMapShownFirst;
    routes.BattleInfoLayerEntry = BattleInfoLayerEntry;
    routes.BattleInfoLayerExit = BattleInfoLayerExit;
    routes.onEnergyBuyClicked = onEnergyBuyClicked;
}

}  // namespace velmora
