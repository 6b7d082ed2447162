/*
 * Draws one item as a square tile whose children are made once and then only refilled. The
 * constructor completes the callbacks, builds the parts and shows the first item. After that,
 * setData finds the owned record and _fillData passes picture, count, badge and notice on to the
 * parts, while setCount and refreshRedNotice can renew their own part alone. Part sizes are shares
 * of the cell's shorter side, so one layout serves cells of different sizes.
 */
#include "components/prop_item.h"

#include <algorithm>

#include "components/icons.h"
#include "components/tip.h"
#include "core/colors.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/util.h"
#include "data/squad_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "host/ui.h"

namespace velmora {
namespace {

// Of a cell of the standard size, which smaller and larger cells scale.
constexpr float kButtonSide = 113;
constexpr float kBackScale = 0.85f;
/// The count's lower right corner, in the icon's own points.
constexpr Point kCountCorner{100, 5};

// Shares of the cell's side.
constexpr float kFrameShare = 0.9f;
constexpr float kIconShare = 0.82f;
constexpr float kTypeShare = 23.f / 120;
constexpr float kSmallestType = 15;

}  // namespace

// The default callbacks must be in place before the first setData, which calls them without a
// check. That call runs this class's own version even for a derived cell, whose members do not
// exist yet.
PropItem::PropItem(const std::optional<PropItemData>& data, PropItemParam param)
    : Node(param.itemSize.value_or(ITEM_SIZE)), _param(std::move(param)) {
    if (!_param.equipCallback) _param.equipCallback = SquadData::isEquiped;
    if (!_param.numFormatCallback) _param.numFormatCallback = defaultNumFormatCallback;
    if (!_param.redNoticeCallback) _param.redNoticeCallback = defaultRedNoticeCallback;
    _createUI();
    PropItem::setData(data);
}

// Overrides the caller's count format and badge setting; the other parameters pass through
// unchanged.
Ref<PropItem> PropItem::ofReward(const RewardItem& reward, PropItemParam param) {
    param.numFormatCallback = plainCount;
    param.equipStatusEnabled = false;
    return makeNode<PropItem>(PropItemData{.prop_id = reward.prop_id, .num = reward.num}, std::move(param));
}

// A fragment shows its number even at 0, where other items show nothing. So 5 reads "+5" on a
// piece of equipment but "5" on its fragment, and an item without a config row gets no text.
std::string PropItem::defaultNumFormatCallback(const PropItem& cell, Amount num) {
    const PropConfig* row = cell.getPropCfg();
    if (!row || (num == 0 && !row->isFragment())) return {};
    const bool isLevel = row->storage_type == WareHouseData::GOOD_TYPE_EQIP && !row->isFragment();
    return (isLevel ? "+" : "") + std::to_string(num);
}

std::string PropItem::plainCount(const PropItem&, Amount num) { return std::to_string(num); }

bool PropItem::defaultRedNoticeCallback(const PropItem&, const PropItemData& data) {
    return WareHouseDataRedNotice::redNotice(data.prop_id);
}

// Finds the frame by its tag, so a list can pass its cells as plain nodes.
void PropItem::highlight(Node& cell, bool on) { layoutPart(cell, kSelectionTag).setVisible(on); }

void PropItem::_createUI() {
    const float side = std::min(size().width, size().height);
    const Point centre = size().centre();
    const float half = side * kFrameShare / 2;
    const auto addSquare = [&](std::string_view frame, float share) {
        Sprite& sprite = add<Sprite>(frame, Size{side * share, side * share});
        sprite.setPosition(centre);
        return &sprite;
    };

    const float scale = cellScale();
    _button = &add<Button>("skillboard.png");
    _button->setSize({kButtonSide * scale, kButtonSide * scale});
    _button->setPosition(centre);
    _button->setTouchPriority(_param.priority);
    _button->onClick([this] {
        // The copy keeps the function alive while it runs, even if it leads to dropCallbacks,
        // which empties the stored one.
        if (const auto callback = _param.selectCallback) callback(*this);
    });
    if (_param.tipEnabled) registerTip();

    // The back is drawn large and shown at its scale, as large as the quality frame.
    _back = addSquare("Hero_quality_back.png", kFrameShare / kBackScale);
    _back->setScale(kBackScale);
    _icon = addSquare({}, kIconShare);
    _quality = addSquare({}, kFrameShare);
    addBadge(side);

    _countLabel = &addChild(makeThemed<Label>("label", "number"));
    // A side of 120 gives 23 points. A side of 60 would give 11.5, so the lower limit of 15
    // applies.
    _countLabel->setFontSize(std::max(kSmallestType, side * kTypeShare));
    _countLabel->setMaxWidth(side * kIconShare - 8);
    _countLabel->setAnchor({1, 0});
    // inIcon reads the icon's size, so the icon has to be made before this.
    _countLabel->setPosition(inIcon(kCountCorner));

    Sprite& selection = *addSquare("sharing_choosed_v1.png", 1);
    selection.setTag(kSelectionTag);
    selection.setVisible(false);
    if (_param.enabledRedNotice) {
        _redNotice = &add<Sprite>("notic.png");
        _redNotice->setPosition(centre + Point{half - 12, half - 12});
    }
}

float PropItem::cellScale() const { return std::min(size().width, size().height) / ITEM_SIZE.width; }

// In a cell of 120 the icon is 98.4 wide and starts at 10.8, so the count's corner {100, 5} lands
// at {110.8, 15.8}. In a cell of 60 both values are halved.
Point PropItem::inIcon(Point point) const {
    const Point iconCorner = size().centre() - Point{_icon->size().width, _icon->size().height} * 0.5F;
    return iconCorner + point * cellScale();
}

void PropItem::addBadge(float side) {
    const Size badge{side * 0.74f, side * 0.2f};
    // Along the inside of the quality frame's top edge, 8 points down.
    const Point place = size().centre() + Point{0, side * kFrameShare / 2 - badge.height / 2 - 8};
    _equipBack = &add<Sprite>("Formation_back_5.png", badge);
    _equipBack->setFit(Fit::stretch);
    _equipBack->setPosition(place);
    _equipLabel = &addChild(makeThemed<Label>("label", "good small"));
    _equipLabel->setSize(badge);
    _equipLabel->setPosition(place);
    _equipLabel->setFontSize(22 * side / ITEM_SIZE.width);
    _equipLabel->setColor(COLOR_GREEN);
    _equipLabel->setText(Util::getLan("EQUIP_ALREADY"));
}

void PropItem::registerTip() {
    // The text is worked out when the tip asks for it, so it follows later setData calls. A format
    // callback can receive null, for an empty cell or an item that is not owned.
    Tip{.parent = _param.tipLayer}.regTip(*_button, [this]() -> TipText {
        if (_param.tipFormatCallback) return {_param.tipFormatCallback(_propInfo)};
        return {_data ? propName(_data->prop_id) : ""};
    });
}

const PropConfig* PropItem::getPropCfg() const { return _data ? PropData::getPropCfgById(_data->prop_id) : nullptr; }

void PropItem::setData(const std::optional<PropItemData>& data) {
    _data = data;
    _propInfo = data ? data->propInfo : nullptr;
    // A record that comes with the data wins, and its prop_id replaces the given one. Otherwise
    // the record is looked up by owned id if there is one, else by config id; neither lookup
    // changes prop_id, which still decides the picture.
    if (_propInfo) {
        _data->prop_id = _propInfo->prop_id;
    } else if (data) {
        const auto& warehouse = use<WareHouseData>();
        _propInfo = data->id ? warehouse.getUserPropById(*data->id) : warehouse.getUserPropByCfgId(data->prop_id);
    }
    if (data && !getPropCfg()) lerror("cant get prop config data by ", _data->prop_id);
    _fillData();
}

void PropItem::_fillData() {
    const PropConfig* row = getPropCfg();
    _icon->setFrame(row ? propIconFrame(row->id) : "");
    _quality->setFrame(row ? equipQualityFrame(row->quality) : "");
    setCount(_data ? _data->num : 0);

    // Being worn is a matter of the owned record's id, so an item without a record never shows the
    // badge.
    const bool worn = _propInfo && _param.equipStatusEnabled && _param.equipCallback(_propInfo->id);
    _equipBack->setVisible(worn);
    _equipLabel->setVisible(worn);
    refreshRedNotice();
}

// Changes the shown count only: the num in getData stays as it was given, and that is what the red
// notice callback sees. With grayEnabled an empty cell turns grey too, as its count is 0; without
// it, a grey set by toGray outlasts new counts and new data.
void PropItem::setCount(Amount count) {
    _count = count;
    _countLabel->setVisible(_param.showCountEnabled);
    _countLabel->setText(_data ? _param.numFormatCallback(*this, count) : "");
    if (_param.grayEnabled) setPictureGrey(count <= 0);
}

void PropItem::refreshRedNotice() {
    if (_redNotice) _redNotice->setVisible(_data && _param.redNoticeCallback(*this, *_data));
}

void PropItem::setPictureGrey(bool grey) {
    for (Sprite* part : {_back, _icon, _quality}) part->setGrey(grey);
}

// The base constructor has already shown the data by the time the mask is made, so the mask starts
// hidden whatever the data is.
PropBookItem::PropBookItem(const std::optional<PropItemData>& data, PropItemParam param)
    : PropItem(data, std::move(param)), _mask(add<ColorLayer>(Color{40, 40, 40, 200}, size())) {
    _mask.setAnchor(kCentreAnchor);
    _mask.setPosition(size().centre());
    _mask.setScale(kFrameShare);
    setGrayMask(false);
}

void PropBookItem::setData(const std::optional<PropItemData>& data) {
    PropItem::setData(data);
    // Only emptying the cell clears the mask. A cell that gets another item keeps its mask, so the
    // caller has to set it anew for each item.
    if (!data) setGrayMask(false);
}

}  // namespace velmora
