/*
 * Turns the turntable's board into one list of ranked players, untaken ranks and recharge tiers,
 * and handles the claims in it. A board from the model is flattened into _rows, and the tile list
 * gets positions in that vector as its data. As the list makes each item, it is noted in _items
 * under its position and filled according to its row's type. A claim goes to the model, and its
 * answer is matched through _items and _rows to the item that must change. The two therefore have
 * to be replaced together whenever a board arrives.
 */
#include "modules/activities/quor_ombrel_rank_page.h"

#include <fmt/format.h>

#include <utility>

#include "core/node_effects.h"
#include "data/player_data.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/countdown.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr float kRowWidth = 625;
constexpr float kRowHeight = 135;
constexpr double kRowInterval = 0.1;
constexpr float kCaptionGap = 6;
constexpr int kRewardSlots = 3;
// An item's icon, laid out at this side and shown at 0.6 of it.
constexpr float kIconSize = 120;
// 120 units at this scale show as 72 a side.
constexpr float kIconScale = 0.6F;

// The page's children by tag.
constexpr int kTimeTag = 1;
constexpr int kRuleTag = 2;
constexpr int kListTag = 3;
constexpr int kPayCaptionTag = 4;
constexpr int kPayTag = 5;
constexpr int kRankCaptionTag = 6;
constexpr int kRankTag = 7;
// A row's, and a reward slot's.
constexpr int kRowRankTag = 1;
constexpr int kRowNameTag = 2;
constexpr int kFirstSlotTag = 3;
constexpr int kStateTag = 6;
constexpr int kClaimTag = 7;
constexpr int kSlotIconTag = 1;
constexpr int kSlotCountTag = 2;

// The model's fetch status for a tier whose reward has been taken. With any other status, a tier
// whose goal is met can still be claimed.
constexpr int kClaimed = 2;

QuorOmbrelModel& model() { return use<QuorOmbrelModel>(); }

// False without an entry for the player, for a rank of 0 or less, and for one past the rewarded
// ranks; the page then shows the text for not being listed.
bool ownRanked(const TurntableRankData& board) {
    return board.rank && board.rank->rank > 0 && board.rank->rank <= QuorOmbrelModel::kRewardedRanks;
}

// A rank claim matches on both the rank and the player's own id, so another player's row is left
// alone.
bool isRankRow(const QuorOmbrelRankRow& row, const TurntableClaim& claim) {
    return row.type == QuorOmbrelRankRow::kRanked && row.data && row.data->rank == claim.rank &&
           row.data->uid == use<PlayerData>().getUID();
}

// Both indices count from 1, as quorOmbrelRankRows numbers the tiers.
bool isTierRow(const QuorOmbrelRankRow& row, const TurntableClaim& claim) {
    return row.type == QuorOmbrelRankRow::kTier && row.index == claim.index;
}

}  // namespace

// Puts the board's players first, then a placeholder for each rewarded rank after the last of
// them, then all recharge tiers.
std::vector<QuorOmbrelRankRow> quorOmbrelRankRows(const TurntableRankData& board, Amount pay) {
    std::vector<QuorOmbrelRankRow> rows;
    int lastRank = 0;
    for (const TurntableRankRow& ranked : board.list) {
        rows.push_back(
            {.type = QuorOmbrelRankRow::kRanked, .data = ranked, .prop = QuorOmbrelModel::rankBandOf(ranked.rank)});
        lastRank = ranked.rank;
    }
    // Starts after the rank of the last entry, so the board's list must come in ascending order.
    // If it ends at rank 3, placeholders start at 4; an empty list starts them at 1, and one that
    // reaches the last rewarded rank adds none.
    for (int rank = lastRank + 1; rank <= QuorOmbrelModel::kRewardedRanks; ++rank) {
        rows.push_back({.type = QuorOmbrelRankRow::kUntaken, .rank = rank, .prop = QuorOmbrelModel::rankBandOf(rank)});
    }
    const Rows<GiftConfig>& tiers = QuorOmbrelModel::getChargeCfgData();
    for (std::size_t tier = 0; tier < tiers.size(); ++tier) {
        // A goal equal to the pay counts as met: with a pay of 100, a tier of 100 gets a true
        // status and one of 101 a false one. The status is fixed when the rows are built.
        rows.push_back({.type = QuorOmbrelRankRow::kTier,
                        .prop = tiers[tier],
                        .index = static_cast<int>(tier) + 1,
                        .status = tiers[tier]->value <= pay});
    }
    return rows;
}

