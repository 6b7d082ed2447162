/*
 * Lists the waiting friend requests from FriendData's FRIEND_TABLE_AUTID and lets the player
 * accept one or reject all. The list and its count are built once, when the screen opens, and no
 * row is ever removed from it. After a successful accept or rejection the screen is instead left
 * or opened anew, and the new one reads the table again. Tapping a row opens an information card
 * that lies hidden in the same layout.
 */
#include <fmt/core.h>

#include "base/clock.h"
#include "components/icons.h"
#include "core/dialogs.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "core/screen.h"
#include "data/friend_data.h"
#include "host/native/localization.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/friends/friend_screens.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// The pitch from one row to the next: a row of 130 and a gap of 10.
constexpr float LINE_SPACE = 140;
constexpr int kHeadTag = 100;

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

/// The players who asked to be friends: accepted one by one, or all turned away at once.
class FriendAuditLayer final : public DrevokUIBase {
public:
    FriendAuditLayer()
        : DrevokUIBase("FriendAuditLayer", {.ccbiPath = "ccb/FriendAuditLayer.ccbi", .exit = FriendAuditLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onFALAuditRejectClicked", [this] { rejectAll(); });
        addListener("onFALBackBtnClicked", [] { switchToScreen({FriendAuditLayerExit, FriendMainLayerEnter}); });
        addListener("onFALPopupCloseBtnClicked", [this] { getChild("mFriendAuditLayerInfoPopup").setVisible(false); });
    }

    void _initUI() override {
        getChild("mFriendAuditLayerRejectAllBtn").setTreeTouchPriority(MIDLAYER_PRIORITY);
        getChild("mFriendAuditLayerBackBtn").setTreeTouchPriority(MIDLAYER_PRIORITY);
        Node& popup = getChild("mFriendAuditLayerInfoPopup");
        popup.setVisible(false);
        popup.swallowTouches(MIDLAYER_PRIORITY - 2);
        // The popup swallows touches at its own priority, so its close button has to stand one
        // step ahead of it to be reached at all.
        getChild("mFALPopupCloseBtn").setTouchPriority(MIDLAYER_PRIORITY - 3);
        // The card's four actions are for friends, and the players listed here have only asked to
        // be. The buttons are therefore disabled once and stay so while the screen lives.
        for (int i = 1; i <= 4; ++i) {
            auto& button = getChild<Button>(fmt::format("mFALPopup1Btn{}", i));
            setButtonEnable(button, false);
            button.setColor(COLOR_DISABLE);
        }
        // Must be set before createScrollLayerFAL, which takes the height of the content from it.
        MEMBERS_COUNT = static_cast<int>(use<FriendData>().FRIEND_TABLE_AUTID.size());
        createScrollLayerFAL();
        setText("mFriendLayerFriendCount", fmt::format("{}/{}", MEMBERS_COUNT, FRIEND_COUNT_MAX));
    }

    void _initLang() override {
        setText("mFALTitleStr", text("FRIEND_MAIN_TITLE") + text("BUTTON_AUDIT"));
        setText("mFALRejectAllBtnStr", text("PVP_UNION_REJECT_ALL"));
        setText("mFALFriendBtnStr", text("BUTTON_BACK"));
        setText("mFALPopupSendBtnStr", text("BUTTON_SEND_ENERGY"));
        setText("mFALPopupReceBtnStr", text("BUTTON_RECE_ENERGY"));
        setText("mFALPopupDelBtnStr", text("BUTTON_FRIEND_DEL"));
        setText("mFALPopupEmailBtnStr", text("BUTTON_SEND_EMAIL"));
    }

    void createScrollLayerFAL() {
        Node& holder = getChild("mFriendLayerScrollLayer");
        auto& list = holder.addChild(makeNode<ScrollView>(kListSize), 1, kListTag).as<ScrollView>();
        list.setAnchor({0.5F, 0.5F});
        list.centreInParent();
        list.setName("mAuditList");
        list.setBounces(false);
        list.setClips(true);
        auto rows = makeNode<Stack>(Stack::kColumn, Point{0, LINE_SPACE - kRowHeight});
        for (const FriendEntry& entry : use<FriendData>().FRIEND_TABLE_AUTID) rows->addChild(makeRow(entry));
        // One pitch for each request: 4 requests give 560, which scrolls in the 430 high view, and
        // 3 give 420, which fits. With no requests the height is 1 rather than zero.
        rows->setSize({kListSize.width, std::max(1.0f, MEMBERS_COUNT * LINE_SPACE)});
        rows->setAlignment({0.5f, 0.5f});  // Each row centred in its pitch.
        rows->arrangeNow();
        list.fitContent(list.container().addChild(rows));
        list.scrollToTop();
    }

    Ref<Node> makeRow(const FriendEntry& entry) {
        const Layout row = loadPart("ccb/FriendAuditRow.ccbi");
        row.root()->setName(fmt::format("request{}", entry.uid));
        row.setText("mHeroLevel", "LV:" + std::to_string(entry.hero_level));
        // A player without a name is listed by id, so that the row can still be told from the
        // others.
        row.setText("mName", entry.name.empty() ? std::to_string(entry.uid) : entry.name);
        row.setText("mLevel", text("FIREND_ITEM_LEVEL") + ":" + std::to_string(entry.level));
        row.setText("mLogin", getLoginIntervalFML(entry.login_time, use<Clock>().now()));
        // There may be no icon for the captain, and the row then simply goes without a portrait.
        if (auto head = createSmallHeroHeadIconByID(entry.captain)) {
            Node& board = layoutPart(row, "mHead");
            head->setScale(0.72f / 0.76f);
            head->setPosition(board.size().width / 2, board.size().height / 2);
            board.addChild(head);
        }
        // Both handlers keep the id and not the entry, because the table can change while the rows
        // stay on screen.
        layoutPart<Button>(row, "mRow").onClick([this, uid = entry.uid] { friendItemTapHandlerFAL(uid); });
        layoutPart<Button>(row, "mAccept").onClick([this, uid = entry.uid] { onOKBtnClickedFAL(uid); });
        return row.root();
    }

    void friendItemTapHandlerFAL(Id uid) {
        Node& popup = getChild("mFriendAuditLayerInfoPopup");
        const auto& list = use<FriendData>().FRIEND_TABLE_AUTID;
        const FriendEntry* entry = findBy(list, &FriendEntry::uid, uid);
        // A tap while the card is open does not swap its contents, and a request that has left the
        // table since the list was drawn opens nothing.
        if (popup.isVisible() || !entry) return;
        Node& icon = getChild("mFriendInfoHeadIcon");
        // Removed before the new icon is known to exist, so a missing one leaves the place empty
        // instead of showing the player viewed before.
        icon.removeChildByTag(kHeadTag);
        if (auto head = createSmallHeroHeadIconByID(entry->captain)) {
            head->setPosition(icon.size().width / 2, icon.size().height / 2);
            icon.addChild(head, 1, kHeadTag);
        }
        setText("mFriendInfoHeadIconLevel", "LV: " + std::to_string(entry->level));
        getChild("mFriendInfoHeadIconLevel").setZOrder(kFrontZ);
        setText("mFriendInfoUserName", entry->name);
        popup.setZOrder(kFrontZ);
        popup.setVisible(true);
    }

    void onOKBtnClickedFAL(Id uid) {
        // Success only opens a popup. The list stays as it was until the player confirms that
        // popup, which then changes the screen.
        FriendData::requestAccept(uid, {owner(), [] {
                                            createPopup(text("FAL_ADD_FRI"), text("FAL_ADD_FRI_SUC"), {},
                                                        onFALApproveSuccessBtnClicked);
                                        }});
    }

    static void onFALApproveSuccessBtnClicked() {
        // The table is read when the popup is confirmed, not when the request was sent. With
        // requests left, the same screen is closed and opened again, which is what rebuilds the
        // rows; with none left, it goes back to the friends.
        if (use<FriendData>().FRIEND_TABLE_AUTID.empty()) {
            switchToScreen({FriendAuditLayerExit, FriendMainLayerEnter});
        } else {
            switchToScreen({FriendAuditLayerExit, FriendAuditLayerEnter});
        }
    }

    void rejectAll() {
        createPopup(text("FRIEND_POPUP_TITLE_REJECT_APPLY"), text("FRIEND_POPUP_REJECT_ALL"), [] {
            // Nothing is sent until the player confirms. The reply is bound to wholeRun(), not to
            // owner() as in accepting, and its handler uses nothing of this screen.
            FriendData::requestRejectAll({wholeRun(), [] {
                                              switchToScreen({FriendAuditLayerExit, FriendMainLayerEnter});
                                          }});
        });
    }

    static constexpr int kListTag = 10000;
    /// The list's view, centred on its holder, as wide as the screen.
    static constexpr Size kListSize{960, 430};
    static constexpr float kRowHeight = 130;
    static constexpr int kFrontZ = 100;
    // The number of requests when the screen opened; it is not updated afterwards.
    int MEMBERS_COUNT = 0;
};

}  // namespace

void FriendAuditLayerEnter() { openScreen<FriendAuditLayer>(); }

void FriendAuditLayerExit() { closeScreen<FriendAuditLayer>(); }

}  // namespace velmora
