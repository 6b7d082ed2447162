/*
 * Shows the rewards of a batch of sweeps as a list that turns its own pages, two rows at a time.
 * The layer builds one row for each sweep and a last one for the extra potions, then playShow sets
 * timers for the page turns, the experience count, the stamp and the close button. The count runs
 * from the progress before the sweeps to the player's present record. The list takes no touches
 * until the show is over, so that a drag cannot disturb a turn.
 */
#include "modules/campaign/sweep_result.h"

#include <fmt/core.h>

#include "components/icon_decorations.h"
#include "components/level_up_popup.h"
#include "core/layout_parts.h"
#include "core/node_effects.h"
#include "core/screen.h"
#include "core/user_data.h"
#include "data/static_data.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/campaign/stage_icons.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kRowsPerPage = 2;
/// The list's own units, in which it shows two rows; its layout draws it smaller.
constexpr float kRowHeight = 256;
constexpr float kPageSeconds = 0.7f;
constexpr float kTurnSeconds = 0.2f;
constexpr int kAbovePanel = 20;

void GaiZhangEffect(Node& node) {
    node.setScale(1.3f);
    node.setVisible(true);
    node.run(act::scaleTo(0.16f, 1));
}

// A level without a row needs 0, which showProgress draws as a full bar.
Amount expToComplete(int level) {
    const UserExpConfig* row = gameData().findUserExp(level);
    return row ? row->exp : 0;
}

// A row starts with its "no items" mark on show, and the first item put into it hides the mark.
void addCell(const Layout& row, Id propId, Amount count) {
    AddCountLabelForProp(addItemIcon(layoutPart(row, "mItems"), propId), count);
    layoutPart(row, "mNoItems").setVisible(false);
}

class FarmResultLayer final : public DrevokUIBase {
public:
    FarmResultLayer(Node& panel, SweepOutcome outcome, int panelPriority)
        : DrevokUIBase("FarmResultLayer", {.ccbiPath = "ccb/FarmResultLayer.ccbi",
                                           .presentation = Presentation::panel,
                                           .priority = panelPriority - kAbovePanel,
                                           .parent = panel}),
          _outcome(std::move(outcome)),
          _shown(_outcome.before) {}

private:
    void _addListeners() override {
        addListener("onFarmResultClose", [this] { close(); });
    }

    void _initUI() override {
        auto& rows = getChild<Stack>("mFarmRows");
        for (int sweep = 0; sweep < _outcome.times; ++sweep) rows.addChild(makeSweepRow(sweep).root());
        _extraRow = makeExtraRow();
        rows.addChild(_extraRow.root());
        // A row's room is left free below the last one.
        rows.addChild(makeNode<Node>(Size{list().size().width, kRowHeight}));
        // The rows are placed before the list takes their extent, on which the scroll limits used
        // by turnPage depend.
        rows.arrangeNow();
        list().fitContent(rows);
        list().scrollToTop();
        list().setTouchEnabled(false);
        showProgress();
        playShow();
    }

    ScrollView& list() const { return getChild<ScrollView>("mFarmList"); }

    Layout makeSweepRow(int sweep) const {
        Layout row = loadPart("ccb/FarmResultRow.ccbi");
        row.setText("mTitle", Util::getLan("Desc_NoWar_u", sweep + 1));
        layoutPart(row, "mWelfare").setVisible(_outcome.welfareWeek);
        row.setText("mExp", std::to_string(_outcome.stage->user_exp));
        // The reply holds the gold of the whole batch, and each row shows an equal share, rounded
        // up: 100 gold from 3 sweeps gives (100 + 2) / 3 = 34 a row.
        row.setText("mGold", std::to_string((_outcome.reply.gold + _outcome.times - 1) / _outcome.times));
        // Drops are numbered from 0, while the title counts from 1. A sweep without an entry keeps
        // its "no items" mark.
        if (const auto* drops = findBy(_outcome.reply.prop_view, &SweepRequest::Drops::id, sweep)) {
            for (const PropAmount& drop : drops->prop) addCell(row, drop.prop_id, drop.amount);
        }
        return row;
    }