void ActivityQuorOmbrelPage3::_initUI() {
    observe(model(), QuorOmbrelModel::get_rank_data,
            [this](const TurntableRankData& board) { onReceiveRankData(board); });
    observe(model(), QuorOmbrelModel::get_rank_reward,
            [this](const TurntableClaim& claim) { markClaimed(isRankRow, claim); });
    observe(model(), QuorOmbrelModel::get_charge_reward,
            [this](const TurntableClaim& claim) { markClaimed(isTierRow, claim); });
    initDesc();
    startCountdown();
    // The list must exist before a board arrives, since onReceiveRankData fills no rows without
    // it.
    makeList();
    // The board's round trip would fall on the popup's first frame, which has the whole popup to lay, though the
    // page opens hidden behind the first tab.
    setTimeout([this] { requestBoard(); }, kPopInMilliseconds);
}

// Called by the timer and by the popup when the third tab is shown. Whichever comes first sends
// the request; the flag it sets stops the later calls.
void ActivityQuorOmbrelPage3::requestBoard() {
    if (!std::exchange(_asked, true)) model().requestRankData();
}

void ActivityQuorOmbrelPage3::initDesc() {
    layoutPart<Label>(getView(), kRuleTag).setText(Util::getLan("QUOR_OMBREL_RANK_RULE"));
    captioned(getView(), kCaptionGap, kPayCaptionTag, "EVENT_24_DESC5", kPayTag, std::to_string(model().getPayCount()))
        .setName("mBoardPay");
    // The dashes stand until the board brings the player's rank.
    captioned(getView(), kCaptionGap, kRankCaptionTag, "chongbang_desc7", kRankTag, "--").setName("mBoardRank");
}

void ActivityQuorOmbrelPage3::_onDestroy() {
    // The rows are made over time by this page, which may go before its popup has popped out.
    if (tilelist) tilelist->stop();
}

void ActivityQuorOmbrelPage3::startCountdown() {
    // The time left is worked out from the end time at each call and not counted down, so a late
    // call doesn't make the label drift.
    showEverySecond(*this, layoutPart<Label>(getView(), kTimeTag), [this] {
        layoutPart<Label>(getView(), kTimeTag)
            .setText(Util::getLan("chongbang_desc1") + timeLeftUntil(model().getEndTime()));
    });
}

void ActivityQuorOmbrelPage3::makeList() {
    // The list's data are positions from 0 in _rows, which the create callback uses both to find
    // the row and to note the item. The remove callback gets an index that counts from 1, hence
    // the subtraction: index 1 drops position 0.
    tilelist = TileList<int>::create(
        layoutPart(getView(), kListTag),
        timedList({.direction = ScrollView::Direction::vertical, .itemWidth = kRowWidth, .itemHeight = kRowHeight},
                  kRowInterval),
        {.createItemCallback =
             [this](const int& position, int) {
                 const Layout item = loadLayout("ccb/ActivityQuorOmbrelRankItem.ccbi");
                 // Noted so that markClaimed can reach the item later without rebuilding the list.
                 _items[position] = *item.root();
                 _initItem(*item.root(), _rows[static_cast<std::size_t>(position)]);
                 return TileCell(item.root());
             },
         .removeItemCallback = [this](Node&, int index) { _items.erase(index - 1); }});
    tilelist->setName("mRankList");
}

void ActivityQuorOmbrelPage3::onReceiveRankData(const TurntableRankData& board) {
    const Amount pay = model().getPayCount();
    layoutPart<Label>(getView(), kPayTag).setText(std::to_string(pay));
    layoutPart<Label>(getView(), kRankTag)
        .setText(ownRanked(board) ? std::to_string(board.rank->rank) : Util::getLan("Desc_NotInList"));
    // The labels above are brought up to date even when there is no list to fill.
    if (!tilelist) return;
    // Replaced before setData, because the create callback reads _rows by position.
    _rows = quorOmbrelRankRows(board, pay);
    // The old items' positions would otherwise be looked up in the new rows, and a claim could
    // mark the wrong one.
    _items.clear();
    std::vector<int> positions(_rows.size());
    // Seven rows give the positions 0 to 6.
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
    tilelist->setData(std::move(positions));
    tilelist->setTouchPriority(getPriority());
}

// Sets up what the three kinds of row share; the function for the row's type then decides whether
// the claim button or a state text shows.
void ActivityQuorOmbrelPage3::_initItem(Node& item, const QuorOmbrelRankRow& row) {
    showRewards(item, row.prop);
    auto& claim = layoutPart<Button>(item, kClaimTag);
    claim.setTitle(Util::getLan("Desc_Gift15"));
    claim.setTouchPriority(getPriority());
    if (row.type == QuorOmbrelRankRow::kRanked) showRanked(item, row);
    if (row.type == QuorOmbrelRankRow::kUntaken) showUntaken(item, row);
    if (row.type == QuorOmbrelRankRow::kTier) showTier(item, row);
}

