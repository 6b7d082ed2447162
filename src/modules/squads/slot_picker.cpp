/*
 * Lets the player pick an item for one slot, see its details, and put it on, take it off or take
 * it to be strengthened. The derived picker supplies the contents and the virtual methods that
 * know the kind of item; the flow between list, details and buttons is fixed here. Selecting a
 * cell runs showSelected, and the buttons act on whatever the list has selected at that moment.
 * The worn item is recognised by comparison with _contents.worn, which decides its place, its
 * colour and the meaning of the main button.
 */
#include "modules/squads/slot_picker.h"

#include <algorithm>

#include "core/colors.h"
#include "core/layout_parts.h"
#include "data/equip_data.h"
#include "data/game_config.h"
#include "modules/squads/hero_views.h"

namespace velmora {
namespace {

/// Four to a row.
constexpr int kAttributeColumns = 4;
constexpr float kAttributeHeight = 20;
constexpr float kAttributeGap = 3;
constexpr float kValueGap = 2;

TileCell createAttributeCell(const AttriEntry& attribute, Size cell) {
    const Layout line = loadLayout("squads/Attribute", {}, cell);
    auto& name = layoutPart<Label>(line, "mName");
    auto& value = layoutPart<Label>(line, "mValue");
    name.setText(Util::getLan(attribute.name) + ":");
    name.setColor(COLOR_GREEN);
    value.setText(numberText(attribute.value));
    // The name's width is known only once its text is set, so the value is placed after that, 2
    // behind the name.
    value.setX(name.size().width + kValueGap);
    // A long name shrinks with its value rather than run into the next cell.
    const float width = value.position().x + value.size().width;
    // In a cell 150 wide, a value that starts at 112 and is 88 wide ends at 200, so the pair is
    // scaled to 150 / 200 = 0.75. Shorter pairs keep their size.
    if (width > cell.width) layoutPart(line, "mPair").setScale(cell.width / width);
    return line.root();
}

TileList<AttriEntry>& createAttributeList(Node& area) {
    // An area 400 wide gives cells 100 wide, which is also the limit for shrinking a pair.
    const Size cell{area.size().width / kAttributeColumns, kAttributeHeight};
    return TileList<AttriEntry>::create(area,
                                        {.direction = ScrollView::Direction::vertical,
                                         .itemWidth = cell.width,
                                         .itemHeight = cell.height,
                                         .vgap = kAttributeGap,
                                         .highlightEnabled = false},
                                        {.createItemCallback = [cell](const AttriEntry& attribute, int) {
                                            return createAttributeCell(attribute, cell);
                                        }});
}

/// Empty when nobody stands there.
std::string wornByText(const SquadPtr& position) {
    // Both a missing position and a position without a hero end in the empty text.
    const HeroPtr hero = position ? campaignHeroOn(position->pos) : nullptr;
    return hero ? Util::getLan("EQUIP_ON_WHO", Util::getLan(gameData().requireHero(hero->hero_id).name)) : "";
}

}  // namespace

SlotPicker::SlotPicker(std::string name, Contents contents)
    : DrevokUIBase(std::move(name),
                   {.ccbiPath = "ccb/SquadsEquipChangeLayer.ccbi", .presentation = Presentation::panel}),
      _contents(std::move(contents)) {
    // Brings the worn item to the front and leaves the others in the order they came in. With an
    // empty slot nothing matches and the order stays as it was.
    std::ranges::stable_partition(_contents.items, [this](const PropInfoPtr& item) { return item == _contents.worn; });
}

void SlotPicker::_addListeners() {
    addListener("onEquipBtnClicked", [this] { onEquipBtnClicked(); });
    addListener("onStrenBtnClicked", [this] { onStrenBtnClicked(); });
    addListener("onCloseBtnClicked", [this] { close(); });
}

void SlotPicker::_initUI() {
    setLang("lblTitle", _contents.titleKey);
    getChild("mEmptyNote").setVisible(_contents.items.empty());
    // Has to exist before the item list gets its data, because a selection runs showSelected,
    // which writes into it.
    _attributes = createAttributeList(getChild("mAttriScrollLayer"));
    _list = SuperTileList<PropInfoPtr>::create(
        getChild("mScrollLayer"), {.itemHeight = PropItem::ITEM_SIZE.height, .hgap = 2, .autoAdjustGap = true},
        {.createItemCallback = [this](const PropInfoPtr& item, int) { return createMarkedCell(item); },
         .highlightCallback = PropItem::highlight,
         .selectCallback = [this](const auto& chosen) { showSelected(*chosen.data); }});
    _list->setData(_contents.items);
}

TileCell SlotPicker::createMarkedCell(const PropInfoPtr& item) const {
    const Ref<PropItem> cell = createCell(item);
    cell->getEquipLbl().setColor(item == _contents.worn ? COLOR_YELLOW : COLOR_GREEN);
    cell->getButton().setName("owned" + std::to_string(item->id));
    return {cell, &cell->getButton()};
}

void SlotPicker::showSelected(const PropInfoPtr& item) const {
    // The same comparison as in onEquipBtnClicked, so the title always tells what a press will do.
    setLang("mEquipBtn", item == _contents.worn ? "BUTTON_TAKEOFF_1" : "BUTTON_EQUIP");
    setText("lblEquipName", captionOf(*item));
    getChild("lblEquipName").setColor(GetPropQualityColor(item->staticData->quality));
    setText("lblEquipBy", wornByText(wearerOf(item)));
    getChild<Sprite>("mSelectedIcon").setFrame(item->icon());
    getChild<Sprite>("mSelectedFrame").setFrame(item->qualityIcon());
    _attributes->setData(EquipData::getAttriArr(attributesOf(*item)));
}

// Both buttons go through here, so a press without a selection ends in the note and a null that
// the caller must check.
PropInfoPtr SlotPicker::selectionOrNote() const {
    if (const PropInfoPtr* item = _list->getSelectItemData()) return *item;
    CommonNote(Util::getLan(_contents.emptyKey));
    return nullptr;
}

// Taking off closes the picker in any case, putting on only when putOn reports success.
void SlotPicker::onEquipBtnClicked() {
    const PropInfoPtr item = selectionOrNote();
    if (!item) return;
    if (item == _contents.worn) {
        takeOff(*item);
        close();
    } else if (putOn(*item)) {
        close();
    }
}

void SlotPicker::onStrenBtnClicked() {
    // Stands before the selection is read, so a player without this feature does not get the note
    // about an empty list as well.
    if (!GameConfig::isOpened(GameConfig::getUnlockStrongEquip())) return;
    const PropInfoPtr item = selectionOrNote();
    if (!item) return;
    use<DialogManager>().popupUI(use<SquadRoutes>().SquadsLayer.getPopupParam(_contents.wayBack),
                                 strengthenScreen(*item));
    // Closing comes last, since the call above still reads the way back from _contents and the
    // selected item.
    close();
}

}  // namespace velmora
