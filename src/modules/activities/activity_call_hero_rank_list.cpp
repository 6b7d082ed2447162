/*
 * Shows a popup with two tabs, the points board and the rewards of its places, and lets the player
 * claim the reward of the band that holds their place. The board's reply fills the labels and
 * _standing; the reward rows read _standing through a reference while they are being built.
 * initPage makes the tabs' pages and tabChangedHandler fills them, the board from a request or
 * from the reply cached in this opening, the rewards from the static tables. Destroying the popup
 * ends both pages and shows the main layer again.
 */
#include "modules/activities/activity_call_hero_rank_list.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "components/ranking_list_base.h"
#include "components/reward_popups.h"
#include "core/node_util.h"
#include "core/routes/home.h"
#include "core/screen.h"
#include "core/util.h"
#include "data/activities/call_hero_model.h"
#include "data/static_data.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "link/requests.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr int kBoardTab = 1, kRewardsTab = 2;

// The reward row's children, and a slot's.
constexpr int kFirstSlot = 1, kFirstCount = 4, kTitle = 7, kClaimButton = 8, kRewardSlots = 3;
constexpr int kSlotBack = 1, kSlotIcon = 3, kSlotQuality = 4, kSlotName = 5;
constexpr float kIconScale = 0.8f;
constexpr float kQualityScale = 0.94f;
constexpr Size kRowSize{650, 183};
constexpr float kRowIndent = 10;
constexpr double kRowSeconds = 0.1;

/// A band of places of the reward table: its title, and the places that claim on its row.
struct Band {
    // Both ends belong to the band.
    int first = 0;
    int last = 0;
    std::string title;
};

// A reward row is keyed by the last place of its band: 10 stands for places 4 to 10, and 20 for 11
// to 20. Other values, such as 5, give no band, and the row then has neither a title of its own
// nor a claim button.
std::optional<Band> bandOf(std::int64_t value) {
    switch (value) {
        case 1: return Band{1, 1, Util::getLan("CHAMPION_REWARD")};
        case 2: return Band{2, 2, Util::getLan("SECOND_PLACE_REWARD")};
        case 3: return Band{3, 3, Util::getLan("THIRD_PLACE_REWARD")};
        case 10: return Band{4, 10, Util::getLan("REWARD_INDEX", "4-10")};
        case 20: return Band{11, 20, Util::getLan("REWARD_INDEX", "11-20")};
        default: return std::nullopt;
    }
}

/// A panel over the centre, beneath the reward popup of its claim, which opens at the same priority and so above it.
class ActivityCallHeroRankList final : public DrevokUIBase {
public:
    // A tab number out of range is pulled to the nearest tab: 0 opens the board, 7 the rewards.
    explicit ActivityCallHeroRankList(const CallHeroRankListParam& param)
        : DrevokUIBase("ActivityCallHeroRankList", {.ccbiPath = "ccb/RankList.ccbi",
                                                    .presentation = Presentation::panel,
                                                    .closeBeside = "maskLayer",
                                                    .priority = COMPOPUP_PRIORITY}),
          _selectIndex(std::clamp(param.selectIndex, kBoardTab, kRewardsTab)) {}

private:
    void _initUI() override {
        for (const char* unused : {"button_rank", "button_find", "tabRankLabel", "tabFindLabel"})
            CCNodeUtil::setVisible(getChild(unused), false);
        setLang("tabLevelLabel", "JIFENPAIHANG");
        setLang("tabPowerLabel", "PAIMINGJIANGLI");
        setLang("title_label", "JIFENPAIHANGBANG");
        setLang("describeLabel", "EQUIP_STRENGTHEN_DESC6");
        setLang("rankNumLabel", "Desc_Rank");
        setLang("rankNameLabel", "NAME");
        // These two texts stand until a board reply brings a rank, and they remain if the reply
        // has none.
        setText("MyValueLabel", Util::getLan("BATTLE_SOCRE") + ": 000");
        setText("MyRankLabel", Util::getLan("PVP_MY_PLACE") + ": " + Util::getLan("Desc_NotInList"));
        setTabs({"button_level", "button_power"}, "scrollLayer", _selectIndex);
    }

    void _onDestroy() override {
        // Each pointer stays null until initPage has made that page.
        if (_board) _board->destroy();
        if (_rewards) _rewards->destroy();
        use<HomeRoutes>().ShowMainLayer(true);
    }