    Layout makeExtraRow() const {
        Layout row = loadPart("ccb/FarmResultRow.ccbi");
        row.setText("mTitle", Util::getLan("Desc_ExtraReward"));
        layoutPart(row, "mPay").setVisible(false);
        layoutPart(row, "mNoItems").setVisible(false);
        // The outer loop fixes the order of the potions, whatever order the reply lists them in.
        for (const Id potion : {PropData::ADV_EXP_PROP, PropData::MID_EXP_PROP, PropData::LOW_EXP_PROP}) {
            for (const RewardItem& gain : _outcome.reply.prop_info) {
                if (gain.prop_id == potion) addCell(row, potion, gain.num);
            }
        }
        return row;
    }

    void at(float seconds, std::function<void()> step) { setTimeout(std::move(step), 1000.0 * seconds); }

    void playShow() {
        // Rounds up over one row more than there are sweeps, for the extra row: 1 sweep gives 3 /
        // 2 = 1 page, 3 sweeps give 5 / 2 = 2, and 4 sweeps give 6 / 2 = 3.
        const int pages = (_outcome.times + kRowsPerPage) / kRowsPerPage;
        // A turn starts early enough to end on a multiple of the page time: page 2 starts at 1.4 -
        // 0.2 = 1.2 seconds.
        const auto turnAt = [](int page) { return kPageSeconds * static_cast<float>(page) - kTurnSeconds; };
        // The last page moves up by one row when the extra rewards are all that it holds.
        const bool lastPageHalf = (_outcome.times + 1) % kRowsPerPage != 0;
        for (int page = 2; page <= pages; ++page) {
            const int rows = page == pages && lastPageHalf ? 1 : kRowsPerPage;
            at(turnAt(page), [this, rows] { turnPage(kRowHeight * static_cast<float>(rows)); });
        }

        // With 4 sweeps the last of 3 pages starts to turn at 1.9 seconds, touches are allowed at
        // 2.3 and the close button appears at 2.4. With a single page nothing turns, so these come
        // at 0.7, 0.9 and 1.0.
        const float lastPage = pages == 1 ? kPageSeconds : turnAt(pages);
        const float freed = lastPage + (pages == 1 ? 0.2f : 0.4f);
        at(lastPage, [this] { _countUp = setScheduleCallback([this] { countUp(); }, 0); });
        at(lastPage + 0.3f, [this] { _extraRow.play("stamp"); });
        at(freed, [this] { list().setTouchEnabled(true); });
        at(freed + 0.1f, [this] {
            GaiZhangEffect(getChild("mFarmResultClose"));
            UserLevelUpPopup(_outcome.reply.user_info.levelup);
        });
    }

    void turnPage(float by) const {
        ScrollView& view = list();
        const Point from = view.offset();
        // The target is held to the end of the list, so a turn cannot come to rest beyond the free
        // row at the bottom.
        const Point to{from.x, std::min(from.y + by, view.maxOffset().y)};
        view.run(act::tween(kTurnSeconds,
                            [&view, from, to](float t) { view.setOffset(from + (to - from) * elasticOut(t, 1)); }));
    }

    /// One point a frame.
    void countUp() {
        const PlayerRecord& player = userData();
        // Stops only when both level and experience have arrived; a lower level with more
        // experience must go on counting.
        if (_shown.level >= player.level && _shown.exp >= player.exp) return use<Scheduler>().cancel(_countUp);
        ++_shown.exp;
        // Say level 5 needs 100 and the player is now at level 6 with 2: from 99 the count goes to
        // 100, which turns into level 6 with 0, then to 1 and 2. The test on the level keeps the
        // count from passing the player's own.
        if (_shown.level < player.level && _shown.exp >= expToComplete(_shown.level)) _shown = {_shown.level + 1, 0};
        showProgress();
    }

    void showProgress() const {
        const Amount need = expToComplete(_shown.level);
        setText("mFarmLevel", std::to_string(_shown.level));
        setText("mFarmExp", fmt::format("{}/{}", _shown.exp, need));
        getChild<ProgressBar>("resultExpBar")
            .setPercentage(need > 0 ? 100.f * static_cast<float>(_shown.exp) / static_cast<float>(need) : 100);
    }

    // Must stay declared before _shown, whose first value is taken from it.
    SweepOutcome _outcome;
    PlayerProgress _shown;
    Layout _extraRow;
    TimerId _countUp{};
};

}  // namespace

void ShowFarmResultInfo(Node& panel, SweepOutcome outcome, int panelPriority) {
    createScreen<FarmResultLayer>(panel, std::move(outcome), panelPriority);
}

}  // namespace velmora
