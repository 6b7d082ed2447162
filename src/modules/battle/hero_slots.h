#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/layout_parts.h"
#include "host/layout/layout.h"
#include "rules/battle_contract.h"

namespace velmora {

class ProgressBar;
class Sprite;

/// What a slot shows of its hero besides the face.
struct HeroLook {
    int quality = 0;
    int level = 1;
    int star = 1;
    /// A hero on no position gets no bars.
    bool stationed = false;
};

/// The row of hero icons, which are the skill buttons, and their bars. Both fill in the order of the engine's
/// announcements, and heroes are named by the engine's unique ids.
class HeroSlots {
public:
    /// `prefix` starts the names of the outlets that differ between the two battle screens.
    HeroSlots(const Layout& layout, std::string prefix) : _layout(layout), _prefix(std::move(prefix)) {}

    int heroCount() const { return static_cast<int>(_icons.size()); }
    void markLockedPositions() const;
    /// A seventh is ignored.
    void iconTableInit(const HeroIcon& hero, const HeroLook& look);
    void removeLevelBadges() const;
    void updateSpProgressBar(const std::vector<HeroBars>& bars) const;
    void battleHeroDead(int uniqueId);

    /// Gives the hero's button when its highlight has just come on, else null.
    Button* setSkillReady(int uniqueId, bool ready);
    void setNoSkillReady();
    /// Ready or not, and without a change to the highlights.
    void setBattleHeroSkillEnable(bool enabled) const;
    /// While it is on, no button is ever enabled.
    void setAutoFight(bool on) { _autoFight = on; }

private:
    struct Icon {
        /// 0 once the hero is dead.
        int uniqueId;
        Button* button;
        Sprite* qualityFrame;
        Sprite* highlight;
        Sprite* deadFace;
    };
    struct BattleBarSlot {
        int uniqueId;
        ProgressBar* progressBar;
        ProgressBar* heroHpBar;
    };

    template <class T = Node>
    T& outlet(const std::string& name, int number) const {
        return layoutPart<T>(_layout, name + std::to_string(number));
    }
    void giveBars(int uniqueId);
    bool setSkillButtonEnabled(const Icon& icon, bool ready) const;

    const Layout& _layout;
    std::string _prefix;
    std::vector<Icon> _icons;
    std::vector<BattleBarSlot> _bars;
    bool _autoFight = false;
};

}  // namespace velmora
