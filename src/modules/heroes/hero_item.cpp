/*
 * Draws a hero's icon from the table row and, if the hero is owned, from the record in HeroData.
 * The constructor and setUHero both end in fillData, which redraws the icon through the same
 * setters that are open to callers.
 */
#include "modules/heroes/hero_item.h"

#include "components/icon_decorations.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

constexpr int kStarBarTag = 4;

}  // namespace

HeroItem::HeroItem(Id heroId, const HeroItemParam& param)
    : Node(param.itemSize),
      _heroCfg(gameData().requireHero(heroId)),
      _uHero(use<HeroData>().getHeroById(heroId)),
      _param(param),
      _layout(loadLayout("heroes/HeroItem.ccbi")) {
    LayoutUtil::centerAndScaleIn(addChild(_layout.root()));
    fillData();
}

void HeroItem::setUHero(HeroPtr uHero) {
    _uHero = std::move(uHero);
    fillData();
}

void HeroItem::fillData() {
    auto& head = layoutPart<Sprite>(_layout, "mHead");
    head.setFrame(_heroCfg.name + "_head_s.png");
    head.setGrey(!isUnlocked());
    head.setColor(isUnlocked() ? COLOR_ENABLE : COLOR_DISABLE);
    layoutPart(_layout, "mLock").setVisible(!isUnlocked());
    layoutPart(_layout, "mLevelBack").setVisible(isUnlocked());
    // Removed here and not left to setStar, as a hero who is not owned skips setStar and would
    // keep the old stars.
    _layout.root()->removeChildByTag(kStarBarTag);
    setQuality(_uHero ? _uHero->quality : 0);
    if (_uHero) {
        setStar(_uHero->star);
        setLevel(_uHero->level);
    }
    // The mark needs an owned hero, a caller that wants it and a place in the TYPE_PVE squad; the
    // squad is not looked up unless the first two hold.
    setInBattle(_uHero && _param.inBattleEnabled && SquadData::heroStationedIn(_heroCfg.id, SquadData::TYPE_PVE));
    refreshReddot();
}

void HeroItem::refreshReddot() {
    layoutPart(_layout, "mRedNotice").setVisible(_param.redDotEnabled && use<HeroData>().hasRed(_heroCfg));
}

void HeroItem::setLevel(int level) { _layout.setText("mIconLevel", std::to_string(level)); }

void HeroItem::setStar(int star) { AddMedalForHeroIcon(*_layout.root(), star, kStarBarTag, maxStar(_heroCfg)); }

void HeroItem::setQuality(int quality) { getQualityIcon().setFrame(GetQualityByGrade(quality)); }

void HeroItem::setInBattle(bool inBattle) { layoutPart(_layout, "mInBattle").setVisible(inBattle); }

}  // namespace velmora
