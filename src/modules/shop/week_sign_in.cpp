/*
 * Shows the weekly sign-in popup and lets the player claim a day's reward or the extra one.
 * initSignInInfoSIL copies the player's week into one shared SignInRows table, and the layer
 * builds its eight cells from that table. stateOf decides how each cell looks and whether a tap
 * claims it or a tip is offered. A successful reply writes the new status back into the same table
 * and restamps the cell, so the table and the open panel have to be kept in step.
 */
#include "modules/shop/week_sign_in.h"

#include <fmt/core.h>

#include <array>
#include <optional>

#include "components/icons.h"
#include "components/tips_bubble.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/node_effects.h"
#include "core/routes/shop.h"
#include "core/screen.h"
#include "core/user_data.h"
#include "data/gift_data.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "host/scene/particles.h"
#include "rules/api/gifts.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kDays = 7;
constexpr int kExtraRow = 8;
constexpr int kColumns = 4;
constexpr Size kCellSize{180, 200};
constexpr float kButtonSide = 115;
constexpr float kLapSideSeconds = 0.3f;
constexpr int kDaysForTheExtra = 5;
// Stored as the extra reward's double_, so that makeCell draws no VIP badge for it.
constexpr int SIGNIN_INVALID_VIP_STATUS = -1;

constexpr std::array<std::string_view, kDays> kDayKeys{"SIL_MON", "SIL_TUE", "SIL_WED", "SIL_THU",
                                                       "SIL_FRI", "SIL_SAT", "SIL_SUN"};

struct SignInRow {
    Id prop_id = 0;
    Amount amount = 0;
    // The VIP level from which the day's reward counts double, shown on the badge as "V3 x2" for
    // 3.
    int double_ = 0;
    // 0 is unclaimed. 1 can still leave today's second claim open to a high enough VIP level, and
    // 2 closes the day.
    int status = 0;
    int quality = 0;
};

/// By position: the days from Monday, then the extra reward. An item missing from the table leaves its cell empty.
struct SignInRows {
    std::array<std::optional<SignInRow>, kExtraRow> rows;
    int curDay = 1;
};

std::optional<SignInRow> rowOf(const SignInReward& reward, int doubling) {
    const PropConfig* item = PropData::getPropCfgById(reward.prop_id);
    if (!item) {
        lerror("initSignInInfoSIL cant find the item ", reward.prop_id);
        return std::nullopt;
    }
    return SignInRow{reward.prop_id, reward.amount, doubling, reward.status, item->quality};
}

bool extraGiftIsValid(const SignInRows& table) {
    int claimed = 0;
    // The loop stops at the seven days, so the extra reward's own status is not counted. A day
    // whose item is missing does not count either.
    for (int day = 0; day < kDays; ++day) {
        if (table.rows[day] && table.rows[day]->status > 0) ++claimed;
    }
    return claimed >= kDaysForTheExtra;
}

std::string getWeekDayStrByInt(int num) {
    // Days count from 1 while the keys count from 0: 1 gives SIL_MON, 7 gives SIL_SUN. 8 is the
    // extra reward, and other numbers get the error text.
    if (num >= 1 && num <= kDays) return Util::getLan("SIL_WEEK") + Util::getLan(kDayKeys[num - 1]);
    return Util::getLan(num == kExtraRow ? "SIL_EXTRA" : "SIL_ERROR_CODE");
}

enum class CellState { missed, claimed, claimable, plain };

CellState stateOf(const SignInRows& table, int position) {
    // The row must be present; makeCell returns before asking for the state of an empty one.
    const SignInRow& row = *table.rows[position - 1];
    if (position == kExtraRow) {
        if (row.status != 0) return CellState::claimed;
        return extraGiftIsValid(table) ? CellState::claimable : CellState::plain;
    }
    const int vip = use<PlayerData>().getVIPLevel();
    // Tested before the plain claimed check, because today's row with status 1 may be claimable
    // again. With double_ 3, VIP 3 gets the second claim and VIP 2 sees the day as claimed.
    if (position == table.curDay && (row.status == 0 || (row.status == 1 && row.double_ <= vip))) {
        return CellState::claimable;
    }
    if (row.status != 0) return CellState::claimed;
    // On day 3, an unclaimed day 2 is missed, while day 4 is plain and still to come.
    return position < table.curDay ? CellState::missed : CellState::plain;
}

void showTipsSIL(Node& button, Id propId) {
    if (const PropConfig* item = PropData::getPropCfgById(propId)) {
        sysShowTips(button, Util::getLan(item->name), Util::getLan(item->desc),
                    Util::getLan("TIPS_SOURCE", Util::getLan(item->source)));
    }
}

