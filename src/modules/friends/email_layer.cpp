#include <algorithm>
#include <ctime>

#include <fmt/core.h>

#include "base/clock.h"
#include "components/tile_list.h"
#include "core/routes/home.h"
#include "core/screen.h"
#include "host/native/localization.h"
#include "link/requests.h"
#include "modules/friends/mail_screens.h"
#include "rules/lists.h"

namespace velmora {
namespace {

/// The mailbox: every mail of the player, fetched anew at each opening. The read marks of an opening go to the server
/// together when it closes.
class EmailLayer final : public DrevokUIBase {
public:
    EmailLayer()
        : DrevokUIBase(
              "EmailLayer",
              {.ccbiPath = "ccb/EmailLayer.ccbi", .presentation = Presentation::panel, .priority = MIDLAYER_PRIORITY}) {
    }

    /// Takes the mail out of the list; unless its attachments were taken, which removed it, the server is told.
    void deleteEmail(const MailPtr& mail, bool isFetchGift) {
        if (_data && std::erase(*_data, mail) > 0) setEmailData(std::move(_data));
        if (!isFetchGift) deleteEmailOnServer(mail->id);
    }

    void closeMailbox() {
        getChild("mEMLTitleImg").run(act::moveBy(0.3f, {0, kTitleRise}));
        // A list that never came says nothing of the mail that waits.
        if (_data)
            use<HomeRoutes>().SetEmailNotice(
                std::ranges::any_of(*_data, [](const MailPtr& mail) { return mail->status == EMAIL_STATUS_UNREAD; }));
        std::vector<Id> read = readEmails;
        close([read] {
            if (read.empty()) return;
            whenLineIsFree(wholeRun(), [read] { sendRequestToServerPost(EmailStatusRequest{read}); });
        });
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
            getChild("mEMLList"),
            {.itemWidth = 586,
             .itemHeight = 128,
             .timed = true,
             .speed = 0.1,
             .initSelectIndexs = {},
             .highlightEnabled = false},
            {.createItemCallback = [this](const MailPtr& mail, int) { return TileCell(makeRow(mail)); }});
        // The list is asked for once the panel has popped in, and only when the line is free.
        setTimeout(
            [this] {
                whenLineIsFree(owner(), [this] {
                    sendRequestToServerPost(owner(), EmailInfoRequest{},
                                            [this](const ReplyTo<EmailInfoRequest>& reply) {
                                                if (!reply.ok()) return;
                                                std::vector<MailPtr> mails;
                                                for (const MailRecord& mail : reply.data)
                                                    mails.push_back(std::make_shared<MailRecord>(mail));
                                                setEmailData(std::move(mails));
                                            });
                });
            },
            kPopInMs);
    }

    void setEmailData(std::optional<std::vector<MailPtr>> data) {
        _data = std::move(data);
        _list->setData(*_data);
        getChild("mEMLEmpty").setVisible(_data->empty());
    }

    Ref<Node> makeRow(const MailPtr& mail) {
        const Layout item = loadPart("ccb/EmailItem.ccbi");
        item.root()->setName(fmt::format("mail{}", mail->id));
        drawRow(*item.root()->childByTag(1), mail);
        return item.root();
    }

    void drawRow(Node& row, const MailPtr& mail) {
        auto& button = *row.childByTag<Button>(9);
        button.setEnabled(true);
        button.onClick([this, mail] { onEmailSelected(mail); });
        const auto label = [&row](int tag) -> Label& { return *row.childByTag<Label>(tag); };
        label(4).setText(Util::getLan("Mail_Title"));
        label(6).setText(Util::getLan("Mail_Sender"));
        label(8).setText(mailDate(mail->ct));
        label(8).setVisible(true);
        if (mail->isSystem()) {
            label(5).setText(parseEmailContent(mail->msg).first);
            label(7).setText(Util::getLan("EMAIL_SYS"));
        } else {
            label(5).setText(Util::getLan("Mail_Title4"));
            label(7).setText(mail->name);
        }
        placeBeside(label(4), label(5), kCaptionTop);
        placeBeside(label(6), label(7), kCaptionTop - kCaptionGap);
        if (mail->status == EMAIL_STATUS_UNREAD || mail->status == EMAIL_STATUS_READED) {
            const bool unread = mail->status == EMAIL_STATUS_UNREAD;
            row.childByTag(1)->setVisible(unread);
            row.childByTag(10)->setVisible(unread);
            row.childByTag<Sprite>(2)->setFrame(unread ? "y2_icon.png" : "y1_icon.png");
            label(3).setText(Util::getLan(unread ? "EMAIL_UNREAD" : "EMAIL_ALREADY_READ"));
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
            mail->status = EMAIL_STATUS_READED;
            if (!contains(readEmails, mail->id)) readEmails.push_back(mail->id);
            if (Node* cell = _list->cellOf(mail)) drawRow(*cell->childByTag(1), mail);
        }
        EmailDetailLayerEnter(mail, [self = weakSelf()](const MailPtr& gone, bool isFetchGift) {
            if (auto* mailbox = self.lock().get()) mailbox->deleteEmail(gone, isFetchGift);
        });
    }

    std::weak_ptr<EmailLayer> weakSelf() { return std::static_pointer_cast<EmailLayer>(shared_from_this()); }

    static constexpr float kTitleRise = 120;
    static constexpr double kPopInMs = 300;
    static constexpr float kCaptionTop = 108;
    static constexpr float kCaptionGap = 36;

    Handle<SuperTileList<MailPtr>> _list;
    std::optional<std::vector<MailPtr>> _data;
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

void deleteEmailOnServer(Id id) {
    whenLineIsFree(wholeRun(), [id] { sendRequestToServerPost(EmailDeleteRequest{id}); });
}

void EmailLayerEnter() {
    if (findScreen<EmailLayer>()) return;
    use<HomeRoutes>().ShowMainLayer(false);
    openScreen<EmailLayer>();
}

void EmailLayerExit() {
    // Forgotten at once, so that another can open while this one shrinks.
    if (EmailLayer* mailbox = findScreen<EmailLayer>()) {
        use<detail::LiveScreen<EmailLayer>>().instance.reset();
        mailbox->closeMailbox();
    }
    use<HomeRoutes>().ShowMainLayer(true);
}

}  // namespace velmora
