#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/prop_info.h"
#include "host/scene/node.h"

namespace velmora {

class Button;
class Label;
class PropItem;
class Sprite;

struct PropItemParam {
    /// 120 by 120 when not given; the picture is nine tenths of it.
    std::optional<Size> itemSize;
    /// Of the cell's button; 0 takes that of the list or popup around it.
    int priority = 0;
    /// Shows the item's name while the cell is held.
    bool tipEnabled = false;
    /// The popup layer when empty.
    Handle<> tipLayer;
    std::function<std::string(const PropInfoPtr&)> tipFormatCallback;
    /// Shows a badge on an item that is worn.
    bool equipStatusEnabled = true;
    /// Whether the item of that owned id is worn; by default, as squad equipment.
    std::function<bool(Id)> equipCallback;
    bool showCountEnabled = true;
    std::function<std::string(const PropItem&, Amount)> numFormatCallback;
    /// Greys the cell while its count is 0.
    bool grayEnabled = false;
    bool enabledRedNotice = false;
    std::function<bool(const PropItem&, const PropItemData&)> redNoticeCallback;
    std::function<void(PropItem&)> selectCallback;
};

/// The square tile that shows one item, anchored at its lower left corner. It observes nothing: it shows what it was
/// last given.
class PropItem : public Node {
public:
    static constexpr Size ITEM_SIZE{120, 120};
    /// The child that lists show on the selected cell.
    static constexpr int kSelectionTag = 1;

    explicit PropItem(const std::optional<PropItemData>& data = {}, PropItemParam param = {});
    /// For a reward: its bare count, and no badge.
    static Ref<PropItem> ofReward(const RewardItem& reward, PropItemParam param = {});

    /// Nothing for 0, and "+" before the strengthen level of a piece of equipment.
    static std::string defaultNumFormatCallback(const PropItem& cell, Amount num);
    static std::string plainCount(const PropItem& cell, Amount num);
    static bool defaultRedNoticeCallback(const PropItem& cell, const PropItemData& data);

    /// Without data the cell is empty.
    virtual void setData(const std::optional<PropItemData>& data);
    const std::optional<PropItemData>& getData() const { return _data; }
    const PropConfig* getPropCfg() const;
    /// Null for an item that the player does not own.
    const PropInfoPtr& getPropInfo() const { return _propInfo; }

    virtual void setCount(Amount count);
    Amount getCount() const { return _count; }
    void refreshRedNotice();
    /// Serves as a tile list's `highlightCallback`.
    static void highlight(Node& cell, bool on);
    void toGray() { setPictureGrey(true); }
    void removeGray() { setPictureGrey(false); }

    Button& getButton() const { return *_button; }
    Label& getCountTTF() const { return *_countLabel; }
    Sprite& getEquipBG() const { return *_equipBack; }
    Label& getEquipLbl() const { return *_equipLabel; }
    Sprite& getQualityCCS() const { return *_quality; }
    /// Null unless `enabledRedNotice` is set.
    Sprite* getRedNotice() const { return _redNotice; }

protected:
    void dropCallbacks() override { _param.selectCallback = {}; }
    /// A point given in the icon's own points of a cell of the standard size, in the cell's points.
    Point inIcon(Point point) const;
    /// Of the standard cell's side, the share that this cell's parts are drawn at.
    float cellScale() const;

private:
    void _createUI();
    void addBadge(float side);
    void _fillData();
    void registerTip();
    void setPictureGrey(bool grey);

    PropItemParam _param;
    std::optional<PropItemData> _data;
    PropInfoPtr _propInfo;
    Amount _count = 0;

    // The cell's own children.
    Button* _button = nullptr;
    Sprite* _back = nullptr;
    Sprite* _icon = nullptr;
    Sprite* _quality = nullptr;
    Label* _countLabel = nullptr;
    Sprite* _equipBack = nullptr;
    Label* _equipLabel = nullptr;
    Sprite* _redNotice = nullptr;
};

/// The cell of a book that may be out of the player's choice.
class PropBookItem : public PropItem {
public:
    explicit PropBookItem(const std::optional<PropItemData>& data = {}, PropItemParam param = {});

    void setData(const std::optional<PropItemData>& data) override;
    void setGrayMask(bool shown) { _mask.setVisible(shown); }

private:
    Node& _mask;
};

}  // namespace velmora
