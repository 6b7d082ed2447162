/*
 * Shows the friend list together with two popups of the same layout: the result of a search by id
 * and the card of one friend. Opening a card stores that friend's id and friendship time in the
 * screen, and the card's buttons for energy, deletion and mail work from these. While the card is
 * open the controls beneath it are locked, and closing it redraws the list and unlocks them.
 * Server actions go through FriendData requests, whose replies update the buttons, rebuild the
 * list or change the screen.
 */
#include <fmt/core.h>

#include "base/clock.h"
#include "base/text.h"
#include "components/icons.h"
#include "components/system_popups.h"
#include "core/dialogs.h"
#include "core/edit_box.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "core/screen.h"
#include "core/user_data.h"
#include "data/friend_data.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/red_notice_manager.h"
#include "data/static_data.h"
#include "host/native/localization.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/friend_screens.h"
#include "rules/constants.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// The pitch from one row to the next: a row of 72 and a gap of 3.
constexpr float LINE_SPACE = 75;
// The highest number of requests that the badge spells out.
constexpr int kBadgeMost = 8;
constexpr int kHeadTag = 100;
// Any number of 18 digits fits a signed 64-bit integer, whose largest value has 19.
constexpr std::size_t kSearchDigits = 18;

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }
EpochSeconds deviceNow() { return use<Clock>().now(); }

/// The friends, a search by id, the requests and the recommendations. A friend's card lies in the same layout.
class FriendMainLayer final : public DrevokUIBase {
public:
    FriendMainLayer()
        : DrevokUIBase("FriendMainLayer", {.ccbiPath = "ccb/FriendMainLayer.ccbi", .exit = FriendMainLayerExit}) {}

    void setLowLayerTouchEnable(bool enabled) {
        // The box is made in _initUI, so this must not be called before that has run.
        _searchBox->setTouchEnabled(enabled);
        for (const char* outlet :
             {"mFMLIMESearchBtn", "mFriendLayerAuditBtn", "mFriendLayerSearchBtn", "mFriendLayerDoneBtn"}) {
            auto& button = getChild<Button>(outlet);
            // Touch returns only to buttons that are enabled. Otherwise unlocking the screen would
            // also revive the audit button when it is disabled because nobody is waiting.
            button.setTouchEnabled(enabled && button.isEnabled());
        }
        // Rows are blocked by a flag that they read when tapped, not one by one, so rows built by
        // createList during the lock are blocked as well.
        _rowsEnabled = enabled;
    }

private:
    void _addListeners() override {
        addListener("onFLAuditBtnClicked", [] { switchToScreen({FriendMainLayerExit, FriendAuditLayerEnter}); });
        addListener("onFLDoneBtnClicked", [] { switchToScreen({}); });
        addListener("onFMLSearchFriendBtnClicked", [this] { searchFriend(); });
        addListener("onFMLSearchSurvivalBtnClicked", [this] { fetchRecommendations(); });
        addListener("onFMLSSLCloseBtnClicked", [] {
            switchToScreen({FriendMainLayerExit, FriendRecommendLayerEnter});
        });
        addListener("onFMLSearchPopupApplyBtnClicked", [this] { applyForFound(); });
        addListener("onFMLSearchPopupCloseBtnClicked", [this] { closeSearchPopup(); });
        addListener("onFriendInfoPopupSPPBtnClicked", [this] { sendEnergy(); });
        addListener("onFriendInfoPopupRPPBtnClicked", [this] { receiveEnergy(); });
        addListener("onFriendInfoPopupDELBtnClicked", [this] { deleteFriend(); });
        addListener("onFriendInfoPopupSELBtnClicked", [this] { writeMail(); });
        addListener("onFriendLayerPopupCloseBtnClicked", [this] { closeDetail(); });
    }

    void _initUI() override {
        ResetActionRed(NotificationAction::FRIEND);
        const GameConf& conf = gameData().gameconf;
        // These limits are copied once on opening, and the energy actions and their messages use
        // the copies.
        ENERGY_INC_PER_TIME = conf.ENERGY_ADD_PER_TIME_FRIEND;
        ENERGY_MAX = conf.MAX_ENERGY_REAL;
        ENERGY_MAX_TIMES_PER_DAY = conf.ENERGY_MAX_TIMES_PER_DAY;
        setText("mFMLUserIDLabelStr", std::to_string(userData().uid));
        setUpPopups();
        // Creates _searchBox, which typedId and setLowLayerTouchEnable use without checking it.
        setUpSearchBox();
        for (const char* outlet : {"mFriendLayerAuditBtn", "mFriendLayerSearchBtn", "mFriendLayerDoneBtn"}) {
            // The larger number puts these buttons behind both the friend's card, which swallows
            // touches at + 3, and the card's own buttons at + 2.
            getChild(outlet).setTreeTouchPriority(MIDLAYER_PRIORITY + 300);
        }
        createList();
        drawCountAndBadge();
    }

