/*
 * Shows system mail and player mail as two scroll lists in one layout, with only one visible at a
 * time. initEmailTableDataEML sorts the mails it is given into the two tables of OlderMailLists,
 * which the screen reads through use<OlderMailLists>() rather than owning. Opening the screen
 * draws both tables, and a mail reported gone draws them again, while a tab switch only flips
 * visibility. Filling the tables redraws nothing by itself, so they have to be filled before
 * EmailMainLayerEnter.
 */
#include <ctime>

#include <fmt/core.h>

#include "base/clock.h"
#include "base/text.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/node_util.h"
#include "core/screen.h"
#include "data/red_notice_manager.h"
#include "host/native/localization.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/friends/mail_screens.h"
#include "rules/constants.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 104;
constexpr float kViewHeight = 468;

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

/// The two lists of the older mailbox, which outlast it.
struct OlderMailLists {
    std::vector<MailPtr> SYSTEmailTable;
    std::vector<MailPtr> USEREmailTable;
    // The tab a newly opened screen starts on. Tapping a tab does not write it back, so the
    // player's choice ends with the screen.
    int EMAIL_SHOW_TYPE = EMAIL_SHOW_TYPE_SYST;
};

std::string dateAndTime(EpochSeconds time) { return localTimeText(time, "%x %X"); }

