/*
 * Runs the hero screen: the strip of heroes, the selected hero's portrait and card panel, and the
 * tabs. The selected icon in the strip is the one source for which hero is shown, and
 * getSelectHero reads the record from it, so the icon has to be updated before anything that
 * compares or draws the selected hero. A selection passes through showSelectedHero, which hands
 * the hero to the card panel and the pages; model events about a hero pass through heroChanged.
 * Pages may hold unsent work, so they commit when the hero or the tab changes and before the
 * screen destroys them.
 */
#include "modules/heroes/hero_screen.h"

#include <cmath>

#include "components/attribute_popup.h"
#include "core/global_events.h"
#include "core/node_effects.h"
#include "core/node_util.h"
#include "core/routes/campaign.h"
#include "core/routes/guide.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "host/audio/audio.h"
#include "modules/heroes/avatar_choice.h"
#include "modules/heroes/card_panel.h"
#include "modules/heroes/card_sources.h"
#include "modules/heroes/equipment_page.h"
#include "modules/heroes/hero_guide.h"
#include "modules/heroes/piece_panel.h"
#include "modules/heroes/result_popups.h"
#include "modules/heroes/skills_page.h"
#include "modules/heroes/training_page.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Counts from 1, as atPosition does, so a tab's number finds its layout and its page directly.
enum Tab { kEquipmentTab = 1, kSkillsTab, kTrainingTab };

/// A page of the strip: nine square cells, which the strip's height makes 932 wide.
constexpr int kHeroesPerPage = 9;
constexpr float kPageWidth = 932;
/// As its layout sizes them.
constexpr float kGlowSide = 520;
/// The portrait as the screen first shows it: the layout's "heroSelected" zooms it in from 0.88 of its size.
constexpr Size kPortraitFirst{300 * 0.88f, 360 * 0.88f};
constexpr std::string_view kLayout = "ccb/HeroLayer.ccbi";
/// The strip of heroes' icons.
constexpr std::string_view kStrip = "mRoleLayerScrollArea";

std::shared_ptr<HeroPageBase> makePage(int tab, HeroLayer& screen, Node& view) {
    switch (tab) {
        case kEquipmentTab: return createScreen<HeroPage1>(screen, view);
        case kSkillsTab: return createScreen<HeroPage2>(screen, view);
        default: return createScreen<HeroPage3>(screen, view);
    }
}

/// The list holds a head for every hero of the game, and makes the first few at once; the glow and the portrait of the
/// hero that it opens on are the largest of its pictures.
/// A hero's icon in the strip, whose height is its side.
Ref<HeroItem> makeListIcon(const HeroConfig& row, float side) {
    return makeNode<HeroItem>(row.id, HeroItemParam{.itemSize = {side, side}});
}

/// The screen's layout with what it fills in code on opening: the icons of the heroes that its strip shows first, and
/// the equipment of the first of them.
Ref<Node> heroScreenAhead() {
    Ref<Node> screen = buildForPictures(kLayout);
    auto& strip = layoutPart(*screen, kStrip);
    const float side = strip.size().height;
    // Taken by value, so the sort below leaves the model's own list alone.
    Rows<HeroConfig> listed = use<HeroData>().getHerosCfg();
    use<HeroData>().sort(listed);
    // Rounds up so that a partly visible icon counts: a strip 450 wide with a side of 100 gets 5.
    const auto shown = static_cast<std::size_t>(std::ceil(strip.size().width / side));
    for (std::size_t i = 0; i < std::min(shown, listed.size()); ++i) {
        Node& icon = strip.addChild(makeListIcon(*listed[i], side));
        icon.setPosition({(static_cast<float>(i) + 0.5f) * side, side / 2});
    }
    const HeroPtr first = listed.empty() ? nullptr : use<HeroData>().getHeroById(listed.front()->id);
    // With no hero listed, or the first one not owned, the loop does not run and the tiles stay as
    // the layout has them.
    for (int slot = 1; first && slot <= kAdvanceSlots; ++slot) {
        showAdvanceItem(layoutPart(*screen, "mTile" + std::to_string(slot)), *listed.front(), first, slot);
    }
    return screen;
}