    void _initLang() override {
        setText("mFMLAuditBtnStr", text("BUTTON_AUDIT"));
        setText("mFMLSearchBtnStr", text("BUTTON_SEARCH"));
        getChild<Label>("mFMLSearchBtnStr").setFontSize(22);
        setText("mFMLDoneBtnStr", text("BUTTON_BACK"));
        setText("mFMLTitleStr", text("FRIEND_MAIN_TITLE"));
        setText("mFMLPopup1BtnStr1", text("BUTTON_SEND_ENERGY"));
        setText("mFMLPopup1BtnStr2", text("BUTTON_RECE_ENERGY"));
        setText("mFMLPopup1BtnStr3", text("BUTTON_FRIEND_DEL"));
        setText("mFMLPopup1BtnStr4", text("BUTTON_SEND_EMAIL"));
    }

    void setUpPopups() {
        Node& detail = getChild("mFriendInfoPopup");
        detail.setVisible(false);
        detail.swallowTouches(MIDLAYER_PRIORITY + 3);
        for (const char* outlet :
             {"mFriendInfoCloseBtn", "mFMLPopup1Btn1", "mFMLPopup1Btn2", "mFMLPopup1Btn3", "mFMLPopup1Btn4"}) {
            // One step ahead of the card, which would otherwise swallow the touches meant for its
            // buttons.
            getChild(outlet).setTouchPriority(MIDLAYER_PRIORITY + 2);
        }
        Node& search = getChild("mFMLSearchPopup");
        search.setVisible(false);
        search.swallowTouches(COMPOPUP_PRIORITY + 1);
        // Again one step ahead of the popup that holds them, for the same reason as on the
        // friend's card.
        getChild("mFMLSearchPopupApplyBtn").setTouchPriority(COMPOPUP_PRIORITY);
        getChild("mFMLSearchPopupCloseBtn").setTouchPriority(COMPOPUP_PRIORITY);
    }

    void setUpSearchBox() {
        Node& area = getChild("mFMLEditLayer");
        area.swallowTouches(MIDLAYER_PRIORITY + 300);
        getChild("mFMLIMESearchBtn").setTouchPriority(MIDLAYER_PRIORITY + 300);
        _searchBox = createEditBoxWithTarget(area, {.fontSize = 22,
                                                    .desc = text("PVP_UNION_INPUT_USER_ID"),
                                                    .maxLen = kSearchDigits,
                                                    .touchPrior = MESSAGEBOX_PRIORITY + 9000});
        _searchBox->setName("mFMLSearchBox");
    }

    // The list.

    void createList() {
        Node& holder = getChild("mFriendLayerScrollLayer");
        // The list is built again after energy is received and whenever the card closes, so the
        // earlier view has to be taken out first.
        holder.removeChildByTag(kListTag);
        auto& list = holder.addChild(makeNode<ScrollView>(kListSize), 1, kListTag).as<ScrollView>();
        list.setAnchor({0.5F, 0.5F});
        list.centreInParent();
        list.setName("mFriendList");
        list.setBounces(false);
        list.setClips(true);
        auto rows = makeNode<Stack>(Stack::kColumn, Point{0, LINE_SPACE - kRowHeight});
        const auto& friends = use<FriendData>().FRIEND_TABLE;
        for (const FriendEntry& entry : friends) rows->addChild(makeRow(entry));
        // One pitch for each friend: 6 friends give 450, which scrolls in the 430 high view, and 5
        // give 375. With no friends the height is kept at 1, and the empty notice below is shown.
        rows->setSize({kListSize.width, std::max(1.0f, static_cast<float>(friends.size()) * LINE_SPACE)});
        rows->setAlignment({0.5f, 1});
        rows->arrangeNow();
        list.fitContent(list.container().addChild(rows));
        list.scrollToTop();
        getChild("mFMLEmpty").setVisible(friends.empty());
    }

