/*
 * Lets the player choose a piece of equipment for one slot of a squad position. The class hands
 * SlotPicker the pieces of the slot's type and the worn piece, then describes each piece through
 * overrides. Equip and take-off requests go to SquadData, and strengthening leads to the forge.
 */
#include "modules/squads/equipment_picker.h"

#include "core/routes/forge.h"
#include "data/equip_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "modules/squads/slot_picker.h"

namespace velmora {
namespace {

class SquadsEquipChangeLayer final : public SlotPicker {
public:
    // The slot number picks both the title and the items: slot 3 uses EQUIP_TYPE_3. Only the
    // position is kept, since each piece carries its own slot.
    SquadsEquipChangeLayer(int pos, int slot)
        : SlotPicker("SquadsEquipChangeLayer", {.titleKey = "EQUIP_TYPE_" + std::to_string(slot),
                                                .emptyKey = "SQUAD_EQUIP_NO_EQUIP",
                                                .items = use<WareHouseData>().getUserEquipsByEquipType_2(slot),
                                                .worn = SquadData::getSquadEquip(pos, slot),
                                                .wayBack = {.selectIndex = kEquipmentTab, .heroSelectIndex = pos}}),
          _pos(pos) {}

private:
    Ref<PropItem> createCell(const PropInfoPtr& piece) const override {
        const auto level = [](const PropItem&, Amount strengthen) { return "+" + std::to_string(strengthen); };
        return makeNode<PropItem>(WareHouseData::getPropItemData(piece), PropItemParam{.numFormatCallback = level});
    }

    // A piece at level 0 shows its bare name, and one at level 5 gets "  (+5)" after it.
    std::string captionOf(const PropInfo& piece) const override {
        const int level = piece.dynamicData->strengthen;
        return level == 0 ? piece.name() : piece.name() + "  (+" + std::to_string(level) + ")";
    }

    HeroAttrRecord attributesOf(const PropInfo& piece) const override { return EquipData::getAttris(piece); }
    SquadPtr wearerOf(const PropInfoPtr& piece) const override { return SquadData::isEquipedByProp(piece); }

    bool putOn(const PropInfo& piece) const override {
        // The slot comes from the piece's static data, so the items offered must match the slot
        // the picker was opened for.
        return use<SquadData>().requestEquip(piece.id, _pos, piece.staticData->position);
    }

    void takeOff(const PropInfo& piece) const override { use<SquadData>().requestEquipTakeoff(piece.id, _pos); }

    ScreenRecord strengthenScreen(const PropInfo& piece) const override {
        return use<ForgeRoutes>().IntensifyLayer.getPopupParam({.propId = piece.id});
    }

    int _pos;
};

}  // namespace

void SquadsEquipChangeLayerEntry(int pos, int slot) { openScreen<SquadsEquipChangeLayer>(pos, slot); }

}  // namespace velmora
