/*
 * Shows what each squad position wears, with its suit badge and a quick equip button. fillSlots
 * dresses a page slot by slot, then adds the suit, and tapping a slot opens the equipment picker.
 * Changes reported by SquadData refresh the page, and a gain in fighting value is also queued as
 * an effect.
 */
#include "modules/squads/equipment_tab.h"

#include "components/fighting_effect.h"
#include "core/excute.h"
#include "core/layout_parts.h"
#include "data/equip_data.h"
#include "data/squad_data.h"
#include "modules/squads/equipment_picker.h"
#include "modules/squads/slots.h"
#include "modules/squads/suit_popup.h"

namespace velmora {
namespace {

constexpr float kEffectOffset = -5;
/// Over the quick equip button beside it.
constexpr int kBadgeZOrder = 20;
constexpr int kHeroBackZOrder = -20;
constexpr int kSuitGlowZOrder = -2;

void fillSlot(Node& page, int pos, int slot) {
    // Slots above the highest equip position have no piece to look up, so they get an empty look
    // and a tap only tells that they are not open yet.
    if (slot > SquadData::MAX_EQUIP_POSITION) {
        return showSlot(page, slot, equipmentLook(slot, nullptr)).onClick([] {
            CommonNote(Util::getLan("Worldmap_PopupTitle_NotOpen"));
        });
    }
    const PropInfoPtr piece = SquadData::getSquadEquip(pos, slot);
    SlotLook look = equipmentLook(slot, piece ? piece->dynamicData.get() : nullptr);
    // Marked only when the slot is empty and there is something to equip in it.
    look.marked = !piece && SquadData::canEquiped(slot);
    showSlot(page, slot, look).onClick([pos, slot] { SquadsEquipChangeLayerEntry(pos, slot); });
}

/// Without a suit the badge names the first level to aim for.
void fillSuit(Node& page, const SuitRow* suit) {
    // The level goes into both the title and the picture names: a suit of level 20 shows "+20"
    // with Formation_suit20.png and Hero_suit20.png. Each suit level in the table therefore needs
    // both pictures.
    const std::string level = std::to_string(suit ? suit->level : EquipData::getMinIntensifyLevel());
    auto& badge = layoutPart<Button>(page, "mSuitBtn");
    badge.setZOrder(kBadgeZOrder);
    badge.setFrame(suit ? "Formation_suit" + level + ".png" : "Formation_suit10.png");
    badge.setTitle("+" + level);
    // Keeps the bare pointer, null without a suit, so the row must outlive the page.
    badge.onClick([suit] { SquadsEquipSuitAttrShowLayerEntry(suit); });
    auto& glow = layoutPart<Sprite>(page, "mSuitGlow");
    glow.setFrame(suit ? "Hero_suit" + level + ".png" : "");
    if (!suit) return;
    // The suit's frame turns behind the hero, and the hero's light goes behind the frame.
    layoutPart(page, "mHeroBack").setZOrder(kHeroBackZOrder);
    glow.setZOrder(kSuitGlowZOrder);
}

class SquadsEquipLayer final : public PositionTab {
public:
    SquadsEquipLayer(DrevokUIBase& squads, const PositionTabParam& param)
        : PositionTab("SquadsEquipLayer", squads, "ccb/SquadsEquipLayer.ccbi", param) {}

private:
    void _initComplete() override {
        const auto equipped = [this](const SquadData::FightChange& change) {
            refresh();
            queueFightEffect(change.chgFightVal);
        };
        auto& squads = use<SquadData>();
        observe(squads, SquadData::quick_equip_success, equipped);
        observe(squads, SquadData::equip_success, equipped);
        // Taking a piece off refreshes the page but plays no effect.
        observe(squads, SquadData::takeoff_equip_success, [this] { refresh(); });
    }

    // Drops the queue together with its waiting effects. queueFightEffect uses the queue without a
    // test, so it must not run after this.
    void _onDestroy() override { _effects.reset(); }

    void fillSlots(Node& page, const SquadPtr& position) override {
        const int pos = position->pos;
        for (int slot = 1; slot <= kSlotCount; ++slot) fillSlot(page, pos, slot);
        fillSuit(page, SquadData::hasOpenedIntensifySuite(position));
        layoutPart<Button>(page, "mQuickEquipBtn").onClick([pos] { use<SquadData>().requestQuickEqip(pos); });
    }

    bool hasRedNotice(const SquadHeroPair& pair) const override { return SquadData::hasEquipRedNoticeBySData(pair); }

    void queueFightEffect(double change) {
        // Only a gain is shown, and only while the tab is visible: a change of 0 or -50 queues
        // nothing.
        if (change <= 0 || !getView().isShown()) return;
        _effects->push(std::make_shared<ExcuteTime>(
            ExcuteParam{.excuteCallback = [change] { ShowFightValEffect(change, kEffectOffset); }}));
    }

    std::optional<ExcuteQueue> _effects{std::in_place};
};

}  // namespace

std::shared_ptr<ScreenPage> createEquipmentTab(DrevokUIBase& squads, const PositionTabParam& param) {
    return createScreen<SquadsEquipLayer>(squads, param);
}

}  // namespace velmora
