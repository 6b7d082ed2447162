/*
 * Drives the details side of the warehouse for one chosen item. Entering clears the last item,
 * derives a status from the new one, labels and places the two buttons by it, and fills either the
 * material or the equipment details. Later clicks read the stored status and item: the use button
 * opens a use prompt, merges fragments or leads to the squads, and the sale button opens a sale or
 * decompose board. The owned id of an item and its table id, prop_id, are kept apart, and calls
 * differ in which one they take.
 */
#include "modules/items/properties_panel.h"

#include <algorithm>

#include "components/item_alerts.h"
#include "components/prop_item.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/module_enabled.h"
#include "core/routes/items.h"
#include "core/routes/squads.h"
#include "data/equip_data.h"
#include "data/game_config.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "modules/items/item_boards.h"

namespace velmora {
namespace {

constexpr std::string_view kMaterialDetails = "mWarhouseMaterialDescLayer";
constexpr std::string_view kEquipDetails = "mWarhouseEquipDescLayer";

bool isInEquipTab(const PropInfo& item) { return item.staticData->storage_type == GoodsTypeConstants::Equip; }

// Fragments are told apart first, since they lie in the equipment tab too. DecomposeEquip changes
// just the sale button; the use button still leads to the squads, as with ChangeEquip.
PanelStatus statusOf(const PropInfo& item) {
    if (!isInEquipTab(item))
        return WareHouseData::canUse(item.staticData) ? PanelStatus::UseItem : PanelStatus::NoAction;
    if (item.staticData->isFragment()) return PanelStatus::ComposeFragment;
    const bool decomposes = ModuleEnabled::EQIP_DECOMPOSE && WareHouseData::canSale(item.staticData);
    return decomposes ? PanelStatus::DecomposeEquip : PanelStatus::ChangeEquip;
}

/// The campaign hero who wears it.
const HeroConfig* wearerOf(const PropInfo& piece) {
    // A worn piece whose wearer is not found among these heroes also gives null.
    const auto hero = piece.dynamicData->obj != 0 ? SquadData::getHeroByEquipId(piece.id) : std::nullopt;
    return hero ? gameData().findHero(hero->id) : nullptr;
}

/// Two to a line, without the gap after an odd last one, which would push it off the centre.
std::string attributesOf(const PropInfo& piece) {
    const std::string text = EquipData::getAttrisDesc(EquipData::getAttris(piece), "\n", ":", 2);
    // Cuts trailing spaces; for text without any other character the search gives npos, and npos +
    // 1 is 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

void useChestOrKey(const PropInfo& item) {
    const Id pair = WareHouseData::CHEST_OPEN(item.prop_id);
    if (pair == 0) return lwarn("WareHouseLayer_V2:handleUseProp cant get another id by ", item.prop_id);
    // A chest and its key are spent together, so the smaller pile sets the limit: 5 chests and 3
    // keys allow 3.
    const Amount pairs = std::min(item.amount(), use<WareHouseData>().getUserPropCount(pair));
    if (pairs <= 0) return CommonNote(Util::getLan("Desc_OpenChest_Needed", propName(pair)));
    // The prompt takes the owned id, while the pair was looked up by table id.
    UsePropAlert({.propId = item.id, .amount = pairs});
}

void handleUseProp(const PropInfo& item) {
    const int type = item.staticData->ptype;
    if (type == GoodsTypeConstants::PROP_TYPE_10) return useChestOrKey(item);
    // Energy at the limit refuses this type before the prompt opens.
    if (type == GoodsTypeConstants::PROP_TYPE_9 && use<PlayerData>().getEnergy() >= MAX_FINAL_ENERGY_VALUE) {
        return CommonNote(Util::getLan("POPUP_NOTICE_EnergyMax"));
    }
    UsePropAlert({.propId = item.id});
}

void handleComposeProp(const PropInfo& fragment) {
    const auto recipe = fragmentRecipe(*fragment.staticData);
    if (!recipe) return lwarn("WareHouseLayer_V2:_composeProp cant get forge prop by ", fragment.prop_id);
    // Having exactly the needed number is enough.
    if (fragment.amount() < recipe->num) return CommonNote(Util::getLan("Desc_FRAG_AMOUNT_NEEDED"));
    use<WareHouseData>().requestFragCompose(fragment.prop_id);
}

void handleChgEquip(const PropInfoPtr& piece) {
    if (!GameConfig::isOpened(GameConfig::getUnlockEquip())) return;
    const SquadPtr wearer = SquadData::isEquipedByProp(piece);
    // Both screens are handed over, the warehouse at its equipment tab and the squads at the
    // wearer's place; a piece that nobody wears selects place 0.
    use<DialogManager>().popupUI(
        use<ItemRoutes>().WareHouseLayer_V2.getPopupParam({.selectIndex = GoodsTypeConstants::Equip}),
        use<SquadRoutes>().SquadsLayer.getPopupParam(
            {.selectIndex = kEquipmentTab, .heroSelectIndex = wearer ? wearer->pos : 0}));
}

}  // namespace

void PropertiesPanel::enter(const PropInfoPtr& item) {
    // Must come first: it hides whichever details the last item showed, and it would wipe the new
    // item if it ran later.
    exit();
    _item = item;
    _handleState();
    isInEquipTab(*item) ? showEquipment() : showMaterial();
}

void PropertiesPanel::exit() {
    _item.reset();
    _state = PanelStatus::NoAction;
    for (const std::string_view outlet :
         {kMaterialDetails, kEquipDetails, {"mWarehouseButton"}, {"mWarehouseSaleButton"}}) {
        _owner.getChild(outlet).setVisible(false);
    }
}

void PropertiesPanel::_handleState() {
    _state = statusOf(*_item);
    _owner.getChild("mWarehouseButton").setVisible(_state != PanelStatus::NoAction);
    _owner.setLang("mWarehouseButton", _state == PanelStatus::UseItem           ? "WAREHOUSE_LABEL_USE"
                                       : _state == PanelStatus::ComposeFragment ? "Equip_Button_Merge"
                                                                                : "BUTTON_CHANGE");
    // In the equipment tab only a piece with a campaign wearer loses the button; elsewhere the
    // item's own table row decides.
    const bool sells = isInEquipTab(*_item) ? !wearerOf(*_item) : WareHouseData::canSale(_item->staticData);
    Node& sale = _owner.getChild("mWarehouseSaleButton");
    sale.setVisible(sells);
    // With nothing to use, the sale button takes the use button's place.
    if (!_saleHome) _saleHome = sale.position().x;
    sale.setX(_state == PanelStatus::NoAction ? _owner.getChild("mWarehouseButton").position().x : *_saleHome);
    _owner.setLang("mWarehouseSaleButton", _state == PanelStatus::DecomposeEquip ? "TW_DECOMPOSE" : "BUTTON_SALE");
}

Node& PropertiesPanel::showDetails(std::string_view outlet, const std::string& name) const {
    constexpr int kPictureTag = 1;
    Node& details = _owner.getChild(outlet);
    details.setVisible(true);
    layoutPart<Label>(details, "mName").setText(name);

    Node& showcase = layoutPart(details, "mShowcase");
    // The details node is reused, so the last picture has to go or the new one would lie over it.
    showcase.removeChildByTag(kPictureTag);
    const auto picture = makeNode<PropItem>(PropItemData{.propInfo = _item},
                                            PropItemParam{.equipStatusEnabled = false, .showCountEnabled = false});
    showcase.addChild(picture, 0, kPictureTag).getButton().setTouchEnabled(false);
    return details;
}

void PropertiesPanel::showMaterial() const {
    Node& details = showDetails(kMaterialDetails, _item->name());
    layoutPart<Label>(details, "mDesc").setText(_item->desc());
    layoutPart<Label>(details, "mPrice").setText(std::to_string(_item->staticData->price));
    layoutPart(details, "mPriceRow").setVisible(WareHouseData::canSale(_item->staticData));
}

void PropertiesPanel::showEquipment() const {
    const bool isFragment = _item->staticData->isFragment();
    std::string name = _item->name();
    // A piece at level 5 reads "name +5"; level 0 and fragments get no suffix.
    if (const int level = _item->dynamicData->strengthen; level != 0 && !isFragment)
        name += " +" + std::to_string(level);
    if (const HeroConfig* wearer = wearerOf(*_item)) name += " (" + Util::getLan(wearer->name) + ")";

    Node& details = showDetails(kEquipDetails, name);
    auto& aptitude = layoutPart<Label>(details, "mAptitude");
    aptitude.setVisible(!isFragment);
    aptitude.setText(Util::getLan("DESC_APTITUDE") + ":" + numberText(_item->staticData->aptitude));
    layoutPart<Label>(details, "mAttributes").setText(isFragment ? _item->desc() : attributesOf(*_item));
}

void PropertiesPanel::handlClick() const {
    switch (_state) {
        case PanelStatus::NoAction: return;
        case PanelStatus::UseItem: return handleUseProp(*_item);
        case PanelStatus::ComposeFragment: return handleComposeProp(*_item);
        case PanelStatus::ChangeEquip:
        case PanelStatus::DecomposeEquip: return handleChgEquip(_item);
    }
}

void PropertiesPanel::_saleProp() const {
    // After exit there is no item, and a click then does nothing.
    if (!_item) return;
    _state == PanelStatus::DecomposeEquip ? DecomposeSingleEquip(_item->id) : SalePropAlert(_item->id);
}

}  // namespace velmora
