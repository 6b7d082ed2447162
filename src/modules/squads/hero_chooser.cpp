/*
 * Offers the player's heroes in a strip, so that one can be picked for a squad position. The strip
 * is filled once in sorted order; selecting a cell fills the detail panel and sets whether the
 * done button works. Confirming hands the chosen hero and the replaced hero's id to the caller's
 * callback, then goes back. The same screen also plays several steps of the beginner's guide,
 * which select heroes through the strip and point at its cells.
 */
#include "modules/squads/hero_chooser.h"

#include <tuple>

#include "components/hero_common.h"
#include "components/icon_decorations.h"
#include "components/tile_list.h"
#include "core/layout_parts.h"
#include "core/screen.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "modules/common/guide_cues.h"
#include "modules/squads/hero_views.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// A cell's middle stands at 155 k - 60 for the k-th hero, and 71 above the strip's foot.
constexpr float kCellPitch = 155;
// The first middle, from 155 x 1 - 60; the second hero stands at 250.
constexpr float kFirstCellMiddle = 95;
constexpr float kCellMiddleY = 71;
constexpr Color kStationedColor{255, 80, 80};

constexpr Id kGuideSecondHero = 1002;
constexpr Id kGuideThirdHero = 1003;
constexpr Id kPickSecondDialogue = 2008;
constexpr Id kConfirmSecondDialogue = 2009;
constexpr Id kPickThirdDialogue = 2011;

/// Picks the hero for one position of either squad. It sends nothing: what the choice does is up to the caller.
class ChangeHeroLayer_V2 final : public DrevokUIBase {
public:
    explicit ChangeHeroLayer_V2(ChangeHeroParam param)
        : DrevokUIBase("ChangeHeroLayer_V2",
                       {.ccbiPath = "ccb/ChangeHeroLayer_V2.ccbi", .exit = ChangeHeroLayer_V2Exit}),
          _entry(std::move(param)) {}

private:
    using Strip = TileList<HeroPtr>;

    void _addListeners() override {
        addListener("onChangeHeroLayerDoneClicked", [this] { confirm(); });
        addListener("onChangeHeroLayerBackClicked", [] { use<DialogManager>().returnPre(); });
    }

    // The callbacks are in place before setData fills the strip. The offset is the left edge of
    // the first cell, 95 - 77.5 = 17.5, and the height is 2 x 71 = 142.
    void _initUI() override {
        Node& area = getChild("mChangeHeroScrollArea");
        _strip = Strip::create(
            area,
            {.itemWidth = kCellPitch, .itemHeight = 2 * kCellMiddleY, .xOffset = kFirstCellMiddle - kCellPitch / 2},
            {.createItemCallback = [this](const HeroPtr& hero, int) { return createCell(*hero); },
             .highlightCallback = [](Node& cell, bool on) { layoutPart(cell, "mSelection").setVisible(on); },
             .selectCallback = [this](const auto& chosen) { showSelected(*chosen.data); }});
        _strip->setData(heroesInOrder());
    }

    void _initComplete() override {
        use<GuideRoutes>().watchGuide(owner(), GUIDE_FIVE_7, [this](int step) { playGuideStep(step); });
    }

    // The caller leaves heroId empty when the position has no hero yet.
    bool isEmptySquad() const { return !_entry.heroId; }
    bool isReplaced(const HeroRecord& hero) const { return _entry.heroId == hero.hero_id; }
    bool isStationed(const HeroRecord& hero) const {
        return SquadData::heroStationedIn(hero.hero_id, _entry.squadType);
    }
    Button& getDoneBtn() const { return getChild<Button>("mChangeHeroDone"); }

    /// The replaced hero, then the squad from its last position on, then the others from the highest level down.
    std::vector<HeroPtr> heroesInOrder() const {
        std::vector<HeroPtr> heroes = use<HeroData>().getHeros();
        // Keys sort upwards, so false puts the replaced hero first and the negated numbers turn
        // the order round. Position 5 gives -5 and comes before position 1 with -1. Heroes outside
        // the squad get 0 and follow, where level 40 gives -40 and comes before level 30.
        sortByKey(heroes, [this](const HeroPtr& hero) {
            const int pos = SquadData::getPosByHeroId(hero->hero_id, _entry.squadType).value_or(0);
            return std::tuple(!isReplaced(*hero), -pos, -hero->level);
        });
        return heroes;
    }