    Ref<Node> makeRow(const FriendEntry& entry) {
        const Layout row = loadPart("ccb/FriendRow.ccbi");
        row.root()->setName(fmt::format("friend{}", entry.uid));
        row.setText("mLevel", std::to_string(entry.level));
        row.setText("mName", entry.name.empty() ? std::to_string(entry.uid) : entry.name);
        row.setText("mLogin", getLoginIntervalFML(entry.login_time, deviceNow()));
        // Fixed when the row is made, so a gift that has been taken keeps its mark until the list
        // is rebuilt.
        layoutPart(row, "mGift").setVisible(hasGift(entry));
        // The id is kept instead of the entry, since FRIEND_TABLE may change before the tap;
        // openDetail looks the friend up again.
        layoutPart<Button>(row, "mRow").onClick([this, uid = entry.uid] {
            if (_rowsEnabled) openDetail(uid);
        });
        return row.root();
    }

    void drawCountAndBadge() {
        auto& data = use<FriendData>();
        // Also stores the count in the shared FriendData, beyond this screen's own label.
        data.MEMBERS_COUNT = static_cast<int>(data.FRIEND_TABLE.size());
        setText("mFriendLayerFriendCount", fmt::format("Member: {}/{}", data.MEMBERS_COUNT, FRIEND_COUNT_MAX));
        const int waiting = static_cast<int>(data.FRIEND_TABLE_AUTID.size());
        getChild("mFriendLayerAuditBadge").setVisible(waiting > 0);
        // 8 waiting requests show "8", and 9 or more show "N".
        setText("mFriendLayerAuditBadgeNum", waiting > kBadgeMost ? std::string("N") : std::to_string(waiting));
        // With no requests the button is off, so the audit screen cannot be opened from here just
        // to show an empty list.
        setButtonEnable(getChild<Button>("mFriendLayerAuditBtn"), waiting > 0);
    }

    // The search.

    std::optional<Id> typedId() const {
        const std::string& typed = _searchBox->text();
        // The empty text needs its own test because all_of is true for an empty range. The digit
        // test turns away signs, spaces and letters, so "-5" stops here, while "0" passes and is
        // refused by the check for a positive id below.
        if (typed.empty() || !std::ranges::all_of(typed, [](char c) { return c >= '0' && c <= '9'; })) return {};
        const auto id = parseInteger(typed);
        return id && *id > 0 ? std::optional<Id>(*id) : std::nullopt;
    }

    void searchFriend() {
        const auto id = typedId();
        // Without a usable id the tap ends quietly and no request is sent.
        if (!id) return;
        FriendData::requestSearch(*id,
                                  {owner(), [this](const FriendSearchRequest::Reply& found) { showFound(found); }});
    }

    void showFound(const FriendSearchRequest::Reply& found) {
        setText("mFMLSearchPopupNameStr", found.name);
        setText("mFMLSearchPopupLevelStr", text("FIREND_ITEM_LEVEL") + ":" + std::to_string(found.level));
        setText("mFMLSearchPopupCLevelStr", "LV:" + std::to_string(found.level));
        setText("mFMLSearchPopupLoginStr", getLoginIntervalFML(found.login_time, deviceNow()));
        Node& marker = getChild("mFMLSearchPopupHeroHeadIcon");
        // The marker only gives the position. The portrait is added to the marker's parent, so it
        // must be removed from there too, here and in closeSearchPopup.
        Node& parent = *marker.parent();
        // A second search without closing the popup would otherwise leave the earlier player's
        // portrait under the new one.
        parent.removeChildByTag(kHeadTag);
        if (auto head = createSmallHeroHeadIconByID(found.captain)) {
            head->setScale(0.7f);
            head->setPosition(marker.position());
            parent.addChild(head, 1, kHeadTag);
        }
        Node& popup = getChild("mFMLSearchPopup");
        popup.setVisible(true);
        popup.setZOrder(kFrontZ);
    }

    void applyForFound() {
        // The found player is not stored when the reply is shown, so the id is read from the
        // search box once more.
        const auto id = typedId();
        if (!id) return;
        // Someone who is already a friend gets a note, and no request goes out.
        if (use<FriendData>().findFriend(*id)) return CommonNote(text("FML_FRIEND_NOTICE"), NoteType::rise);
        FriendData::requestFriendship(*id, {owner(), [this] {
                                                createPopup(text("FRIEND_POPUP_TITLE_APPLY"),
                                                            text("FRIEND_POPUP_CONTENT_APPLY_S"), {},
                                                            [this] { closeSearchPopup(); });
                                            }});
    }