/// Two sparks that chase each other round the button, half a lap apart, clockwise.
void runSignInParticleEffect(Node& parent, float width, float height) {
    // The four moves add up to zero, so endless repeats do not drift. For a side of 115, one spark
    // starts at (0, 115) and goes right, down, left, up; the other starts at (115, 0) with the
    // third move and goes left, up, right, down. A lap takes 4 x 0.3 = 1.2 seconds.
    const std::array<Point, 4> lap{Point{width, 0}, {0, -height}, {-width, 0}, {0, height}};
    for (const auto& [start, first] : {std::pair{Point{0, height}, 0}, {Point{width, 0}, 2}}) {
        Node& spark = parent.addChild(loadLayout("particle/signinEffect.plist", {}, Size{}).root(), 5);
        // stopParticleSystemSIL finds the sparks by this name, so both places must change
        // together.
        spark.setName("mSignInSpark");
        spark.setPosition(start);
        std::vector<Action> steps;
        for (int side = 0; side < 4; ++side) steps.push_back(act::moveBy(kLapSideSeconds, lap[(first + side) % 4]));
        spark.run(act::forever(act::sequence(std::move(steps))));
    }
}

void stopParticleSystemSIL(Node& parent) {
    for (const auto& child : parent.children()) {
        if (child->name() != "mSignInSpark") continue;
        // Only emitters directly below a spark's root are stopped. The spark nodes stay in the
        // tree.
        for (const auto& particles : child->children()) {
            if (auto* emitter = dynamic_cast<Particles*>(particles.get())) emitter->stop();
        }
    }
}

/// The week's seven daily rewards and the extra one for five days claimed.
class SignInLayer final : public DrevokUIBase {
public:
    SignInLayer() : DrevokUIBase("SignInLayer", {.ccbiPath = "ccb/SignInLayer.ccbi"}) {}

private:
    void _addListeners() override {
        addListener("onSignInCloseBtnClicked", [this] { SignInLayerExit(); });
    }

    void _initUI() override {
        getView().setTag(SIGNIN_LAYER_TAG);
        auto& intro = getChild("mSILIntroLayer");
        intro.setVisible(false);
        auto& help = getChild<Button>("mSILBtnRefresh");
        // The help text is visible only while the button is held: the press shows it and the end
        // of the press hides it.
        help.on(ButtonEvent::down, [&intro](Button&) { intro.setVisible(true); });
        onPressEnded(help, [&intro](Button&) { intro.setVisible(false); });
        setText("mSILBtnRefreshStr", Util::getLan("PVP_LIST_BONES_INTRO"));
        createSellLayerGSL();
        getChild("mSignInSwallowLayer").setTouchPriority(MIDLAYER_PRIORITY + 4);
        help.setTouchPriority(MIDLAYER_PRIORITY + 3);
        getChild<Button>("mSILBtnClose").setTouchPriority(MIDLAYER_PRIORITY + 3);
        auto& content = getChild("mSILCntLayer");
        content.setVisible(false);
        PopubShow(content, POPUP_SHOW_SCALE_REMEMBER);
    }

    void createSellLayerGSL() {
        Node& grid = getChild("mSILContentLayer");
        for (int position = 1; position <= kExtraRow; ++position) {
            const Size area = grid.size();
            const int column = (position - 1) % kColumns;
            const int line = (position - 1) / kColumns;
            const Point centre{area.width * (0.125f + 0.25f * column), area.height * (line == 0 ? 0.75f : 0.25f)};
            Node& cell = grid.addChild(makeCell(position), 0, position);
            // Half a cell, (90, 100), is taken off because the cell is placed by its corner.
            cell.setPosition(centre - Point{kCellSize.width / 2, kCellSize.height / 2});
        }
    }

    // Removes the nodes only; _cells keeps the old layouts until makeCell replaces them.
    void cleanSellLayerGSL() const { getChild("mSILContentLayer").removeAllChildren(); }

    Ref<Node> makeCell(int position) {
        const Layout cell = loadPart("ccb/SignInCell.ccbi", kCellSize);
        cell.root()->setName(fmt::format("signIn{}", position));
        cell.setText("mCaption", getWeekDayStrByInt(position));
        if (position == kExtraRow) layoutPart<Label>(cell, "mCaption").setColor(COLOR_GREEN);
        auto& button = layoutPart<Button>(cell, "mItemBtn");
        button.setTag(position);
        button.setTouchPriority(MESSAGEBOX_PRIORITY + 3);
        // An empty row leaves early, with no handler and no entry in _cells, so code that walks
        // _cells must test each entry.
        const std::optional<SignInRow>& row = rows().rows[position - 1];
        if (!row) {
            layoutPart(cell, "mItem").setVisible(false);  // Its item is missing from the tables.
            return cell.root();
        }
        layoutPart<Sprite>(cell, "mQuality").setFrame(equipQualityFrame(row->quality));
        layoutPart<Sprite>(cell, "mIcon").setFrame(fmt::format("{}_prop_icon.png", row->prop_id));
        cell.setText("mCount", std::to_string(row->amount));
        const bool badge = row->double_ != 0 && row->double_ != SIGNIN_INVALID_VIP_STATUS;
        layoutPart(cell, "mVipBadge").setVisible(badge);
        if (badge) cell.setText("mVipBadgeStr", fmt::format("V{} x2", row->double_));

        const CellState state = stateOf(rows(), position);
        // A cell gets either the claim handler or the tip, so a tap on a reward that can't be
        // claimed sends no request.
        if (state == CellState::claimable) {
            button.onClick([this, position] { onRewardBtnClickedGSL(position); });
            runSignInParticleEffect(layoutPart(cell, "mItem"), kButtonSide, kButtonSide);
        } else {
            offerTip(button, *row, position);
        }
        if (state == CellState::claimed) markCell(cell, "task_owned.png", "SIL_GOT");
        if (state == CellState::missed) markCell(cell, "reward_miss.png", "SIL_MISS");
        // Kept for the reply and for closing, which both need the cell's parts again.
        _cells[position - 1] = cell;
        return cell.root();
    }