    TileCell createCell(const HeroRecord& hero) const {
        const Layout cell = loadLayout("squads/ChooserCell");
        cell.root()->setName("hero" + std::to_string(hero.hero_id));
        showHeroHead(layoutPart<Sprite>(cell, "mHead"), hero);
        showStars(layoutPart(cell, "mStars"), hero);
        AddLevelForSprite(IconType::heroHead, layoutPart(cell, "mHead"), hero.level);
        layoutPart(cell, "mStationed").setVisible(isStationed(hero));
        cell.setText("mStationedLabel", Util::getLan(isReplaced(hero) ? "IN_REPLACE" : "IN_TROOPS"));
        layoutPart(cell, "mStationedLabel").setColor(isReplaced(hero) ? COLOR_YELLOW : kStationedColor);
        return {cell.root(), &layoutPart<Button>(cell, "mCellBtn")};
    }

    void showSelected(const HeroPtr& hero) const {
        HeroCommon::fillDetail(getChild("mDetail"), hero, true);
        // When the caller gives a test, it alone decides. Without one, any hero but the replaced
        // one may be chosen.
        const auto& mayChoose = _entry.selectEnabledCallback;
        getDoneBtn().setEnabled(mayChoose ? mayChoose(*hero) : !isReplaced(*hero));
    }

    void confirm() const {
        // Needs a selected cell, as the selection is read without a test.
        const HeroRecord& hero = **_strip->getSelectItemData();
        // An empty position refuses a hero who already stands in the squad, and the screen stays
        // open. With a hero to replace, the same choice goes through to the callback.
        if (isEmptySquad() && isStationed(hero)) return CommonNote(Util::getLan("HERO_HAS_STATIONED"));
        // Runs before the screen goes back, because hero refers to data held by the strip.
        if (_entry.callback) _entry.callback(hero, _entry.heroId);
        use<DialogManager>().returnPre();
    }

    /// Of the hero's cell; the first when there is none.
    int getHeroIndex(Id heroId) const {
        const std::vector<HeroPtr>& heroes = _strip->getDatas();
        const auto found = std::ranges::find(heroes, heroId, &HeroRecord::hero_id);
        // The strip's indices count from 1, so a hero found at offset 2 gives 3. A hero who isn't
        // in the list gives 1.
        return found == heroes.end() ? 1 : static_cast<int>(found - heroes.begin()) + 1;
    }

    // The hero is selected first, since getSelectItem then returns the cell the guide has to point
    // at. The guide moves on one step afterwards.
    void pointAtHero(Id heroId) const {
        _strip->setSelectItemWithIndex(getHeroIndex(heroId));
        pointGuideAt(layoutPart<Button>(*_strip->getSelectItem(), "mCellBtn"));
        use<GuideRoutes>().incCurGuideIndexGL(1);
    }

    // Dialogue steps only play their dialogue, and the others point at a hero or the done button
    // and move the guide on. GUIDE_FOUR_8 jumps straight to GUIDE_FIVE_10, while GUIDE_FIVE_7 goes
    // on by one. Steps not listed are ignored.
    void playGuideStep(int step) const {
        switch (step) {
            case GUIDE_FOUR_5: return playGuideDialogue(kPickSecondDialogue);
            case GUIDE_FOUR_6: return pointAtHero(kGuideSecondHero);
            case GUIDE_FOUR_7: return playGuideDialogue(kConfirmSecondDialogue);
            case GUIDE_FOUR_8: pointGuideAt(getDoneBtn()); return use<GuideRoutes>().setCurGuideIndexGL(GUIDE_FIVE_10);
            case GUIDE_FIVE_5: return playGuideDialogue(kPickThirdDialogue);
            case GUIDE_FIVE_6: return pointAtHero(kGuideThirdHero);
            case GUIDE_FIVE_7: pointGuideAt(getDoneBtn()); return use<GuideRoutes>().incCurGuideIndexGL(1);
            default: return;
        }
    }

    ChangeHeroParam _entry;
    // Set in _initUI; confirming and the guide steps rely on it.
    Handle<Strip> _strip;
};

}  // namespace

void ChangeHeroLayer_V2Enter(const ChangeHeroParam& param) { openScreen<ChangeHeroLayer_V2>(param); }

void ChangeHeroLayer_V2Exit() { closeScreen<ChangeHeroLayer_V2>(); }

}  // namespace velmora