    void closeSearchPopup() {
        Node& popup = getChild("mFMLSearchPopup");
        // Closing a popup that is already hidden does nothing.
        if (!popup.isVisible()) return;
        popup.setVisible(false);
        // Undoes the raised order that showFound gave it.
        popup.setZOrder(kBehindZ);
        getChild("mFMLSearchPopupHeroHeadIcon").parent()->removeChildByTag(kHeadTag);
    }

    void fetchRecommendations() {
        // The recommendation screen opens only when the request has succeeded; until then this one
        // stays.
        FriendData::requestRecommend({owner(), [] {
                                          switchToScreen({FriendMainLayerExit, FriendRecommendLayerEnter});
                                      }});
    }

    // The friend's card.

    const FriendEntry* openFriend() const { return use<FriendData>().findFriend(FML_CURRENT_USER_ID); }

    void openDetail(Id uid) {
        Node& popup = getChild("mFriendInfoPopup");
        const FriendEntry* entry = use<FriendData>().findFriend(uid);
        // An open card is not refilled by another tap, so the stored id keeps matching the friend
        // on display.
        if (!popup.isVisible() && entry) {
            fillDetail(*entry);
            popup.setVisible(true);
            const bool gift = hasGift(*entry);
            // The receive button and its notice follow the same test as the gift mark in the row.
            // The send button is set in fillDetail.
            setButtonEnable(getChild<Button>("mFMLPopup1Btn2"), gift);
            getChild("mFMLReceiveEnergyNotice").setVisible(gift);
        }
        setLowLayerTouchEnable(false);
    }

    void fillDetail(const FriendEntry& entry) {
        // The card's buttons pass no friend along, so their actions rely on these two fields being
        // set before the card is shown.
        FML_CURRENT_USER_ID = entry.uid;
        FRIENDSHIP_KEEPING_TIME = entry.atime;
        Node& icon = getChild("mFriendInfoHeadIcon");
        // Taken out even if the new friend has no icon, so the portrait of the friend viewed
        // before cannot remain.
        icon.removeChildByTag(kHeadTag);
        if (auto head = createSmallHeroHeadIconByID(entry.captain)) {
            head->setPosition(icon.size().width / 2, icon.size().height / 2);
            icon.addChild(head, 1, kHeadTag);
        }
        // A friend whose id is already among the gifts sent cannot be sent another.
        setButtonEnable(getChild<Button>("mFMLPopup1Btn1"),
                        !contains(use<FriendData>().FRIEND_SEND_GIFT_TBL, entry.uid));
        setText("mFriendInfoHeadIconLevel", "LV: " + std::to_string(entry.level));
        getChild("mFriendInfoHeadIconLevel").setZOrder(kFrontZ);
        setText("mFriendInfoUserNameStr", entry.name);
        setText("mFriendInfoUserName", "ID: " + std::to_string(entry.uid));
    }

    void sendEnergy() {
        // Counted before the request and carried into the reply, because the table may already
        // include this gift by then.
        const std::size_t sent = use<FriendData>().FRIEND_SEND_GIFT_TBL.size();
        // Compares the unsigned size with the signed limit by value. A plain >= would turn a
        // negative limit into a huge number, and the limit would never be reached.
        if (std::cmp_greater_equal(sent, ENERGY_MAX_TIMES_PER_DAY)) {
            return createPopupExt4(text("BUTTON_SEND_ENERGY"), text("FRI_ENERGY_P_S_MAX"), "");
        }
        FriendData::requestSendEnergy(
            FML_CURRENT_USER_ID,
            {owner(), [this, sent] {
                 createPopupExt4(
                     text("BUTTON_SEND_ENERGY"), Util::getLan("FRI_ENERGY_P_S_SUC", ENERGY_INC_PER_TIME),
                     Util::getLan("FRI_ENERGY_P_S_RMD", ENERGY_MAX_TIMES_PER_DAY - 1 - static_cast<int>(sent)));
                 setButtonEnable(getChild<Button>("mFMLPopup1Btn1"), false);
             }});
    }