    void initPage(Node& page, int index) override {
        if (index == kBoardTab) {
            _board = createScreen<RankingListBase>(*this, page);
        } else {
            // The page gets a reference to _standing, not a copy, so rows built after the board's
            // reply see the new place and points.
            _rewards = createScreen<ActivityCallHeroRankListBase>(*this, _standing, page);
        }
    }

    // Only the board needs the server. A failed reply leaves _boardCache empty, so the next change
    // to that tab sends the request again.
    void tabChangedHandler(int index, Button&) override {
        setLang("mSMLTitleStr", index == kBoardTab ? "JIFENPAIHANG" : "PAIMINGJIANGLI");
        setLang("rankValueLabel", "BATTLE_SOCRE");
        if (index == kRewardsTab) return showRewards();
        if (_boardCache) return showBoard(*_boardCache);
        sendRequestToServerPost(owner(), SummonRankRequest{}, [this](const ReplyTo<SummonRankRequest>& reply) {
            if (reply.ok()) showBoard(reply.data);
        });
    }

    // Both lists are stopped before either takes new data, whichever tab was shown before.
    void stopShown() const {
        if (_board) _board->stop();
        if (_rewards) _rewards->stop();
    }

    void showBoard(const RankBoard& board) {
        stopShown();
        _board->setDatas(board.list);
        // Without a rank _standing keeps its current value. At first that is place 999, which lies
        // in no band, so no claim is offered.
        if (board.rank.rank) {
            setText("MyRankLabel", Util::getLan("PVP_MY_PLACE") + ": " + std::to_string(*board.rank.rank));
            setText("MyValueLabel", Util::getLan("BATTLE_SOCRE") + ": " + numberText(board.rank.value));
            _standing = {*board.rank.rank, board.rank.value};
        }
        // When the board comes from the cache, `board` refers to the cached value itself.
        // Resetting _boardCache earlier in this method would leave that reference dangling.
        _boardCache = board;
    }

    void showRewards() const {
        stopShown();
        std::vector<GiftConfig> rows;
        // The table hands out pointers, while the list takes the rows by value.
        for (const GiftConfig* row : ActivityCenterData::getActivityCfgs(ActivityType::TYPE_CALL_HERO_REWARD))
            rows.push_back(*row);
        _rewards->setDatas(rows);
    }

    int _selectIndex;
    /// Of this opening only: a claim needs the leaderboard's reply of the same opening.
    CallHeroStanding _standing;
    std::optional<RankBoard> _boardCache;
    std::shared_ptr<RankingListBase> _board;
    std::shared_ptr<ActivityCallHeroRankListBase> _rewards;
};

}  // namespace

void ActivityCallHeroRankListEntry(const CallHeroRankListParam& param) { openScreen<ActivityCallHeroRankList>(param); }

void ActivityCallHeroRankListExit() { closeScreen<ActivityCallHeroRankList>(); }

// Only the reference is kept, so the standing must outlive this page.
ActivityCallHeroRankListBase::ActivityCallHeroRankListBase(DrevokUIBase& owner, const CallHeroStanding& standing,
                                                           Node& parent)
    : ScreenPage("ActivityCallHeroRankListBase", owner, parent), _standing(standing) {}

// Each row takes the standing as it is when createRow runs; nothing here updates an existing row
// if the standing changes afterwards.
void ActivityCallHeroRankListBase::_initUI() {
    _list = SuperTileList<GiftConfig>::create(getView(),
                                              timedList({.direction = ScrollView::Direction::vertical,
                                                         .itemWidth = kRowSize.width,
                                                         .itemHeight = kRowSize.height,
                                                         .xOffset = 0,
                                                         .yOffset = 5},
                                                        kRowSeconds),
                                              {.createItemCallback =
                                                   [this](const GiftConfig& row, int) {
                                                       // The row stands a little right of its cell.
                                                       auto cell = makeNode(kRowSize);
                                                       cell->setName("mRankRewardCell");
                                                       cell->addChild(createRow(row)).setPosition(kRowIndent, 0);
                                                       return TileCell(cell);
                                                   },
                                               .removeItemCallback = [](Node& row, int) { row.removeFromParent(); }});
}

void ActivityCallHeroRankListBase::setDatas(const std::vector<GiftConfig>& rows) {
    if (_list) _list->setData(rows);
}

void ActivityCallHeroRankListBase::stop() {
    if (_list) _list->stop();
}

void ActivityCallHeroRankListBase::_onDestroy() {
    if (_list) _list->removeFromParent();
}

