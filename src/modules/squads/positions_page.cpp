/*
 * Fills the cards of the squad's positions and the total fight value, and lets the player choose a
 * hero for each position. showPosition alone decides how a card looks; fillPosition calls it and
 * then connects the buttons. The live tab and the picture made ahead of it share that function and
 * the same layout, so they look alike. The tab fills itself once on opening and afterwards follows
 * the events of SquadData and HeroData. The choice of a hero goes out through a callback to
 * SquadData, and its answer comes back as an event.
 */
#include "modules/squads/positions_page.h"

#include <string>

#include "components/fighting_effect.h"
#include "components/icon_decorations.h"
#include "core/layout_parts.h"
#include "core/routes/squads.h"
#include "core/screen_page.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "host/layout/layout.h"
#include "modules/common/guide_cues.h"
#include "modules/squads/hero_detail_popup.h"
#include "modules/squads/hero_views.h"

namespace velmora {
namespace {

/// The chooser takes the squad screen's place, so what it calls back holds nothing of that screen.
void chooseHeroFor(int pos) {
    // Looked up at the moment of the press, so the chooser learns who stands there now.
    const HeroPtr replaced = campaignHeroOn(pos);
    const auto station = [pos](const HeroRecord& chosen, std::optional<Id> replacedId) {
        use<SquadData>().requestChgHero(pos, chosen.hero_id, replacedId, SquadData::TYPE_PVE);
    };
    const auto& routes = use<SquadRoutes>();
    // The squad screen comes first as the place to return to, the chooser second as the screen to
    // open.
    use<DialogManager>().popupUI(
        routes.SquadsLayer.getPopupParam(),
        routes.ChangeHeroLayer_V2.getPopupParam({.heroId = replaced ? std::optional(replaced->hero_id) : std::nullopt,
                                                 .squadType = SquadData::TYPE_PVE,
                                                 .callback = station}));
}

void fillHero(Node& card, int pos, const HeroRecord& hero) {
    showRankedName(layoutPart<Label>(card, "mName"), hero);
    auto& head = layoutPart<Sprite>(card, "mHead");
    showHeroHead(head, hero);
    showStars(layoutPart(card, "mStars"), hero);
    // showHeroHead clears everything under the head, so the level has to be added after it.
    AddLevelForSprite(IconType::heroHead, head, hero.level);

    const HeroAttrRecord attrs = SquadData::getAttri(pos, SquadData::TYPE_PVE);
    for (const Attr attr : kMainAttrs) {
        // The code serves twice: a code of 1 fills the label mValue1 and takes its caption from
        // ATTR_NAME_1.
        const std::string code = std::to_string(codeOf(attr));
        layoutPart<Label>(card, "mValue" + code)
            .setText(Util::getLan("ATTR_NAME_" + code) + ": " + numberText(attrs[attr]));
    }
}

/// A position's card as it shows who stands there, or that it is free or still locked; its buttons call nothing yet.
void showPosition(Node& card, const SquadGrid& grid) {
    const bool open = SquadData::gridUnlocked(grid);
    // A locked position counts as having no hero, which leaves three states. Locked shows the lock
    // alone; free shows the call button and a change button titled BUTTON_GO_BATTLE; occupied
    // shows the hero, the detail button and a change button titled BUTTON_CHANGE.
    const HeroPtr hero = open ? campaignHeroOn(grid.id) : nullptr;
    layoutPart(card, "mLock").setVisible(!open);
    layoutPart<Label>(card, "mLockLevel").setText(Util::getLan("SQUAD_OPENED_LIMIT", grid.openLimit));
    layoutPart(card, "mHero").setVisible(hero != nullptr);
    layoutPart(card, "mDetailBtn").setVisible(hero != nullptr);
    if (hero) fillHero(card, grid.id, *hero);
    layoutPart(card, "mCallBtn").setVisible(open && !hero);
    auto& change = layoutPart<Button>(card, "mChangeBtn");
    change.setVisible(open);
    change.setTitle(Util::getLan(hero ? "BUTTON_CHANGE" : "BUTTON_GO_BATTLE"));
}

std::string fightValueText() {
    return Util::getLan("SQUAD_ALL_FIGHTING_VAL", SquadData::getFightingCapacity(SquadData::TYPE_PVE));
}

Node& positionCard(const Node& page, int pos) { return layoutPart(page, "mPosition" + std::to_string(pos)); }

constexpr std::string_view kPositionsLayout = "squads/Positions";

class PageSquads final : public ScreenPage {
public:
    PageSquads(DrevokUIBase& squads, Node& page) : ScreenPage("PageSquads", squads, page) {}

private:
    void _initUI() override {
        showLayout(kPositionsLayout);
        fillAll();
    }

