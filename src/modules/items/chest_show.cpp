/*
 * Shows a chest opening, then sends its rewards out one by one into two rows, and ends with a
 * scrollable list of them all. Two timers set off the sound and the first flight; from there each
 * flight starts the next through its closing action. A skip only raises a flag, which the next
 * step reads. Both the natural end and the skip go through animationStopped, which swaps the flown
 * cells for the list.
 */
#include "modules/items/chest_show.h"

#include <deque>

#include "base/clock.h"
#include "base/random.h"
#include "components/prop_item.h"
#include "components/tile_list.h"
#include "core/popup_stack.h"
#include "core/screen.h"
#include "host/audio/audio.h"
#include "host/director.h"
#include "host/scene/button.h"

namespace velmora {
namespace {

constexpr double kSoundMillis = 1800;
// Counted from the same moment as the sound, so the first item leaves 600 ms after it.
constexpr double kFirstFlightMillis = 2400;
constexpr float kFlightSeconds = 0.5f;
constexpr float kLiftSeconds = 0.1f;

// The items land in two rows, in the same places as the final list gives them.
constexpr std::size_t kColumns = 5;
constexpr float kColumnWidth = 188;
constexpr Size kCell = PropItem::ITEM_SIZE;
constexpr Point kFirstSlot{104, 512};
/// Where the items come out, at a tenth of their size.
constexpr Point kChestMouth{460, 220};

std::string_view layoutOfChest(Id chestId) {
    switch (chestId) {
        case 260007: return "ccb/openbox.ccbi";
        case 260006: return "ccb/openbox3.ccbi";
        default: return "ccb/openbox2.ccbi";
    }
}

/// The centre of a slot, counted from 0.
Point calcPosByIndex(std::size_t slot) {
    // Slot 7 is row 1, column 2: x is 104 + 2 * 188 = 480, and y is 512 less one cell height.
    const std::size_t row = slot / kColumns;
    return kFirstSlot +
           Point{kColumnWidth * static_cast<float>(slot % kColumns), -kCell.height * static_cast<float>(row)};
}

class ChestPropRewardLayer final : public DrevokUIBase {
public:
    ChestPropRewardLayer(Id chestId, RewardList props)
        : DrevokUIBase("ChestPropRewardLayer", {.ccbiPath = "items/ChestShow"}),
          _chestId(chestId),
          _props(std::move(props)) {}

private:
    void _addListeners() override {
        addListener("onClose", ChestPropRewardLayerExit);
        // The flag is read when the next flight is due, so an item in the air still lands, and a
        // skip during the opening waits for the first timer.
        addListener("skipPropAnimation", [this] { _stopped = true; });
    }

    void add2Stage(const Ref<Node>& root) override {
        Node& level = AddCommonPopupSwallowLayer(kTransparent, MIDLAYER_PRIORITY);
        level.addChild(root);
        _level = level;
        // It lies on the popup stack, over whatever panel opened the chest, so it hears the back key before that.
        use<Director>().addKeypadHandler(
            owner(),
            [this] {
                if (Button* close = wayBackIn(getView())) close->click();
                return true;
            },
            BackKeyLevel::popup, level);
    }

    void _initUI() override {
        // Shuffled once, before any item is shown; the flights and the final list then share one
        // order.
        Random(static_cast<std::uint64_t>(use<Clock>().now())).shuffle(_props);
        getChild("mChestHolder").addChild(loadPart(layoutOfChest(_chestId)).root());
        setTimeout([] { use<Audio>().playEffect("sound/other/box_open.mp3"); }, kSoundMillis);
        setTimeout([this] { startPropAnimation(0); }, kFirstFlightMillis);
    }

    void _onDestroy() override {
        if (_level) _level->removeFromParent();
    }

    void startPropAnimation(std::size_t index) {
        // An empty reward list ends here at index 0 and goes straight to the list.
        if (index >= _props.size() || _stopped) return animationStopped();
        // Ten cells fill both rows. The eleventh flight first clears the upper row, leaving five,
        // so it lands in slot 5, the start of the lower row.
        if (_landed.size() == 2 * kColumns) moveUpProps();

        PropItem& cell = getChild("mFlights").addChild(PropItem::ofReward(_props[index]));
        cell.setAnchor(kCentreAnchor);
        cell.setPosition(kChestMouth);
        cell.setScale(0.1f);
        cell.run(act::sequence({act::spawn({act::moveTo(kFlightSeconds, calcPosByIndex(_landed.size())),
                                            act::rotateBy(kFlightSeconds, 360), act::scaleTo(kFlightSeconds, 1)}),
                                act::call([this, index] { startPropAnimation(index + 1); })}));
        _landed.emplace_back(cell);
    }

    void moveUpProps() {
        for (; _landed.size() > kColumns; _landed.pop_front()) _landed.front()->removeFromParent();
        // The lift takes 0.1 s and the flight that starts with it 0.5 s, so the lower row is free
        // before the new item lands.
        for (const Handle<>& cell : _landed) cell->run(act::moveBy(kLiftSeconds, {0, kCell.height}));
    }

    void animationStopped() {
        getChild("mFlights").removeAllChildren();
        getChild("mSkipButton").setVisible(false);
        auto& list = TileList<RewardItem>::create(getChild("mList"),
                                                  {.direction = ScrollView::Direction::vertical,
                                                   .itemHeight = kCell.height,
                                                   .hgap = kColumnWidth - kCell.width,
                                                   .initSelectIndexs = {}},
                                                  {.createItemCallback = [this](const RewardItem& item, int) {
                                                      return PropItem::ofReward(
                                                          item, {.tipEnabled = true, .tipLayer = getView()});
                                                  }});
        list.setData(_props);
        list.moveToLast();
    }

    Id _chestId;
    RewardList _props;
    Handle<> _level;
    // The cells now in the two rows, oldest first; its size is also the next slot.
    std::deque<Handle<>> _landed;
    bool _stopped = false;
};

}  // namespace

void ChestPropRewardLayerEnter(Id chestId, const RewardList& props) {
    openScreen<ChestPropRewardLayer>(chestId, props);
}

void ChestPropRewardLayerExit() { closeScreen<ChestPropRewardLayer>(); }

}  // namespace velmora