// Starts with the slots, counts and claim button hidden and then shows what this gift needs, so a
// gift of two rewards leaves the third slot empty.
Ref<Node> ActivityCallHeroRankListBase::createRow(const GiftConfig& gift) const {
    const Layout layout = loadLayout("ccb/ActivityCallHeroListItem.ccbi");
    Node& row = *layout.root();
    for (int slot = 0; slot < kRewardSlots; ++slot) {
        // Slot and count share an offset: slot 0 uses children 1 and 4, slot 2 uses 3 and 6.
        layoutPart(row, kFirstSlot + slot).setVisible(false);
        layoutPart(row, kFirstCount + slot).setVisible(false);
    }
    auto& claim = layoutPart<Button>(row, kClaimButton);
    CCNodeUtil::setVisible(claim, false);
    const std::optional<Band> band = bandOf(gift.value);
    if (band) layoutPart<Label>(row, kTitle).setText(band->title);

    const CallHeroStanding& mine = _standing;
    auto& model = use<CallHeroModel>();
    // The claim needs a known band, the player's place inside it, an open rank reward and the
    // least score. Place 7 fits the row of value 10, as 4 <= 7 <= 10, but not that of value 20,
    // which starts at 11. The place 999 of an unranked player is beyond the last band.
    if (band && mine.MyCallHeroRank >= band->first && mine.MyCallHeroRank <= band->last && model.rankRewardOpen() &&
        mine.MyCallHeroValue >= static_cast<double>(SummonRankClaim::kLeastScore)) {
        CCNodeUtil::setVisible(claim, true);
        // Once the fetch status is no longer 0 the button still appears, but disabled and with its
        // "got" title.
        showClaim(claim, model.getFetchBtnStatus() != 0);
        // The handler is held by the button itself, so a plain reference serves for the click. The
        // reply may come after the row has gone, so its callback takes a Handle and tests it
        // before touching the button.
        claim.onClick([&claim] {
            // The run owns the reply: the rewards are shown, whatever became of the popup.
            use<CallHeroModel>().claimRankReward({wholeRun(), [button = Handle<Button>(claim)](const RewardList& prop) {
                                                      PropRewardNewLayerEntry(prop, {.priority = COMPOPUP_PRIORITY});
                                                      if (button) showClaim(*button, true);
                                                  }});
        });
    }
    // The row has room for three rewards; a fourth and later ones are not shown.
    for (std::size_t slot = 0; slot < gift.prop.size() && slot < kRewardSlots; ++slot)
        fillSlot(row, static_cast<int>(slot), gift.prop[slot]);
    return layout.root();
}

// The count label is a child of the row, while background, icon, quality and name are children of
// the slot's cell. Their small numbers are therefore looked up in different parents: 4 is the
// first count in the row, but the quality frame in a cell.
void ActivityCallHeroRankListBase::fillSlot(Node& row, int slot, const PropCount& reward) {
    Node& cell = layoutPart(row, kFirstSlot + slot);
    cell.setVisible(true);
    auto& count = layoutPart<Label>(row, kFirstCount + slot);
    count.setVisible(true);
    count.setText(" x" + std::to_string(reward.num));
    layoutPart<Sprite>(cell, kSlotBack).setFrame("Formation_back_3.png");
    const PropConfig* item = PropData::getPropCfgById(reward.prop_id);
    // A reward without an item row keeps its background and count; icon, quality and name stay as
    // the layout made them.
    if (!item) return;
    auto& icon = layoutPart<Sprite>(cell, kSlotIcon);
    icon.setFrame(fmt::format("{}_prop_icon.png", reward.prop_id));
    icon.setScale(kIconScale);
    auto& quality = layoutPart<Sprite>(cell, kSlotQuality);
    quality.setFrame(fmt::format("Equip_quality{}.png", item->quality));
    quality.setScale(kQualityScale);
    layoutPart<Label>(cell, kSlotName).setText(Util::getLan(item->name));
}

// Sets the titles of both states each time and lets the enabled state choose between them, so it
// serves for a new row as well as after a claim.
void ActivityCallHeroRankListBase::showClaim(Button& button, bool claimed) {
    button.setTitle(Util::getLan("Desc_StateRewardAble"));
    button.setTitle(Util::getLan("SIL_GOT"), ButtonState::disabled);
    CCNodeUtil::setEnabled(button, !claimed);
}

}  // namespace velmora
