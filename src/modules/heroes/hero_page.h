#pragma once

#include "components/particle_effects.h"
#include "modules/heroes/hero_screen.h"

namespace velmora {

/// A part of the hero screen that acts on the selected hero: the card panel or one of the three pages.
class HeroPageBase : public DrevokBase {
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
    explicit HeroPageBase(HeroLayer& heroLayer) : _heroLayer(heroLayer) {}

    virtual void showHero() = 0;

    HeroLayer& getHeroLayer() const { return _heroLayer; }
    const HeroConfig& getHeroCfg() const { return *_heroCfg; }
    const HeroPtr& getUHero() const { return _uHero; }

    template <class T = Node>
    T& getChild(std::string_view outlet) const {
        return _heroLayer.getChild<T>(outlet);
    }
    void setText(std::string_view outlet, const TextValue& text) const { _heroLayer.setText(outlet, text); }

    /// Takes the node's effect away, and starts that layout over it when `shown`.
    static void setEffect(Node& node, std::string_view path, bool shown) {
        constexpr int kEffectTag = 100;
        node.removeChildByTag(kEffectTag);
        if (shown) RunSmallPaticleEffect(node, 0, path, 0, kEffectTag);
    }

private:
    HeroLayer& _heroLayer;
    const HeroConfig* _heroCfg = nullptr;
    HeroPtr _uHero;
};

}  // namespace velmora