ShownFirst heroScreenShownFirst() {
    auto& heroes = use<HeroData>();
    ShownFirst shown{.covers = {{"hero_glow.png", {kGlowSide, kGlowSide}}}, .nodes = {heroScreenAhead}};
    for (const HeroConfig* row : heroes.getHerosCfg()) shown.frames.push_back(row->name + "_head_s.png");
    // A copy, as the screen sorts the list itself when it opens.
    Rows<HeroConfig> listed = heroes.getHerosCfg();
    heroes.sort(listed);
    if (!listed.empty()) shown.covers.push_back({listed.front()->name + "_head_l.png", kPortraitFirst});
    return shown;
}

}  // namespace

HeroLayer::HeroLayer(const HeroLayerParam& param)
    : DrevokUIBase("HeroLayer", {.ccbiPath = std::string(kLayout), .exit = HeroLayerExit}), _entry(param) {}

HeroLayer::~HeroLayer() = default;

void HeroLayer::_addListeners() {
    addListener("onBtnBackClicked", [] {
        // Leaving by this button forgets the recorded panel, so the equipment page finds none to
        // reopen.
        use<PiecePanelMemory>().HERO_COM_RECORD_INFO.reset();
        switchToScreen({});
    });
    addListener("onRoleLayerHeroInfoBtnClicked", [this] { showAttrDetail(); });
}

// The order matters. The page layouts are taken out of the scroll layer before setTabs uses it.
// The card panel exists before the list, since a selection ends in showSelectedHero, which fills
// it. The list comes before the tabs, since initPage asks for the selected hero.
void HeroLayer::_initUI() {
    _pageLayouts = CCNodeUtil::removeItems(getChild("pageScrollLayer"), kTabCount);
    _cardPanel = createScreen<HeroMidLayer>(*this, getView());
    createHeroList();
    setTabs({"mTab1", "mTab2", "mTab3"}, "pageScrollLayer", _entry.selectIndex);
    showGold();
}

void HeroLayer::_initComplete() {
    observeModels();
    showFirstHeroHint(getChild("mTab2"));
    watchHeroScreenGuide(*this, getChild("mBtnBack"));
}

void HeroLayer::_onDestroy() {
    // Pages must send their work while they still exist. The null checks below cover tabs that
    // were never opened.
    pageCommit();
    if (_cardPanel) _cardPanel->destroy();
    for (const auto& page : _pages) {
        if (page) page->destroy();
    }
}

void HeroLayer::createHeroList() {
    auto& heroes = use<HeroData>();
    // Sorts the model's list in place; positionOf searches the same list, so its positions match
    // the strip's as long as that order is kept.
    heroes.sort(heroes.getHerosCfg());
    // A hero who is not listed gives 0, which becomes 1, the first icon.
    const int first = std::max(1, positionOf(_entry.initSelectHeroId));
    Node& strip = getChild(kStrip);
    const float side = strip.size().height;

    const auto createIcon = [side](const HeroConfig* row, int) -> TileCell {
        const auto icon = makeListIcon(*row, side);
        icon->getButton().setName("hero" + std::to_string(row->id));
        return {icon, &icon->getButton()};
    };
    _list = TileList<const HeroConfig*>::create(
        strip, {.itemWidth = side, .itemHeight = side, .initSelectIndexs = {first}},
        {.createItemCallback = createIcon,
         .highlightCallback = [](Node& icon, bool on) { icon.as<HeroItem>().getButton().setEnabled(!on); },
         .selectCallback = [this](const auto&) { showSelectedHero(); }});
    _list->setData(heroes.getHerosCfg());
    scrollToHero(first);
}

/// From 1; 0 for a hero who is not listed.
int HeroLayer::positionOf(Id heroId) const {
    const Rows<HeroConfig>& rows = use<HeroData>().getHerosCfg();
    const auto found = std::ranges::find(rows, heroId, &HeroConfig::id);
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin()) + 1;
}

