/*
 * Runs two popups over the dungeon: a special chest that is opened again and again for a rising or
 * flat list of prices, and a plain show of rewards. The chest popup alternates between an offer
 * and a view of what was won. Its open button sends a request through PlunderData, whose
 * plunderOpenSpBox_ok event brings the result back; that replaces the cell and rewards and starts
 * the animation. Buttons stay disabled from a request or an animation's start until its end. Both
 * popups call setPlunderCanTouch when destroyed.
 */
#include "modules/plunder/chest_popups.h"

#include <fmt/core.h>

#include "components/prop_item.h"
#include "components/shortage_popups.h"
#include "core/dialogs.h"
#include "core/game_tables.h"
#include "core/screen.h"
#include "data/player_data.h"
#include "data/plunder_data.h"
#include "host/audio/audio.h"

namespace velmora {
namespace {

constexpr int kPricedOpenings = 10;
constexpr float kSoundSeconds = 1.8f;
constexpr float kFirstFlightSeconds = 2.4f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kSlotPitch = 1.618f * PropItem::ITEM_SIZE.width;
/// From the row of rewards down to the chest.
constexpr Point kChestMouth{0, -210};

/// Openings count from 1; those beyond the price list cost its last price.
Amount getOpenBoxCost(int opening) {
    // Opening 1 reads index 0, and opening 12 is held at 10 and reads index 9, so the table must
    // have at least kPricedOpenings entries.
    return gameData().survival.openbox_cost.at(std::clamp(opening, 1, kPricedOpenings) - 1);
}

ScreenParam overTheDungeon(std::string ccbiPath) {
    return {.ccbiPath = std::move(ccbiPath), .presentation = Presentation::panel, .priority = COMPOPUP_PRIORITY};
}

class PlunderOpenBoxLayer final : public DrevokUIBase {
public:
    // First rewards, even an empty list, make the popup start with the view of what was won;
    // without them it starts with the offer.
    PlunderOpenBoxLayer(PlunderCell chestData, std::optional<RewardList> firstRewards)
        : DrevokUIBase("PlunderOpenBoxLayer", overTheDungeon("ccb/PlunderOpenBoxLayer.ccbi")),
          _chestData(std::move(chestData)),
          _isOpenSpBox(!firstRewards),
          _openBoxPropData(std::move(firstRewards).value_or(RewardList())) {}

private:
    void _addListeners() override {
        addListener("onPlunderBoxQuitClick", [this] { _plunderBoxQuitHandler(); });
        addListener("onPlunderBoxOpenClick", [this] { _plunderBoxOpenHandler(); });
        addListener("onPlunderBoxContClick", [this] { _plunderBoxContHandler(); });
    }

    void _initComplete() override {
        _isOpenSpBox ? _showSpBoxFindLayer() : _showGetBoxLayer();
        // The event brings no data to the handler, which reads the result that PlunderData keeps
        // as its last.
        observe(_plunder, PlunderData::plunderOpenSpBox_ok, [this] { _dealOpenSpBoxHandler(*_plunder.lastResult()); });
    }

    void _onDestroy() override { _plunder.setPlunderCanTouch(); }

    bool isEmptied() const { return _chestData.v.n >= _plunder.dungeon().openbox_max; }
    // v.n counts the openings made, so a chest with 2 behind it quotes the price of the third.
    Amount nextPrice() const { return getOpenBoxCost(_chestData.v.n + 1); }

    void _showSpBoxFindLayer() const { showView(false); }

    // showView comes before the animation because it empties the chest holder and the reward row.
    // The buttons come back when startPropAnimation runs out of rewards.
    void _showGetBoxLayer() {
        enableOpenTouch(false);
        showView(true);
        startAnimation();
    }

    void showView(bool won) const {
        // The open and quit buttons and the price show only while a paid opening is possible.
        // During the free rewards, or once v.n has reached openbox_max, the continue button takes
        // their place.
        const bool forSale = _isOpenSpBox && !isEmptied();
        getChild("mPlunderBoxGetLayer").setVisible(won);
        getChild("mPlunderBoxShowLayer").setVisible(!won);
        getChild("mPlunderBoxContBtn").setVisible(!forSale);
        for (const char* outlet : {"mPlunderBoxOpenBtn", "mPlunderBoxQuitBtn", "mPlunderOpenCostShow"}) {
            getChild(outlet).setVisible(forSale);
        }
        getChild("mPlunderGetTimes").setVisible(_isOpenSpBox);
        setText("mPlunderGetTimes", fmt::format("{}{}/{}", Util::getLan("Plunder_Box_Tip2"), _chestData.v.n,
                                                _plunder.dungeon().openbox_max));
        _updateOpenCostInfo();
        getChild("mChestHolder").removeAllChildren();
        getChild("mRewardRow").removeAllChildren();
    }

    void _updateOpenCostInfo() const {
        setText("mPlunderOpenCost",
                fmt::format("{}  ({}:{})", nextPrice(), Util::getLan("OPEN_CHEST_DESC1"), use<PlayerData>().getCash()));
    }

    void enableOpenTouch(bool enabled) const {
        for (const char* outlet : {"mPlunderBoxOpenBtn", "mPlunderBoxQuitBtn", "mPlunderBoxContBtn"}) {
            getChild<Button>(outlet).setEnabled(enabled);
        }
    }