    void _initComplete() override {
        auto& squads = use<SquadData>();
        // Every change of a position's equipment or books announces this.
        observe(squads, SquadData::squad_attr_changed,
                [this](const SquadData::PositionChange& change) { fillPosition(change.position); });
        // A change of hero redraws all cards and the total before the effect plays, so the effect
        // appears over the new figures.
        observe(squads, SquadData::chg_hero_back, [this](const SquadData::FightChange& change) {
            fillAll();
            ShowFightValEffect(change.chgFightVal);
        });
        observe(use<HeroData>(), HeroData::hero_attr_changed, [this] { showFightValue(); });
        // The watch names one step, yet playGuideStep also answers GUIDE_FOUR_4 and ignores the
        // rest.
        use<GuideRoutes>().watchGuide(owner(), GUIDE_FIVE_4, [this](int step) { playGuideStep(step); });
    }

    Node& cardOf(int pos) const { return getChild("mPosition" + std::to_string(pos)); }
    Button& getChangeButton(int pos) const { return layoutPart<Button>(cardOf(pos), "mChangeBtn"); }

    void fillAll() const {
        for (const SquadGrid& grid : SquadData::GRID_CFG) fillPosition(grid.id);
        showFightValue();
    }

    // Can be called any number of times for the same position. A number without a configuration
    // row is ignored.
    void fillPosition(int pos) const {
        const SquadGrid* grid = SquadData::getGridCfgById(pos);
        if (!grid) return;
        Node& card = cardOf(pos);
        showPosition(card, *grid);
        if (const HeroPtr hero = campaignHeroOn(pos); hero && SquadData::gridUnlocked(*grid)) {
            // The id is copied, so the handler does not depend on the hero record. On a card
            // without a hero the button is hidden, so a handler from an earlier hero can stay.
            layoutPart<Button>(card, "mDetailBtn").onClick([id = hero->hero_id] { HeroDetailLayerEntry(id); });
        }
        layoutPart<Button>(card, "mCallBtn").onClick([pos] { chooseHeroFor(pos); });
        getChangeButton(pos).onClick([pos] { chooseHeroFor(pos); });
    }

    void showFightValue() const { setText("mFightingVal", fightValueText()); }

    void playGuideStep(int step) const {
        if (step != GUIDE_FOUR_4 && step != GUIDE_FIVE_4) return;
        // GUIDE_FOUR_4 points at the change button of position 2, GUIDE_FIVE_4 at that of position
        // 3. The guide index moves on only after pointing.
        pointGuideAt(getChangeButton(step == GUIDE_FOUR_4 ? 2 : 3));
        use<GuideRoutes>().incCurGuideIndexGL(1);
    }
};

}  // namespace

std::shared_ptr<ScreenPage> createPositionsPage(DrevokUIBase& squads, Node& page) {
    return createScreen<PageSquads>(squads, page);
}

Ref<Node> positionsAhead(Size page) {
    const Layout shown = loadForPictures(kPositionsLayout, page);
    // fillPosition is passed by here, so no button gets a handler.
    for (const SquadGrid& grid : SquadData::GRID_CFG) showPosition(positionCard(*shown.root(), grid.id), grid);
    shown.setText("mFightingVal", fightValueText());
    return shown.root();
}

}  // namespace velmora
