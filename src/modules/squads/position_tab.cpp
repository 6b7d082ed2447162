/*
 * Runs a squad tab in which a strip chooses the position and a page shows its hero and attributes.
 * The derived tab adds its own slots and red dots through two virtual methods. Opening a tab
 * builds the browser, fills the strip and then selects a position; later, events from SquadData
 * refill the page or refresh everything. A position without a hero is never selected: the player
 * is sent to the positions tab instead.
 */
#include "modules/squads/position_tab.h"

#include <cmath>

#include "components/attribute_popup.h"
#include "core/layout_parts.h"
#include "data/squad_data.h"
#include "modules/squads/hero_views.h"

namespace velmora {
namespace {

void fillAttributes(Node& page, int pos) {
    const HeroAttrRecord attrs = SquadData::getAttri(pos, SquadData::TYPE_PVE);
    layoutPart<Label>(page, "mFightNum").setText(numberText(std::floor(attrs.fight_val)));
    for (const Attr attr : kAllAttrs) {
        // The loop stops at the first attribute beyond DR, so it relies on kAllAttrs being in
        // ascending order.
        if (attr > Attr::DR) break;
        layoutPart<Label>(page, "mValue" + std::to_string(codeOf(attr))).setText(numberText(std::floor(attrs[attr])));
    }
    // The record is held by value, so the details come from the same figures as the page, before
    // rounding down.
    layoutPart<Button>(page, "mDetailBtn").onClick([attrs] {
        SquadsEquipDetailLayerEntry(SquadData::getAttriDesc(attrs));
    });
}

}  // namespace

PositionTab::PositionTab(std::string name, DrevokUIBase& squads, std::string pageLayout, const PositionTabParam& param)
    : ScreenPage(std::move(name), squads, *param.page), _entry(param), _pageLayout(std::move(pageLayout)) {}

void PositionTab::_initUI() {
    // Filling a page calls the virtual fillSlots, which a base constructor could not reach, so the
    // browser is built here.
    _browser.emplace(
        showLayout("squads/PositionBrowser"), _pageLayout, [this](int pos) { select(pos); },
        [this](Node& page, int pos) { fillPage(page, pos); });
    refresh();
    // Both 0 and 1 lead straight to position 1. A request for position 4 falls back to 1 when
    // nobody stands at 4.
    if (_entry.heroSelectIndex <= 1 || !select(_entry.heroSelectIndex)) select(1);
    observe(use<SquadData>(), SquadData::squad_attr_changed, [this] { _browser->refillPage(); });
    observe(use<SquadData>(), SquadData::chg_hero_back, [this] { refresh(); });
}

// The hero is checked before anything moves, so a tap on a free position leaves highlight and page
// unchanged.
bool PositionTab::select(int pos) {
    if (!campaignHeroOn(pos)) {
        _entry.showPositions();
        return false;
    }
    _browser->highlight(pos);
    _browser->setPageNum(pos);
    return true;
}

void PositionTab::refresh() const {
    for (const SquadGrid& grid : SquadData::GRID_CFG) {
        if (!SquadData::gridUnlocked(grid)) {
            _browser->showLock(grid.id);
            continue;
        }
        const auto pair = SquadData::getHeroByGridId(grid.id, SquadData::TYPE_PVE);
        _browser->showHero(grid.id, campaignHeroOn(grid.id));
        _browser->showRedNotice(grid.id, pair && hasRedNotice(*pair));
    }
    _browser->refillPage();
}

void PositionTab::fillPage(Node& page, int pos) {
    const HeroPtr hero = campaignHeroOn(pos);
    showOnStage(page, hero);
    fillAttributes(page, pos);
    if (!hero) return;
    // Replaces the plain name that showOnStage has just written, so it must come after it.
    showRankedName(layoutPart<Label>(page, "mHeroName"), *hero);
    fillSlots(page, SquadData::getSquadDataById(pos));
}

}  // namespace velmora