void ActivityQuorOmbrelPage3::showRewards(Node& item, const GiftConfig* prop) const {
    for (int k = 0; k < kRewardSlots; ++k) {
        Node& slot = layoutPart(item, kFirstSlotTag + k);
        // A row without a gift hides all three slots. A gift with two rewards fills the slots
        // tagged 3 and 4 and hides 5; rewards past the third aren't shown.
        const bool filled = prop && k < std::ssize(prop->prop);
        slot.setVisible(filled);
        if (!filled) continue;
        const PropCount& reward = prop->prop[static_cast<std::size_t>(k)];
        auto& icon = layoutPart<Sprite>(slot, kSlotIconTag);
        icon.setFrame(fmt::format("{}_prop_icon.png", reward.prop_id));
        icon.setSize({kIconSize, kIconSize});
        icon.setScale(kIconScale);
        layoutPart<Label>(slot, kSlotCountTag).setText(std::to_string(reward.num));
    }
}

void ActivityQuorOmbrelPage3::showRanked(Node& item, const QuorOmbrelRankRow& row) {
    layoutPart<Label>(item, kRowRankTag).setText(Util::getLan("chongbang_desc9", row.data->rank));
    layoutPart<Label>(item, kRowNameTag).setText(row.data->name);
    auto& state = layoutPart<Label>(item, kStateTag);
    auto& claim = layoutPart<Button>(item, kClaimTag);
    // Both start hidden, so a path that sets neither, such as another player's row after the
    // ranking has closed, shows no button and no state.
    state.setVisible(false);
    claim.setVisible(false);
    // There are three phases: while the activity runs, the row shows a state text; once it is over
    // but the ranking isn't yet closed, nothing; after that, the player's own row shows the claim
    // or that it was taken.
    if (model().checkActivityRankExpired()) {
        // The claim depends on the row being the player's own, not on its rank: the server knows who is due.
        if (row.data->uid != use<PlayerData>().getUID()) return;
        if (model().getRankFetchStatus()) {
            claim.setEnabled(false);
            state.setVisible(true);
            state.setText(Util::getLan("Desc_StateRewarded"));
            return;
        }
        claim.setName("mRankClaim");
        claim.setVisible(true);
        // The rank is copied into the handler, since the row lives in _rows, which the next board
        // replaces.
        claim.onClick([rank = row.data->rank] { model().getRankReward({.rank = rank}); });
    } else if (!model().checkActivityExpire()) {
        state.setVisible(true);
        state.setText(Util::getLan("chongbang_desc12"));
    }
}

void ActivityQuorOmbrelPage3::showUntaken(Node& item, const QuorOmbrelRankRow& row) const {
    layoutPart(item, kRowNameTag).setVisible(false);
    layoutPart(item, kClaimTag).setVisible(false);
    layoutPart<Label>(item, kRowRankTag).setText(Util::getLan("chongbang_desc9", row.rank));
    auto& state = layoutPart<Label>(item, kStateTag);
    // An untaken rank has nothing to claim, so after the activity ends just its rank and rewards
    // remain.
    state.setVisible(!model().checkActivityExpire());
    state.setText(Util::getLan("chongbang_desc12"));
}

void ActivityQuorOmbrelPage3::showTier(Node& item, const QuorOmbrelRankRow& row) {
    layoutPart(item, kRowRankTag).setVisible(false);
    auto& name = layoutPart<Label>(item, kRowNameTag);
    name.setText(Util::getLan("chongbang_desc13", row.prop->value));
    // Without a rank above it, the goal stands in the middle of its row.
    name.setY(item.size().height / 2);
    auto& state = layoutPart<Label>(item, kStateTag);
    auto& claim = layoutPart<Button>(item, kClaimTag);
    const int claimed = model().getChargeRewardFetchStatus(row.index);
    // Button and state text exclude each other. A goal of 100 with a pay of 60 shows as
    // uncomplete; with a pay of 100 it shows the claim, or the rewarded text once the status is
    // kClaimed.
    const bool claimable = row.status && claimed != kClaimed;
    claim.setVisible(claimable);
    state.setVisible(!claimable);
    if (claimable) {
        claim.setName(fmt::format("mTierClaim{}", row.index));
        claim.onClick([index = row.index] { model().getChargeReward({.index = index}); });
    } else {
        state.setText(Util::getLan(row.status ? "Desc_StateRewarded" : "GROWTH_PLAN_UNCOMPLETE"));
    }
}

// Changes the matching item in place once the model reports a claim; isRow tells whether ranks or
// tiers are searched.
void ActivityQuorOmbrelPage3::markClaimed(bool (*isRow)(const QuorOmbrelRankRow& row, const TurntableClaim& claim),
                                          const TurntableClaim& claim) {
    for (const auto& [position, item] : _items) {
        // Items that are gone are skipped. Rows not made yet need no mark here, since they take
        // their state from the model when _initItem fills them.
        if (!item || !isRow(_rows[static_cast<std::size_t>(position)], claim)) continue;
        layoutPart(*item, kClaimTag).setVisible(false);
        auto& state = layoutPart<Label>(*item, kStateTag);
        state.setVisible(true);
        state.setText(Util::getLan("Desc_StateRewarded"));
    }
}

}  // namespace velmora
