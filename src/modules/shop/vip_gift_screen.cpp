/*
 * Shows the VIP gifts the player has not bought yet and sells them for diamonds. The screen reads
 * the gift table and the player's list of bought levels directly, and keeps no copy of either. A
 * buy click checks the VIP level, then asks for confirmation, and the popup leads to the purchase
 * or to the notice about missing diamonds. After a successful purchase the diamond count and the
 * list are built again. A level counts from 1 throughout and is also the gift's position in the
 * table.
 */
#include "modules/shop/vip_gift_screen.h"

#include <fmt/core.h>

#include "components/energy_display.h"
#include "components/icons.h"
#include "components/shortage_popups.h"
#include "components/system_popups.h"
#include "components/tips_bubble.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/routes/home.h"
#include "core/screen.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/gift_data.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 190;

/// The rows of the gift table, by position: row n is the gift of VIP level n.
struct VipGiftTable {
    const std::vector<VipGiftConfig>* rows = nullptr;
};

const std::vector<VipGiftConfig>& VIP_GIFT_TBL_G() {
    const auto* rows = use<VipGiftTable>().rows;
    return rows ? *rows : gameData().vipgift;
}

/// The levels whose gift the player has bought: the player record's own list.
std::vector<int>& ALREADY_GOT_INDEX_TBL() { return userData().vip_gift; }

