#pragma once

#include "data/hero_data.h"
#include "modules/heroes/hero_page.h"

namespace velmora {

/// The hero's skills, with the points and the gold that raise them.
class HeroPage2 final : public HeroPageBase {
public:
    HeroPage2(HeroLayer& heroLayer, Node& view);

private:
    void showHero() override;
    Ref<Node> createRow(int slot) const;
    void fillRows() const;
    void fillRow(Node& row, int slot, const HeroSkillEntry& entry) const;
    void showPoints() const;

    HeroSkillEntry entryOf(int slot) const;
    bool isOpened(int slot) const;
    void upgradeSkillHandler(int slot) const;
    void unlockOrangeSkillHandler(int slot) const;

    Handle<TileList<HeroSkillEntry>> _list;
};

}  // namespace velmora
