#pragma once

#include "components/prop_item.h"
#include "modules/heroes/add_exp_manager.h"
#include "modules/heroes/hero_page.h"

namespace velmora {

/// The three experience potions, fed by a tap, by holding, or a level's worth at once.
class HeroPage3 final : public HeroPageBase {
public:
    HeroPage3(HeroLayer& heroLayer, Node& view);

    void commit() override { _manager.commit(); }

private:
    void showHero() override;
    void createTile(Node& tile, Id potionId);
    void showCounts() const;

    void startAddExpHandler(Id potionId);
    void stopAddExp() { stopTicking(); }
    void addExpHandler(Id potionId);
    void quickTrainHandler();
    void playFeeding(Id potionId) const;
    void floatExp(Amount exp) const;

    AddExpManager _manager;
    std::map<Id, Handle<PropItem>> _cells;
};

}  // namespace velmora