/// One gift for each VIP level, each to be bought once from that level on.
class VipGiftLayer final : public DrevokUIBase {
public:
    VipGiftLayer() : DrevokUIBase("VipGiftLayer", {.ccbiPath = "ccb/VipGiftLayer.ccbi", .exit = VGLLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onVGLDoneBtnClicked", [] { switchToScreen(use<HomeRoutes>().MainLayer.getPopupParam()); });
    }

    void _initUI() override {
        createVPScrollLayerVGL();
        initCurUIElementVGL();
    }

    // Fills the top of the screen. It runs once, from _initUI; a purchase afterwards refreshes
    // just the diamonds, through showDiamonds.
    void initCurUIElementVGL() const {
        const auto& player = use<PlayerData>();
        const int vip = player.getVIPLevel();
        setText("mVGLTitleStr", "VIP" + Util::getLan("vip_desc_gift_tail"));
        setText("mVGLVIPLevel", vip);
        setLang("mVGLNoticeStr", vip >= VIP_LEVEL_MAX ? "VIP_MAX_DESC" : "VIP_DESC");
        showDiamonds();
        const Amount recharged = userData().pay_cash_count;
        const VipRow* next = getVIPInfo(vip + 1);
        // At the highest level, or without a row for the next one, the recharged total stands on
        // both sides: 500 recharged reads "500/500". With a next level at 2000 it reads
        // "500/2000".
        const Amount needed = next && vip < VIP_LEVEL_MAX ? next->cash : recharged;
        setText("mVGLNextLevelDC", fmt::format("{}/{}", recharged, needed));
        getChild<ProgressBar>("mVGLProgress").setPercentage(percent(recharged, needed));
    }

    void showDiamonds() const { setText("mVGLDiamondCount", use<PlayerData>().getCash()); }

    // Used for the first build and again after each purchase, so the old list is removed by its
    // tag before the new one goes in.
    void createVPScrollLayerVGL() {
        Node& holder = getChild("mVGLScrollLayer");
        holder.removeChildByTag(kListTag);
        auto& list = holder.addChild(makeNode<ScrollView>(holder.size()), 1, kListTag).as<ScrollView>();
        list.setName("mVGLList");
        list.setBounces(false);
        list.setClips(true);
        Node& content = list.container().addChild(createVPScrollLayerCntVGL(holder.size().width));
        list.fitContent(content);
        // Comes after the content is fitted, since the top depends on the content's height. A
        // rebuilt list therefore starts at the top again.
        list.scrollToTop();
    }

    // Stacks a row for each gift still to be had, including those above the player's VIP level,
    // which are refused later, on the click.
    Ref<Node> createVPScrollLayerCntVGL(float width) {
        auto rows = makeNode<Stack>(Stack::kColumn);
        const auto& gifts = VIP_GIFT_TBL_G();
        int shown = 0;
        for (int level = 1; level <= static_cast<int>(gifts.size()); ++level) {
            // Skipping keeps the numbering: with levels 1 and 2 bought, the first row is still
            // level 3 and reads gifts[2].
            if (contains(ALREADY_GOT_INDEX_TBL(), level)) continue;
            rows->addChild(makeRow(level, gifts[level - 1]));
            ++shown;
        }
        getChild("mVGLEmpty").setVisible(shown == 0);
        // Three rows give 3 * 190 = 570. Without rows the height is held at 1 so that it does not
        // become zero, and mVGLEmpty is shown.
        rows->setSize({width, std::max(1.0f, static_cast<float>(shown) * kRowHeight)});
        rows->setAlignment({0.5f, 1});
        rows->arrangeNow();
        return rows;
    }

    Ref<Node> makeRow(int level, const VipGiftConfig& gift) {
        const Layout row = loadPart("ccb/VipGiftRow.ccbi");
        row.root()->setName(fmt::format("vipGift{}", level));
        row.setText("mTitle", Util::getLan("VIP_GIFT_CONTENTS", level));
        row.setText("mPrice", std::to_string(gift.price));
        auto& buy = layoutPart<Button>(row, "mBuyBtn");
        buy.setTag(level);
        // The level is captured and the gift looked up again on the click, so the handler holds no
        // reference into the table.
        buy.onClick([this, level] { buyBtnHandlerVGL(level); });
        Node& items = layoutPart(row, "mItems");
        for (const PropAmount& item : gift.prop) items.addChild(makeItemCell(item));
        return row.root();
    }

    Ref<Node> makeItemCell(const PropAmount& item) const {
        const Layout cell = loadPart("ccb/VipGiftItem.ccbi");
        layoutPart<Sprite>(cell, "mIcon").setFrame(fmt::format("{}_prop_icon.png", item.prop_id));
        cell.setText("mAmount", std::to_string(item.amount));
        auto& icon = layoutPart<Button>(cell, "mItemBtn");
        icon.setTag(static_cast<int>(item.prop_id));
        sysRegisterTips(icon, [](Button& held) { ShowPropTips(held); });
        return cell.root();
    }

    // The level is checked before the price, so a player below it sees the level notice and no
    // confirmation. A level without a row in the table ends the click silently.
    void buyBtnHandlerVGL(int level) {
        if (use<PlayerData>().getVIPLevel() < level) {
            return CommonNote(Util::getLan("VGL_NOT_ENF") + std::to_string(level) + Util::getLan("VGL_DESC_1"),
                              NoteType::unique);
        }
        const VipGiftConfig* gift = atPosition(VIP_GIFT_TBL_G(), level);
        if (!gift) return;
        createPopupExt3({.title = Util::getLan("VGL_TITLE"),
                         .content = Util::getLan("VGL_DOYOU_BUY") + std::to_string(level) + Util::getLan("VGL_GIFT"),
                         .onEnough = [this, level] { buy(level); },
                         .onInsufficient = [] { DiamondNeedPopup(); },
                         .propID = CASH_PROP_ID,
                         .needed = gift->price,
                         .owned = use<PlayerData>().getCash()});
    }

    void buy(int level) {
        GiftData::requestVipGift(level, {owner(), [this] {
                                             // Runs once the request has succeeded. The rebuild
                                             // drops the bought gift as soon as the player record
                                             // lists its level.
                                             showDiamonds();
                                             createVPScrollLayerVGL();
                                         }});
    }

    static constexpr int kListTag = 10000;
};

}  // namespace

// Points the table at the loaded game data. Nothing is copied, so the vector has to stay in place
// while the screen uses it.
void setDataFromServerVGL() {
    use<VipGiftTable>().rows = &gameData().vipgift;
    ldebug("setDataFromServerVGL ", gameData().vipgift.size(), " gifts");
}

void VipGiftLayerEnter() { openScreen<VipGiftLayer>(); }

void VGLLayerExit() { closeScreen<VipGiftLayer>(); }

}  // namespace velmora
