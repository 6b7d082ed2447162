#pragma once

#include "components/prop_item.h"
#include "modules/heroes/add_exp_manager.h"
#include "modules/heroes/hero_page.h"

namespace velmora {

/// The three experience potions, fed by a tap, by holding, or a level's worth at once.
class HeroPage3 final : public HeroPageBase {
public:
    explicit HeroPage3(HeroLayer& heroLayer);

    void commit() override { _manager.commit(); }

private:
    void showHero() override;
    void _onDestroy() override;
    void createTile(Node& tile, Id potionId);
    void showCounts() const;

    void startAddExpHandler(Id potionId);
    void stopAddExp() { _holding.restart(); }
    void addExpHandler(Id potionId);
    void quickTrainHandler();
    void playFeeding(Id potionId) const;
    void floatExp(Amount exp) const;

    AddExpManager _manager;
    std::map<Id, Handle<PropItem>> _cells;
    /// Of the timers of a held potion.
    Lifetime _holding;
};

}  // namespace velmora