/// The older mailbox: system mail and player mail on two tabs. A tap marks a mail read at once and shows it.
class EmailMainLayer final : public DrevokUIBase {
public:
    EmailMainLayer()
        : DrevokUIBase("EmailMainLayer", {.ccbiPath = "ccb/EmailMainLayer.ccbi", .exit = EmailMainLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onEMLDoneBtnClicked", [] { switchToScreen({}); });
        addListener("onEMLSystemBtnClicked", [this] { showTab(EMAIL_SHOW_TYPE_SYST); });
        addListener("onEMLUserBtnClicked", [this] { showTab(EMAIL_SHOW_TYPE_USER); });
    }

    void _initUI() override {
        ResetActionRed(NotificationAction::EMAIL);
        use<MailData>().addObserver(owner(), MailData::mail_gone, [this](const MailPtr& gone) { forget(gone); });
        setText("mEMLSYSTEmailBtnStr", text("EMAIL_MAIN_TYPE_SYSTEM"));
        setText("mEMLUSEREmailBtnStr", text("EMAIL_MAIN_TYPE_USER"));
        setText("mEMLDoneBtnStr", text("BUTTON_BACK"));
        setText("mEMLTitleStr", text("EMAIL_MAIN_TITLE"));
        getChild("mEMLMainLayerDoneBtn").setTreeTouchPriority(MIDLAYER_PRIORITY);
        drawEmailTableEML();
    }

    void drawEmailTableEML() {
        const auto& lists = use<OlderMailLists>();
        drawList("mEMLSYSTEmailScrollLayer", lists.SYSTEmailTable);
        drawList("mEMLUSEREmailScrollLayer", lists.USEREmailTable);
        // A redraw after a deletion keeps the tab that the player is on.
        showTab(_shownTab.value_or(lists.EMAIL_SHOW_TYPE));
    }

    void drawList(std::string_view holderName, const std::vector<MailPtr>& mails) {
        Node& holder = getChild(holderName);
        // Each redraw builds a new list, so the previous one has to go first or the two would lie
        // on top of each other.
        holder.removeChildByTag(kListTag);
        auto& list = holder.addChild(makeNode<ScrollView>(Size{800, kViewHeight}), 1, kListTag).as<ScrollView>();
        list.setBounces(false);
        list.setClips(true);
        auto rows = makeNode<Stack>(Stack::kColumn);
        for (const MailPtr& mail : mails) rows->addChild(makeRow(mail));
        // Half a row is added below the last mail: 5 mails give 5.5 * 104 = 572, which scrolls in
        // the 468 high view, and 3 give 364, which does not fill it. An empty tab still gets 52.
        rows->setSize({800, std::max(1.0f, (static_cast<float>(mails.size()) + 0.5f) * kRowHeight)});
        rows->setAlignment({0.5f, 1});
        rows->arrangeNow();
        list.fitContent(list.container().addChild(rows));
        list.scrollToTop();
    }

    Ref<Node> makeRow(const MailPtr& mail) {
        const Layout row = loadPart("ccb/EmailMainRow.ccbi");
        row.root()->setName(fmt::format("mail{}", mail->id));
        drawRow(row, mail);
        // The handler keeps the row's own layout, so that reading a mail can redraw this one row
        // without rebuilding the list.
        layoutPart<Button>(row, "mRow").onClick([this, mail, row] { onRowTapped(mail, row); });
        return row.root();
    }

    static void drawRow(const Layout& row, const MailPtr& mail) {
        auto& back = layoutPart<Button>(row, "mRow");
        const char* frame = mail->status == EMAIL_STATUS_UNREAD ? "email_messageback_1.png" : "email_messageback_2.png";
        back.setFrame(frame);
        // The pressed state gets the same picture, or a press would bring back the look of the
        // other status.
        back.setFrame(frame, ButtonState::pressed);
        // A system mail begins with the key of its subject, which a player should never see: its text stands there.
        const std::u32string letters = toCodePoints(mail->isSystem() ? parseEmailContent(mail->msg).first : mail->msg);
        // The cut counts code points, not bytes, so a multi-byte character is never split. The
        // dots come even after a shorter text: "Hello" becomes "Hell..." and "Hi" becomes "Hi...".
        row.setText("mTitle", toUtf8(letters.substr(0, 4)) + "...");
        row.setText("mDate", dateAndTime(mail->ct));
        layoutPart(row, "mGift").setVisible(mail->isSystem() && !mail->props.empty());
    }

    void onRowTapped(const MailPtr& mail, const Layout& row) {
        if (mail->status == EMAIL_STATUS_UNREAD) {
            MailData::markRead(*mail);
            // Comes after markRead because drawRow picks the frame by the mail's status.
            drawRow(row, mail);
            MailData::tellRead({mail->id});
        }
        EmailDetailLayerEnter(mail);
    }

    /// A mail that the detail popup has deleted or emptied leaves its tab.
    void forget(const MailPtr& gone) {
        auto& lists = use<OlderMailLists>();
        // A mail is in one table at most, and erasing from the other changes nothing, so its kind
        // need not be checked.
        std::erase(lists.SYSTEmailTable, gone);
        std::erase(lists.USEREmailTable, gone);
        drawEmailTableEML();
    }

    void showTab(int type) {
        _shownTab = type;
        const auto& lists = use<OlderMailLists>();
        const bool system = type == EMAIL_SHOW_TYPE_SYST;
        const auto& shown = system ? lists.SYSTEmailTable : lists.USEREmailTable;
        // The count is that of the visible tab. The 50 is only text here: the tables are not cut
        // to it.
        setText("mEMLEmailCount", fmt::format("{}/50", shown.size()));
        getChild("mEMLSYSTEmailScrollLayer").setVisible(system);
        getChild("mEMLUSEREmailScrollLayer").setVisible(!system);
        // A tab is disabled while it shows, as the tab bars do, and keeps its selected look rather than the grey.
        getChild<Button>("mEMLSystEmailBtn").setEnabled(!system);
        getChild<Button>("mEMLUserEmailBtn").setEnabled(system);
    }

    // Both lists can share the tag because each lies in its own holder.
    static constexpr int kListTag = 10000;
    // Empty until the first showTab, which is how the first draw knows to take the stored starting
    // tab.
    std::optional<int> _shownTab;
};

}  // namespace

void initEmailTableDataEML(bool ok, const std::vector<MailPtr>& mails) {
    auto& lists = use<OlderMailLists>();
    lists.SYSTEmailTable.clear();
    lists.USEREmailTable.clear();
    // The tables are already cleared here, so a failed load shows empty tabs instead of the mails
    // of an earlier one.
    if (!ok) return;
    for (const MailPtr& mail : mails) (mail->isSystem() ? lists.SYSTEmailTable : lists.USEREmailTable).push_back(mail);
}

void setEmailShowType(int type) {
    // An unknown type is logged and the earlier starting tab stays.
    if (type != EMAIL_SHOW_TYPE_SYST && type != EMAIL_SHOW_TYPE_USER) return lerror("setEmailShowType: ", type);
    use<OlderMailLists>().EMAIL_SHOW_TYPE = type;
}

int getEmailShowType() { return use<OlderMailLists>().EMAIL_SHOW_TYPE; }

void EmailMainLayerEnter() { openScreen<EmailMainLayer>(); }

void EmailMainLayerExit() { closeScreen<EmailMainLayer>(); }

}  // namespace velmora