    void receiveEnergy() {
        // Energy may go over the maximum by up to 1000. With a maximum of 100 and 5 for each gift,
        // a player at 1095 reaches 1100 and may still receive, while one at 1096 is refused before
        // any request.
        if (ENERGY_INC_PER_TIME + use<PlayerData>().getEnergy() > ENERGY_MAX + 1000) {
            return createPopupExt4(text("BUTTON_RECE_ENERGY"), text("FRI_ENERGY_P_FUL_STR1"),
                                   text("FRI_ENERGY_P_FUL_STR2"));
        }
        // No count yet means that none was received. Like the sent count, it is read before the
        // request, so the message takes off this gift itself: a limit of 10 and 2 received leave
        // 7.
        const int received = use<FriendData>().FRIEND_GET_GIFT_COUNT.value_or(0);
        FriendData::requestReceiveEnergy(
            FML_CURRENT_USER_ID,
            {owner(), [this, received] {
                 createPopupExt4(text("BUTTON_RECE_ENERGY"), Util::getLan("FRI_ENERGY_P_R_SUC", ENERGY_INC_PER_TIME),
                                 Util::getLan("FRI_ENERGY_P_R_RMD", ENERGY_MAX_TIMES_PER_DAY - received - 1));
                 setButtonEnable(getChild<Button>("mFMLPopup1Btn2"), false);
                 getChild("mFMLReceiveEnergyNotice").setVisible(false);
                 // Removes the gift mark from the friend's row behind the card. The new rows stay
                 // locked, as the card is still open.
                 createList();
             }});
    }

    void deleteFriend() {
        // The division is done in doubles, so part hours count: 23.5 hours is still refused, and
        // exactly 24 is allowed. The age is measured against the device's clock.
        const double hours = static_cast<double>(deviceNow() - FRIENDSHIP_KEEPING_TIME) / kSecondsPerHour;
        if (hours < 24) {
            return createPopup(text("FRIEND_POPUP_TITLE_DELETE_F"), text("FRIEND_POPUP_DEL_NOTICE_LESS24"));
        }
        // Copied now, so the confirmation deletes the friend it was asked about whatever the field
        // holds by then.
        const Id uid = FML_CURRENT_USER_ID;
        createPopup(text("FRIEND_POPUP_TITLE_DEL_FRIEND"), text("FRIEND_POPUP_DEL_NOTICE_MORE24"), [this, uid] {
            FriendData::requestDelete(uid, {owner(), [] {
                                                // Opening the screen again rebuilds the list, the
                                                // member count and the badge together.
                                                switchToScreen({FriendMainLayerExit, FriendMainLayerEnter});
                                            }});
        });
    }

    void writeMail() {
        const FriendEntry* entry = openFriend();
        // The friend is looked up again at the tap and may have left the table while the card was
        // open.
        if (!entry) return;
        EmailSendLayerEnter();
        // Both setters act on the mail screen, so it is entered first. The low number puts it
        // ahead of the card, which remains open behind it.
        setEmailSendLayerTouchPriorityESL(MIDLAYER_PRIORITY - 1000);
        setEmailSendLayerInfoESL(entry->name, entry->uid);
    }

    void closeDetail() {
        getChild("mFriendInfoPopup").setVisible(false);
        // Rows are redrawn from the current table before they accept taps again.
        createList();
        setLowLayerTouchEnable(true);
    }

    static constexpr int kListTag = 10000;
    /// The list's view, centred on its holder, as wide as the screen.
    static constexpr Size kListSize{960, 430};
    static constexpr float kRowHeight = 72;
    static constexpr int kFrontZ = 100;
    static constexpr int kBehindZ = -1;

    Handle<TextField> _searchBox;
    // False while the friend's card is open; see setLowLayerTouchEnable.
    bool _rowsEnabled = true;
    int ENERGY_INC_PER_TIME = 0;
    int ENERGY_MAX = 0;
    int ENERGY_MAX_TIMES_PER_DAY = 0;
    // The friend of the card opened last. It is not cleared on closing, and it is 0 until a card
    // has been opened.
    Id FML_CURRENT_USER_ID = 0;
    // That friend's atime, from which deleteFriend works out how old the friendship is.
    EpochSeconds FRIENDSHIP_KEEPING_TIME = 0;
};

}  // namespace

void FriendMainLayerEnter() { openScreen<FriendMainLayer>(); }

void FriendMainLayerExit() { closeScreen<FriendMainLayer>(); }

void setLowLayerTouchEnableFML(bool enabled) {
    // Does nothing when the friend screen is not open, so callers need not check for it.
    if (auto* screen = findScreen<FriendMainLayer>()) screen->setLowLayerTouchEnable(enabled);
}

}  // namespace velmora
