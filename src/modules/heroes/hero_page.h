#pragma once

#include "components/particle_effects.h"
#include "core/screen_page.h"
#include "modules/heroes/hero_screen.h"

namespace velmora {

/// A page of the hero screen that acts on the selected hero: the card panel or one of the three tabs. It loads no
/// layout: its parts lie in the hero screen's one layout, so `getChild` and `setText` read the screen's outlets. Its
/// view is its tab's node of that layout, or the screen's own for the card panel. The screen has it send what it has
/// gathered (`commit`) before it ends it.
class HeroPageBase : public ScreenPage {
public:
    /// `uHero` is null for a hero who is not owned.
    void setData(const HeroConfig& heroCfg, const HeroPtr& uHero) {
        _heroCfg = &heroCfg;
        _uHero = uHero;
        showHero();
    }
    /// Sends whatever has been gathered. Called before the hero or the tab changes, and when the screen is left.
    virtual void commit() {}

protected:
    HeroPageBase(std::string name, HeroLayer& heroLayer, Node& view) : ScreenPage(std::move(name), heroLayer, view) {}

    virtual void showHero() = 0;

    HeroLayer& getHeroLayer() const { return static_cast<HeroLayer&>(*holder()); }
    const HeroConfig& getHeroCfg() const { return *_heroCfg; }
    const HeroPtr& getUHero() const { return _uHero; }

    template <class T = Node>
    T& getChild(std::string_view outlet) const {
        return getHeroLayer().getChild<T>(outlet);
    }
    void setText(std::string_view outlet, const TextValue& text) const { getHeroLayer().setText(outlet, text); }

    /// Takes the node's effect away, and starts that layout over it when `shown`.
    static void setEffect(Node& node, std::string_view path, bool shown) {
        constexpr int kEffectTag = 100;
        node.removeChildByTag(kEffectTag);
        if (shown) RunSmallPaticleEffect(node, 0, path, 0, kEffectTag);
    }

private:
    const HeroConfig* _heroCfg = nullptr;
    HeroPtr _uHero;
};

}  // namespace velmora
