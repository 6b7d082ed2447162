/*
 * Draws a hero into nodes that belong to other screens. The functions keep no state: each takes
 * the node to fill and reads names and limits from the game tables. A hero's configured name
 * serves both as the stem of its picture files and as the key of its translated name.
 */
#include "modules/squads/hero_views.h"

#include "components/icon_decorations.h"
#include "core/colors.h"
#include "core/layout_parts.h"
#include "data/hero_data.h"
#include "data/squad_data.h"

namespace velmora {
namespace {

const std::string& nameKeyOf(const HeroRecord& hero) { return gameData().requireHero(hero.hero_id).name; }

}  // namespace

HeroPtr campaignHeroOn(int pos) {
    const auto pair = SquadData::getHeroByGridId(pos, SquadData::TYPE_PVE);
    return pair ? use<HeroData>().getHeroById(pair->hero.id) : nullptr;
}

void showHeroHead(Sprite& head, const HeroRecord& hero) {
    // The same sprite is filled again on a refresh, so what an earlier fill hung under it has to
    // go first.
    head.removeAllChildren();
    head.setFrame(nameKeyOf(hero) + "_head_s.png");
    AddQualityForSprite(head, hero.quality);
}

void showStars(Node& bar, const HeroRecord& hero) {
    bar.removeAllChildren();
    AddMedalForHeroIcon(bar, hero.star, kNoTag, HeroData::getHeroMaxStar(hero.hero_id));
}

void showRankedName(Label& label, const HeroRecord& hero) {
    label.setText(GetFinalHeroName(nameKeyOf(hero), hero.quality));
    label.setColor(GetFinalHeroQualityColor(hero.quality));
}

void showOnStage(Node& page, const HeroPtr& hero) {
    // One of the two parts is shown and the other hidden, so a reused page cannot keep the
    // previous hero on view.
    layoutPart(page, "mNoHero").setVisible(!hero);
    layoutPart(page, "mHeroOnStage").setVisible(hero != nullptr);
    if (!hero) return;
    layoutPart<Sprite>(page, "mPortrait").setFrame(nameKeyOf(*hero) + "_head_l.png");
    layoutPart<Label>(page, "mHeroName").setText(Util::getLan(nameKeyOf(*hero)));
}

}  // namespace velmora
