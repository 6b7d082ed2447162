#include "modules/squads/positions_page.h"

#include "components/fighting_effect.h"
#include "components/icon_decorations.h"
#include "core/layout_parts.h"
#include "core/routes/squads.h"
#include "core/screen_page.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "modules/common/guide_cues.h"
#include "modules/squads/hero_detail_popup.h"
#include "modules/squads/hero_views.h"

namespace velmora {
namespace {

/// The chooser takes the squad screen's place, so what it calls back holds nothing of that screen.
void chooseHeroFor(int pos) {
    const HeroPtr replaced = campaignHeroOn(pos);
    const auto station = [pos](const HeroRecord& chosen, std::optional<Id> replacedId) {
        use<SquadData>().requestChgHero(pos, chosen.hero_id, replacedId, SquadData::TYPE_PVE);
    };
    const auto& routes = use<SquadRoutes>();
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
    AddLevelForSprite(IconType::heroHead, head, hero.level);

    const HeroAttrRecord attrs = SquadData::getAttri(pos, SquadData::TYPE_PVE);
    for (const Attr attr : kMainAttrs) {
        const std::string code = std::to_string(codeOf(attr));
        layoutPart<Label>(card, "mValue" + code)
            .setText(Util::getLan("ATTR_NAME_" + code) + ": " + numberText(attrs[attr]));
    }
    layoutPart<Button>(card, "mDetailBtn").onClick([id = hero.hero_id] { HeroDetailLayerEntry(id); });
}

class PageSquads final : public ScreenPage {
public:
    PageSquads(DrevokUIBase& squads, Node& page) : ScreenPage("PageSquads", squads, page) {}

private:
    void _initUI() override {
        showLayout("squads/Positions");
        fillAll();
    }

    void _initComplete() override {
        auto& squads = use<SquadData>();
        // Every change of a position's equipment or books announces this.
        observe(squads, SquadData::squad_attr_changed,
                [this](const SquadData::PositionChange& change) { fillPosition(change.position); });
        observe(squads, SquadData::chg_hero_back, [this](const SquadData::FightChange& change) {
            fillAll();
            ShowFightValEffect(change.chgFightVal);
        });
        observe(use<HeroData>(), HeroData::hero_attr_changed, [this] { showFightValue(); });
        use<GuideRoutes>().watchGuide(owner(), GUIDE_FIVE_4, [this](int step) { playGuideStep(step); });
    }

    Node& cardOf(int pos) const { return getChild("mPosition" + std::to_string(pos)); }
    Button& getChangeButton(int pos) const { return layoutPart<Button>(cardOf(pos), "mChangeBtn"); }

    void fillAll() const {
        for (const SquadGrid& grid : SquadData::GRID_CFG) fillPosition(grid.id);
        showFightValue();
    }

    void fillPosition(int pos) const {
        const SquadGrid* grid = SquadData::getGridCfgById(pos);
        if (!grid) return;
        const bool open = SquadData::gridUnlocked(*grid);
        const HeroPtr hero = open ? campaignHeroOn(pos) : nullptr;

        Node& card = cardOf(pos);
        layoutPart(card, "mLock").setVisible(!open);
        layoutPart<Label>(card, "mLockLevel").setText(Util::getLan("SQUAD_OPENED_LIMIT", grid->openLimit));
        layoutPart(card, "mHero").setVisible(hero != nullptr);
        layoutPart(card, "mDetailBtn").setVisible(hero != nullptr);
        if (hero) fillHero(card, pos, *hero);

        auto& call = layoutPart<Button>(card, "mCallBtn");
        call.setVisible(open && !hero);
        call.onClick([pos] { chooseHeroFor(pos); });
        Button& change = getChangeButton(pos);
        change.setVisible(open);
        change.setTitle(Util::getLan(hero ? "BUTTON_CHANGE" : "BUTTON_GO_BATTLE"));
        change.onClick([pos] { chooseHeroFor(pos); });
    }

    void showFightValue() const {
        setLang("mFightingVal", "SQUAD_ALL_FIGHTING_VAL", SquadData::getFightingCapacity(SquadData::TYPE_PVE));
    }

    void playGuideStep(int step) const {
        if (step != GUIDE_FOUR_4 && step != GUIDE_FIVE_4) return;
        pointGuideAt(getChangeButton(step == GUIDE_FOUR_4 ? 2 : 3));
        use<GuideRoutes>().incCurGuideIndexGL(1);
    }
};

}  // namespace

std::shared_ptr<ScreenPage> createPositionsPage(DrevokUIBase& squads, Node& page) {
    return createScreen<PageSquads>(squads, page);
}

}  // namespace velmora
