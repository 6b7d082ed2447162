#pragma once

#include "core/layout_parts.h"
#include "host/ui.h"
#include "rules/records.h"
#include "rules/tables.h"

namespace velmora {

struct HeroItemParam {
    bool redDotEnabled = true;
    /// Marks a hero of the campaign squad.
    bool inBattleEnabled = true;
    Size itemSize{90, 90};
};

/// The square icon of one hero, owned or not. It observes nothing: its owner redraws it.
class HeroItem : public Node {
public:
    explicit HeroItem(Id heroId, const HeroItemParam& param = {});

    const HeroConfig& getHeroCfg() const { return _heroCfg; }
    /// Null for a hero who is not owned.
    const HeroPtr& getUHero() const { return _uHero; }
    bool isUnlocked() const { return _uHero != nullptr; }
    void setUHero(HeroPtr uHero);
    void refreshReddot();

    // Each holds until the next `setUHero`.
    void setLevel(int level);
    void setStar(int star);
    void setQuality(int quality);
    void setInBattle(bool inBattle);

    Sprite& getQualityIcon() const { return layoutPart<Sprite>(_layout, "mQuality"); }
    /// Its disabled look marks the icon as selected.
    Button& getButton() const { return layoutPart<Button>(_layout, "mButton"); }

private:
    void fillData();

    const HeroConfig& _heroCfg;
    HeroPtr _uHero;
    HeroItemParam _param;
    Layout _layout;
};

}  // namespace velmora
