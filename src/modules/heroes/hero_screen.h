#pragma once

#include <array>
#include <memory>
#include <vector>

#include "components/tile_list.h"
#include "core/routes/hero.h"
#include "core/screen.h"
#include "modules/heroes/hero_item.h"

namespace velmora {

class HeroMidLayer;
class HeroPageBase;

/// Every hero of the game in a strip, the selected one's portrait and cards, and three pages that make that hero grow.
class HeroLayer final : public DrevokUIBase {
public:
    explicit HeroLayer(const HeroLayerParam& param);
    ~HeroLayer() override;

    /// Selects the hero as a tap would, and scrolls the strip there.
    void setTopSelectItem(const HeroConfig& heroCfg);

private:
    static constexpr int kTabCount = 3;

    void _addListeners() override;
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;
    void initPage(Node& page, int index) override;
    void tabChangedHandler(int index, Button& button) override;

    void createHeroList();
    int positionOf(Id heroId) const;
    void scrollToHero(int position);
    HeroItem& getSelectItem() const { return _list->getSelectItem()->as<HeroItem>(); }
    const HeroConfig& getSelectHeroCfg() const { return getSelectItem().getHeroCfg(); }
    const HeroPtr& getSelectHero() const { return getSelectItem().getUHero(); }
    void showSelectedHero();
    void fillPages();
    void pageCommit();

    void observeModels();
    void heroChanged(const HeroPtr& hero);
    void heroUnlocked(const HeroPtr& hero);
    void updateTopHero(const HeroPtr& hero);
    void showLevel() const;
    void showGold() const;
    void refreshRedDot() const;
    void refreshTopHeroRedDot() const;
    void showAttrDetail() const;

    HeroLayerParam _entry;
    Handle<TileList<const HeroConfig*>> _list;
    std::shared_ptr<HeroMidLayer> _cardPanel;
    std::vector<Ref<Node>> _pageLayouts;
    /// Each is null until its tab is first selected.
    std::array<std::shared_ptr<HeroPageBase>, kTabCount> _pages;
};

void HeroLayerEnter(const HeroLayerParam& param);
/// Takes the screen's panels and popups with it, and enters nothing.
void HeroLayerExit();

void wireHeroRoutes();

}  // namespace velmora