// Shows the page that holds the position: 9 gives page 0, and 10 gives page 1, an offset of -932.
// Offsets run negative, so max stops the strip at its end: with a minOffset of -700, page 1 lands
// at -700.
void HeroLayer::scrollToHero(int position) {
    const int page = (position - 1) / kHeroesPerPage;
    _list->setOffset({std::max(-kPageWidth * static_cast<float>(page), _list->minOffset().x), _list->offset().y});
}

void HeroLayer::setTopSelectItem(const HeroConfig& heroCfg) {
    const int position = positionOf(heroCfg.id);
    if (position == 0) return;
    _list->setSelectItemWithIndex(position);
    scrollToHero(position);
}

void HeroLayer::showSelectedHero() {
    // The pages hold the previous hero until fillPages replaces it, though getSelectHeroCfg
    // already answers with the new one. Committing any later would find the new hero in the pages.
    pageCommit();
    getChild<Sprite>("mRoleLayerHeroHead").setFrame(getSelectHeroCfg().name + "_head_l.png");
    getCbiOwner().play("heroSelected");
    fillPages();
    _cardPanel->setData(getSelectHeroCfg(), getSelectHero());
    showLevel();
    refreshRedDot();
}

void HeroLayer::fillPages() {
    getChild("btnAttrDetail").setVisible(getSelectItem().isUnlocked());
    for (const auto& page : _pages) {
        if (page) page->setData(getSelectHeroCfg(), getSelectHero());
    }
}

void HeroLayer::pageCommit() {
    for (const auto& page : _pages) {
        if (page) page->commit();
    }
}

void HeroLayer::initPage(Node& page, int index) {
    Node& view = page.addChild(*atPosition(_pageLayouts, index));
    auto& built = *atPosition(_pages, index) = makePage(index, *this, view);
    // fillPages passed over this page while it was null, so it gets the current hero here.
    built->setData(getSelectHeroCfg(), getSelectHero());
}

void HeroLayer::tabChangedHandler(int index, Button&) {
    if (index == kSkillsTab) use<GuideRoutes>().removeNewFuncGuidePointer();
    getChild("mRoleUpgradeInfo").setVisible(index != kTrainingTab);
    getChild("mRoleTrainExpInfo").setVisible(index == kTrainingTab);
    pageCommit();
}

// Events about a hero carry the hero, an id or a result record, and are reduced to the pointer
// that heroChanged takes. Unlocking has its own handler, since it changes more than the icon and
// the card panel.
void HeroLayer::observeModels() {
    auto& heroes = use<HeroData>();
    for (const auto event : {HeroData::hero_changed, HeroData::upgrade_star_successful, HeroData::upgrade_successfull,
                             HeroData::compose_success}) {
        observe(heroes, event, [this](const HeroPtr& hero) { heroChanged(hero); });
    }
    observe(heroes, HeroData::equip_back, [this](const HeroData::BindResult& bind) {
        if (bind.result) heroChanged(bind.hero);
    });
    observe(heroes, HeroData::train_successful,
            [this](Id heroId) { heroChanged(use<HeroData>().getHeroById(heroId)); });
    observe(heroes, HeroData::hero_skill_level_changed, [this](const HeroData::SkillLevelChange& change) {
        heroChanged(use<HeroData>().getHeroById(change.hero_id));
    });
    observe(heroes, HeroData::unlock_successful, [this](const HeroPtr& hero) { heroUnlocked(hero); });

    const auto refreshDots = [this] {
        refreshRedDot();
        refreshTopHeroRedDot();
    };
    observe(globalDispatcher(), sweep_success, refreshDots);
    observe(use<PlayerData>(), PlayerData::skill_point_changed, refreshDots);
    observe(use<PlayerData>(), PlayerData::gold_changed, refreshDots);
    observe(use<PlayerData>(), PlayerData::gold_changed, [this] { showGold(); });
}