    void startAnimation() {
        getChild("mChestHolder")
            .addChild(loadPart(_isOpenSpBox ? "ccb/openbox.ccbi" : "ccb/openbox3.ccbi", kDesignSize).root());
        setTimeout([] { use<Audio>().playEffect("sound/other/box_open.mp3"); }, 1000 * kSoundSeconds);
        // Rewards begin 2.4 s after the chest animation, 0.6 s after the sound, and then follow
        // one by one.
        setTimeout([this] { startPropAnimation(0); }, 1000 * kFirstFlightSeconds);
    }

    void startPropAnimation(std::size_t index) {
        // Ends the chain and gives the buttons back. An empty list stops here at once, before
        // size() - 1 below could wrap around.
        if (index >= _openBoxPropData.size()) return enableOpenTouch(true);
        // Centres the row: 3 rewards stand at -1, 0 and 1 slots from the middle, 2 at -0.5 and
        // 0.5.
        const float fromMiddle = static_cast<float>(index) - static_cast<float>(_openBoxPropData.size() - 1) / 2;
        PropItem& cell =
            getChild("mRewardRow").addChild(PropItem::ofReward(_openBoxPropData[index], {.tipEnabled = true}));
        cell.setAnchor(kCentreAnchor);
        cell.setPosition(kChestMouth);
        cell.setScale(0.1f);
        // Each landing starts the next flight, so 3 rewards take 1.5 s in all.
        cell.run(act::sequence({act::spawn({act::moveTo(kFlightSeconds, {fromMiddle * kSlotPitch, 0}),
                                            act::rotateBy(kFlightSeconds, 360), act::scaleTo(kFlightSeconds, 1)}),
                                act::call([this, index] { startPropAnimation(index + 1); })}));
    }

    void _plunderBoxContHandler() {
        // The first tap after the free rewards flips the flag and moves to the offer. Later the
        // flag is already true, and the button, by then on show only for an emptied chest, closes
        // the popup.
        if (!std::exchange(_isOpenSpBox, true)) return _showSpBoxFindLayer();
        _plunder.reshChestLight();
        close();
    }

    void _plunderBoxOpenHandler() const {
        if (!use<PlayerData>().cashIsEnough(nextPrice())) return DiamondNeedPopup();
        // A request that returns true disables the buttons, which keeps a second paid opening from
        // being sent before the result; _dealOpenSpBoxHandler enables them again.
        enableOpenTouch(!_plunder.requestOpenSpBox(_chestData.id));
    }

    void _plunderBoxQuitHandler() const {
        // The confirmation captures only the id and closes the popup by its type, so it does not
        // rely on this layer still existing.
        createPopup(" ", Util::getLan("Plunder_Box_Giveup_Warning"), [id = _chestData.id] {
            use<PlunderData>().requestPlunderBoxQuit(id);
            PlunderOpenBoxLayerExit();
        });
    }

    void _dealOpenSpBoxHandler(const PlunderResult& result) {
        // Must come before the loop: _showGetBoxLayer disables the buttons again for its
        // animation, and enabling them afterwards would undo that.
        enableOpenTouch(true);
        for (const PlunderEvent& event : result.d) {
            if (event.event == PlunderEvent::kItems && result.t == PlunderCell::kSpecialBox) {
                // Takes over the cell part of the result, with its new count of openings, before
                // the view is drawn, because the counter, the next price and the choice of buttons
                // are read from it.
                _chestData = result;
                _openBoxPropData = decode<RewardList>(event.v);
                _showGetBoxLayer();
            } else if (event.event == PlunderEvent::kDiamonds) {
                // The player's balance is part of the price line, so a diamond event redraws it.
                _updateOpenCostInfo();
            }
        }
        // Writes the cell back to PlunderData too, since _chestData is only this popup's copy.
        _plunder.setChestDataByIdLevel(result, result.level);
    }

    PlunderData& _plunder = use<PlunderData>();
    PlunderCell _chestData;
    /// False while the free rewards are on show.
    bool _isOpenSpBox;
    // What the view of winnings flies in: the free rewards at first, then those of the latest paid
    // opening.
    RewardList _openBoxPropData;
};

class PlunderMapRewardLayer final : public DrevokUIBase {
public:
    explicit PlunderMapRewardLayer(RewardList rewards)
        : DrevokUIBase("PlunderMapRewardLayer", overTheDungeon("ccb/PlunderMapRewardLayer.ccbi")),
          _rewardPropData(std::move(rewards)) {}

private:
    void _addListeners() override {
        addListener("PlunderMapRewardLayerExit", [this] { close(); });
    }

    void _initUI() override {
        // Any touch that no reward takes closes it as it begins.
        getChild<Button>("mPlunderMapRewardSwallowLayer").on(ButtonEvent::down, [this](Button&) { close(); });
        for (const RewardItem& reward : _rewardPropData) {
            getChild("mPlunderMapRewardPropLayer").addChild(PropItem::ofReward(reward, {.tipEnabled = true}));
        }
    }

    void _onDestroy() override { use<PlunderData>().setPlunderCanTouch(); }

    RewardList _rewardPropData;
};

}  // namespace

void PlunderOpenBoxLayerEnter(const PlunderCell& chestData, const std::optional<RewardList>& firstRewards) {
    // The layer takes its arguments by value and keeps its own copies, so the caller's need not
    // outlive this call.
    openScreen<PlunderOpenBoxLayer>(chestData, firstRewards);
}

void PlunderOpenBoxLayerExit() { closeScreen<PlunderOpenBoxLayer>(); }

void PlunderMapRewardLayerEnter(const RewardList& rewards) { openScreen<PlunderMapRewardLayer>(rewards); }

}  // namespace velmora
