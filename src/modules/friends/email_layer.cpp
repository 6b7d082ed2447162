#include <algorithm>
#include <ctime>

#include <fmt/core.h>

#include "base/clock.h"
#include "components/tile_list.h"
#include "core/layout_parts.h"
#include "core/routes/home.h"
#include "core/screen.h"
#include "host/native/localization.h"
#include "link/requests.h"
#include "modules/friends/mail_screens.h"
#include "rules/lists.h"

namespace velmora {
namespace {

/// The parts of a row of "ccb/EmailItem.ccbi" by tag: the row layer, and inside it the rest.
enum MailRowTag {
    kRowLayer = 1,
    kUnreadBack = 1,
    kStateIcon = 2,
    kStateLabel = 3,
    kTitleCaption = 4,
    kTitle = 5,
    kSenderCaption = 6,
    kSender = 7,
    kDate = 8,
    kRowButton = 9,
    kUnreadFrame = 10,
};

/// The mailbox: every mail of the player, fetched anew at each opening. The read marks of an opening go to the server
/// together when it closes.
class EmailLayer final : public DrevokUIBase {
public:
    EmailLayer()
        : DrevokUIBase(
              "EmailLayer",
              {.ccbiPath = "ccb/EmailLayer.ccbi", .presentation = Presentation::panel, .priority = MIDLAYER_PRIORITY}) {
    }

    void closeMailbox() {
        getChild("mEMLTitleImg").run(act::moveBy(0.3f, {0, kTitleRise}));
        // A list that never came says nothing of the mail that waits.
        if (_listed) use<HomeRoutes>().SetEmailNotice(use<MailData>().hasUnread());
        close([read = readEmails] { MailData::tellRead(read); });
    }

private:
    void _addListeners() override {
        addListener("onEMLCloseClicked", [] { EmailLayerExit(); });
    }

    // The rows are made over time by this layer, which goes before its view has popped out.
    void _onDestroy() override {
        if (_list) _list->stop();
    }

    void _initUI() override {
        setText("mEMLTitleStr", Util::getLan("EMAIL_MAIN_TITLE"));
        getChild("mEMLCount").setVisible(false);
        Node& title = getChild("mEMLTitleImg");
        title.setY(title.position().y + kTitleRise);
        title.run(act::moveBy(0.3f, {0, -kTitleRise}));
        _list = SuperTileList<MailPtr>::create(
            getChild("mEMLList"), timedList({.itemWidth = 586, .itemHeight = 128}, kSecondsPerMail),
            {.createItemCallback = [this](const MailPtr& mail, int) { return TileCell(makeRow(mail)); }});
        use<MailData>().addObserver(owner(), MailData::mail_gone, [this] {
            if (_listed) showMails();
        });
        // The list is asked for once the panel has popped in, and only when the line is free.
        setTimeout(
            [this] {
                whenLineIsFree(owner(), [this] {
                    use<MailData>().requestMails({owner(), [this](bool ok) {
                                                      if (ok) showMails();
                                                  }});
                });
            },
            kPopInMs);
    }

    void showMails() {
        _listed = true;
        const auto& mails = use<MailData>().mails();
        _list->setData(mails);
        getChild("mEMLEmpty").setVisible(mails.empty());
    }

    Ref<Node> makeRow(const MailPtr& mail) {
        const Layout item = loadPart("ccb/EmailItem.ccbi");
        item.root()->setName(fmt::format("mail{}", mail->id));
        drawRow(layoutPart(*item.root(), kRowLayer), mail);
        return item.root();
    }

    void drawRow(Node& row, const MailPtr& mail) {
        auto& button = layoutPart<Button>(row, kRowButton);
        button.setEnabled(true);
        button.onClick([this, mail] { onEmailSelected(mail); });
        const auto label = [&row](int tag) -> Label& { return layoutPart<Label>(row, tag); };
        label(kTitleCaption).setText(Util::getLan("Mail_Title"));
        label(kSenderCaption).setText(Util::getLan("Mail_Sender"));
        label(kDate).setText(mailDate(mail->ct));
        label(kDate).setVisible(true);
        if (mail->isSystem()) {
            label(kTitle).setText(parseEmailContent(mail->msg).first);
            label(kSender).setText(Util::getLan("EMAIL_SYS"));
        } else {
            label(kTitle).setText(Util::getLan("Mail_Title4"));
            label(kSender).setText(mail->name);
        }
        placeBeside(label(kTitleCaption), label(kTitle), kCaptionTop);
        placeBeside(label(kSenderCaption), label(kSender), kCaptionTop - kCaptionGap);
        if (mail->status == EMAIL_STATUS_UNREAD || mail->status == EMAIL_STATUS_READED) {
            const bool unread = mail->status == EMAIL_STATUS_UNREAD;
            layoutPart(row, kUnreadBack).setVisible(unread);
            layoutPart(row, kUnreadFrame).setVisible(unread);
            layoutPart<Sprite>(row, kStateIcon).setFrame(unread ? "y2_icon.png" : "y1_icon.png");
            label(kStateLabel).setText(Util::getLan(unread ? "EMAIL_UNREAD" : "EMAIL_ALREADY_READ"));
        }
    }

    /// A caption and its value on one line, the value 5 points right of it.
    static void placeBeside(Label& caption, Label& value, float y) {
        constexpr float kLeft = 122;
        value.setFontSize(20);
        value.setColor(COLOR_WHITE);
        caption.setAnchor({0, 1});
        caption.setPosition(kLeft, y);
        value.setWraps(false);
        value.setAnchor({0, 1});
        value.setPosition(kLeft + caption.size().width + 5, y);
    }

    void onEmailSelected(const MailPtr& mail) {
        if (!mail->isSystem() || mail->props.empty()) {
            MailData::markRead(*mail);
            if (!contains(readEmails, mail->id)) readEmails.push_back(mail->id);
            if (Node* cell = _list->cellOf(mail)) drawRow(layoutPart(*cell, kRowLayer), mail);
        }
        EmailDetailLayerEnter(mail);
    }

    static constexpr float kTitleRise = 120;
    static constexpr double kPopInMs = 300;
    static constexpr double kSecondsPerMail = 0.1;
    static constexpr float kCaptionTop = 108;
    static constexpr float kCaptionGap = 36;

    Handle<SuperTileList<MailPtr>> _list;
    /// Whether this opening's list has come.
    bool _listed = false;
    std::vector<Id> readEmails;
};

}  // namespace

std::pair<std::string, std::string> parseEmailContent(const std::string& content) {
    const auto bar = content.find('|');
    if (bar == std::string::npos) return {Util::getLan("Mail_Title1"), content};
    const std::string subject = content.substr(0, bar);
    // A subject that is no key is shown as it was written.
    const std::string* text = use<Localization>().findText(subject);
    return {text ? *text : subject, content.substr(bar + 1)};
}

std::string localTimeText(EpochSeconds time, const char* format) {
    const std::time_t local = time + use<Clock>().utcOffsetSeconds();
    std::tm moment{};
    gmtime_r(&local, &moment);
    char text[32];
    std::strftime(text, sizeof text, format, &moment);
    return text;
}

void EmailLayerEnter() {
    if (findScreen<EmailLayer>()) return;
    use<HomeRoutes>().ShowMainLayer(false);
    openScreen<EmailLayer>();
}

void EmailLayerExit() {
    // Forgotten at once, so that another can open while this one shrinks.
    if (EmailLayer* mailbox = forgetScreen<EmailLayer>()) mailbox->closeMailbox();
    use<HomeRoutes>().ShowMainLayer(true);
}

}  // namespace velmora