void HeroLayer::heroChanged(const HeroPtr& hero) {
    if (!hero) return;
    // Has to come before the comparison below: getSelectHero reads the icon, and a newly unlocked
    // hero's icon holds null until this puts the record in, so the hero would not be recognised as
    // the selected one.
    updateTopHero(hero);
    refreshRedDot();
    if (hero != getSelectHero()) return;
    // Compares with the level still on screen, so showLevel must come after. A label of 14 and a
    // hero of level 15 play the animation; a fall from 15 to 14 does not.
    if (hero->level > stringToNum(getChild<Label>("mRoleHeroLevel").text())) getCbiOwner().play("levelUp");
    showLevel();
    _cardPanel->setData(getSelectHeroCfg(), hero);
}

void HeroLayer::heroUnlocked(const HeroPtr& hero) {
    heroChanged(hero);
    if (hero != getSelectHero()) return;
    // The pages were given a null hero while this one was locked, and heroChanged does not touch
    // them.
    fillPages();
    HeroUnlockEffect(getChild("mPortraitEffects"), getSelectHeroCfg().name + "_head_l.png");
    use<Audio>().playEffect("sound/other/hero_grown.mp3");
}

void HeroLayer::updateTopHero(const HeroPtr& hero) {
    // The strip may have no icon for the hero; the red dots are refreshed either way.
    if (Node* icon = _list->getItem(positionOf(hero->hero_id))) icon->as<HeroItem>().setUHero(hero);
    refreshTopHeroRedDot();
}

void HeroLayer::showLevel() const { setText("mRoleHeroLevel", getSelectHero() ? getSelectHero()->level : 1); }

void HeroLayer::showGold() const { setText("mRoleLayerUserGoldLabel", use<PlayerData>().getGold()); }

void HeroLayer::refreshRedDot() const {
    const auto& heroes = use<HeroData>();
    const HeroConfig& row = getSelectHeroCfg();
    getChild("mRoleLayerHeroNotice").setVisible(heroes.canEquipOrComp(row) || heroes.canUnlockOrUpgradeStar(row));
    getChild("mRoleLayerSkillNotice").setVisible(heroes.canSkillUpgrade(row));
    // This outlet follows training; equipment counts towards mRoleLayerHeroNotice above.
    getChild("mRoleLayerEquipNotice").setVisible(HeroData::canTrain(row));
}

void HeroLayer::refreshTopHeroRedDot() const {
    for (const Ref<Node>& icon : _list->getItems()) icon->as<HeroItem>().refreshReddot();
}

void HeroLayer::showAttrDetail() const {
    // No popup opens when the model has no attributes for the hero.
    if (const auto attrs = use<HeroData>().getHeroAttri(getSelectHeroCfg().id)) {
        SquadsEquipDetailLayerEntry(SquadData::getAttriDesc(*attrs));
    }
}

void HeroLayerEnter(const HeroLayerParam& param) { openScreen<HeroLayer>(param); }

void HeroLayerExit() {
    // Without the hero screen nothing is closed, so a popup opened from another screen stays. The
    // popups go first, then the screen, and ClearUILayer comes last.
    if (!findScreen<HeroLayer>()) return;
    use<CampaignRoutes>().BattleInfoLayerExit();
    HeroCompPropLayerExit();
    HeroEquipSourceLayerExit();
    HeroUpgradeAdvLayerExit();
    HeroUpgradeStarLayerExit();
    closeScreen<HeroLayer>();
    ClearUILayer();
}

void wireHeroRoutes() {
    auto& routes = use<HeroRoutes>();
    routes.HeroLayer = {HeroLayerExit, HeroLayerEnter};
    routes.shownFirst = heroScreenShownFirst;
    routes.ChooseHeroHeadIconLayerEnter = ChooseHeroHeadIconLayerEnter;
    // The route passes two numbers that this popup does not take.
    routes.HeroUpgradeAdvLayerEntry = [](const HeroPtr& hero, double, double) { HeroUpgradeAdvLayerEntry(hero); };
    routes.HeroUpgradeStarLayerEntry = HeroUpgradeStarLayerEntry;
}

}  // namespace velmora