    static void offerTip(Button& button, const SignInRow& row, int position) {
        // The extra reward tells nothing until it can be had, and once it has been.
        if (position == kExtraRow) return;
        // The item's id is copied into the handler, so the tip does not depend on the row
        // reference staying valid.
        sysRegisterTips(button, [propId = row.prop_id](Button& held) { showTipsSIL(held, propId); });
    }

    static void markCell(const Layout& cell, const std::string& stamp, std::string_view text) {
        layoutPart(cell, "mOverlay").setVisible(true);
        layoutPart<Sprite>(cell, "mStamp").setFrame(stamp);
        cell.setText("mStampStr", Util::getLan(text));
    }

    void onRewardBtnClickedGSL(int position) {
        const Callback<const SignInClaim&> onReply{
            owner(), [this, position](const SignInClaim& claim) { claimed(position, claim); }};
        if (position == kExtraRow) {
            GiftData::requestWeekExtra(onReply);
        } else {
            GiftData::requestWeekAward(position, onReply);
        }
    }

    void claimed(int position, const SignInClaim& claim) {
        // Both optionals hold a value here, since only a cell with a row was given the claim
        // handler that leads to this reply.
        SignInRow& row = *rows().rows[position - 1];
        const Layout& cell = *_cells[position - 1];
        auto& button = layoutPart<Button>(cell, "mItemBtn");
        // The claim handler is cleared so that a further tap on this cell sends nothing, and a
        // day's button goes back to offering the tip.
        button.onClick({});
        offerTip(button, row, position);
        // Read before the status changes, to notice the very claim that opens the extra reward.
        const bool wasExtraValid = extraGiftIsValid(rows());
        if (claim.status == 1 || claim.status == 2) {
            row.status = claim.status;
        } else {
            lerror("onRewardBtnClickedGSL a claim came back with the status ", claim.status);
        }
        markCell(cell, "task_owned.png", "SIL_GOT");
        auto& stamp = layoutPart(cell, "mStamp");
        stamp.setScale(1.5f);
        stamp.run(act::scaleTo(0.12f, 1));
        stopParticleSystemSIL(layoutPart(cell, "mItem"));
        // Going from four claimed days to five rebuilds the grid, which gives the extra cell its
        // claim handler and sparks. A sixth day does not rebuild. The rebuild replaces the layouts
        // in _cells, so cell, button and stamp must not be used after it.
        if (position != kExtraRow && !wasExtraValid && extraGiftIsValid(rows()) && rows().rows[kExtraRow - 1]) {
            cleanSellLayerGSL();
            createSellLayerGSL();
        }
    }

    void SignInLayerExit() {
        for (const auto& cell : _cells) {
            if (cell) stopParticleSystemSIL(layoutPart(*cell, "mItem"));
        }
        PopubBack(getChild("mSILCntLayer"), POPUP_SHOW_SCALE_REMEMBER);
        // The layer is destroyed by a timer and not at once, as PopubBack has only just been
        // started on its content.
        setTimeout([this] { destroy(); }, 30);
    }

    static SignInRows& rows() { return use<SignInRows>(); }

    std::array<std::optional<Layout>, kExtraRow> _cells;
};

}  // namespace

void initSignInInfoSIL() {
    SignInRows& table = use<SignInRows>();
    // Emptied first, so nothing of an earlier week remains. When the player has no week the rows
    // stay empty, and each cell shows just its caption.
    table.rows = {};
    const std::optional<WeekRecord>& week = userData().week;
    if (!week) return lerror("initSignInInfoSIL the player has no week");
    table.curDay = week->day;
    for (int day = 1; day <= kDays; ++day) {
        // A day absent from week_list gives no reward pointer, and its row stays empty.
        if (const SignInReward* reward = atPosition(week->week_list, day))
            table.rows[day - 1] = rowOf(*reward, reward->double_);
    }
    table.rows[kExtraRow - 1] = rowOf(week->extra_gift, SIGNIN_INVALID_VIP_STATUS);
}

void SignInLayerEnter() { createScreen<SignInLayer>(); }

}  // namespace velmora
