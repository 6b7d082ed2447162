#pragma once

#include "modules/heroes/hero_page.h"

namespace velmora {

/// Shows on the tile of that slot the item that the owned hero's next advance takes there, as the equipment page shows
/// it; answers whether the slot's tip shows too.
bool showAdvanceItem(Node& tile, const HeroConfig& heroCfg, const HeroPtr& hero, int slot);

/// The six items that the hero's next advance takes, and the button that makes it.
class HeroPage1 final : public HeroPageBase {
public:
    HeroPage1(HeroLayer& heroLayer, Node& view);

private:
    void showHero() override;
    void fillData() const;
    void fillTile(int slot) const;
    Node& tileOf(int slot) const { return getChild("mTile" + std::to_string(slot)); }
    void checkAdvanceEffect() const;
    void showItemWorn(int slot) const;

    void tileClickedHandler(int slot) const;
    void upgradeHandler() const;
    void openRecordPanel() const;
    void GuideUpdate(int step) const;
};

}  // namespace velmora
