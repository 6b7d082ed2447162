/*
 * Shows a hero before and after a rise in quality or in stars. The shared base puts up two icons
 * of the present record and lets the derived popup turn the left one back by one step through
 * showChange, which also fills in the rest. Closing goes through dismiss, which sends the popup's
 * own event with the hero. The record must therefore hold the new state before a popup opens.
 */
#include "modules/heroes/result_popups.h"

#include "components/particle_effects.h"
#include "core/global_events.h"
#include "core/layout_parts.h"
#include "core/node_effects.h"
#include "core/popup_stack.h"
#include "core/screen.h"
#include "data/attr_text.h"
#include "data/hero_data.h"
#include "data/skill_data.h"
#include "modules/heroes/hero_item.h"

namespace velmora {
namespace {

/// In the order of the attribute codes, from 1.
constexpr std::array kGrowthFields{&HeroGrowth::HP_INCR, &HeroGrowth::ATK_INCR, &HeroGrowth::ARM_INCR,
                                   &HeroGrowth::RES_INCR};

/// What the two popups share: the hero's icon before and after, a burst of light, and the event at the end.
class HeroResultPopup : public DrevokUIBase {
public:
    void dismiss() {
        // Event and hero are copied into the callback, so it does not depend on the popup still
        // existing when it runs.
        close([event = _closedEvent, hero = _uHero] { globalDispatcher().send(event, hero); });
    }

protected:
    // The name also picks the layout: "HeroUpgradeAdvLayer" loads ccb/HeroUpgradeAdvLayer.ccbi.
    HeroResultPopup(const std::string& name, HeroPtr uHero, Event<HeroPtr> closedEvent)
        : DrevokUIBase(name, {.ccbiPath = "ccb/" + name + ".ccbi", .presentation = Presentation::panel}),
          _uHero(std::move(uHero)),
          _closedEvent(closedEvent) {}

    /// `before` shows the present state until this changes it.
    virtual void showChange(const HeroRecord& hero, HeroItem& before) const = 0;

private:
    void _addListeners() override {
        addListener("closeHandler", [this] { dismiss(); });
    }

    void _initUI() override {
        Node& outside = getChild("mSwallowLayer");
        outside.setTouchPriority(MIDLAYER_PRIORITY);
        onTapBeside(
            outside, getChild("mContentPanel"), [this] { dismiss(); }, true);
        addIcon(getChild("mRightIcon"));
        // The right icon keeps the present state, and the left one is passed on to be set back.
        // The hero must not be null, as it is dereferenced here.
        showChange(*_uHero, addIcon(getChild("mLeftIcon")));
        // The burst waits until the panel has popped in.
        setTimeout([this] { RunSmallPaticleEffect(getChild("mContentPanel"), 0, "ccb/baodian.ccbi", 0); },
                   kPopInMilliseconds);
    }

    /// Both icons take the size of the place of the one before.
    HeroItem& addIcon(Node& holder) const {
        const Size side = getChild("mLeftIcon").size();
        auto& icon = holder.add<HeroItem>(_uHero->hero_id, HeroItemParam{.redDotEnabled = false, .itemSize = side});
        // The icons are for looking at, so taps on them are turned off.
        icon.getButton().setTouchEnabled(false);
        return icon;
    }

    HeroPtr _uHero;
    Event<HeroPtr> _closedEvent;
};

class HeroUpgradeAdvLayer final : public HeroResultPopup {
public:
    explicit HeroUpgradeAdvLayer(const HeroPtr& uHero)
        : HeroResultPopup("HeroUpgradeAdvLayer", uHero, hero_adv_panel_closed) {}

private:
    void showChange(const HeroRecord& hero, HeroItem& before) const override {
        // The record already has the new quality: a hero now at 4 is drawn on the left at 3, and
        // its frame is coloured for 3 too.
        before.setQuality(hero.quality - 1);
        before.getQualityIcon().setColor(GetFinalHeroQualityColor(hero.quality - 1));

        // Null when the rise opened no skill, and then emptyLayer takes the place of skillLayer.
        const SkillConfig* skill =
            SkillData::getSkillCfgById(use<HeroData>().getNewOpenedSkill(hero.hero_id).value_or(0));
        getChild("skillLayer").setVisible(skill != nullptr);
        getChild("emptyLayer").setVisible(skill == nullptr);
        if (skill) {
            getChild<Sprite>("mNewSkillIcon").setFrame(std::to_string(skill->id) + "_skill_icon.png");
            setLang("mNewSkillName", skill->name);
        } else {
            setLang("emptySkillText1", "HERO_ADV_EMPTY_" + before.getHeroCfg().name);
        }
    }
};

class HeroUpgradeStarLayer final : public HeroResultPopup {
public:
    HeroUpgradeStarLayer(const HeroPtr& uHero, const HeroGrowth& before, const HeroGrowth& after)
        : HeroResultPopup("HeroUpgradeStarLayer", uHero, hero_star_panel_closed),
          _oldAttrIncr(before),
          _newAttrIncr(after) {}

private:
    void showChange(const HeroRecord& hero, HeroItem& before) const override {
        // As with quality, the star before is the record's star less one.
        before.setStar(hero.star - 1);
        int code = 0;
        for (const auto growth : kGrowthFields) {
            // The code is raised before use, so the first field goes with row 1 and attribute 1.
            // Row, name and value all rest on the order of kGrowthFields; changing it would put
            // values under the wrong names.
            Node& row = layoutPart(getChild("attrLayer"), ++code);
            // An attribute whose growth stayed the same is hidden: 20 to 20 drops its row, 20 to
            // 25 shows both numbers.
            row.setVisible(_newAttrIncr.*growth != _oldAttrIncr.*growth);
            layoutPart<Label>(row, "mGrowthName").setText(attrName(code) + Util::getLan("HERO_GROWTH") + ":");
            layoutPart<Label>(row, "mOldGrowth").setText(numberText(_oldAttrIncr.*growth));
            layoutPart<Label>(row, "mNewGrowth").setText(numberText(_newAttrIncr.*growth));
        }
    }

    // Held by value, so the popup does not rely on the caller's objects after opening.
    HeroGrowth _oldAttrIncr;
    HeroGrowth _newAttrIncr;
};

}  // namespace

void HeroUpgradeAdvLayerEntry(const HeroPtr& uHero) { openScreen<HeroUpgradeAdvLayer>(uHero); }

void HeroUpgradeAdvLayerExit() {
    // Does nothing if no such popup is open. Otherwise it takes the same way out as a tap, so the
    // closing event is sent as well.
    if (auto* popup = findScreen<HeroUpgradeAdvLayer>()) popup->dismiss();
}

void HeroUpgradeStarLayerEntry(const HeroPtr& uHero, const HeroAtStar& before, const HeroAtStar& after) {
    // Just the growth is taken from the two states; the stars come from the record.
    openScreen<HeroUpgradeStarLayer>(uHero, before.growth, after.growth);
}

void HeroUpgradeStarLayerExit() {
    if (auto* popup = findScreen<HeroUpgradeStarLayer>()) popup->dismiss();
}

}  // namespace velmora
