#include "base/text.h"
#include "components/alert.h"
#include "components/icons.h"
#include "components/reward_popups.h"
#include "core/screen.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/mail_screens.h"

namespace velmora {
namespace {

constexpr int _priority = MIDLAYER_PRIORITY - 3;

/// One mail in full. A system mail with attachments offers them; a player's mail can be deleted or answered.
class EmailDetailLayer final : public DrevokUIBase {
public:
    explicit EmailDetailLayer(MailPtr mail)
        : DrevokUIBase("EmailDetailLayer", {.ccbiPath = "ccb/EmailDetailLayer.ccbi",
                                            .presentation = Presentation::panel,
                                            .closeBeside = "mMainLayer",
                                            .priority = MIDLAYER_PRIORITY - 2}),
          _mail(std::move(mail)) {}

private:
    void _addListeners() override {
        addListener("onEDLFetchClicked", [this] { fetchGift(); });
        addListener("onEDLDeleteClicked", [this] { deleteEmail(); });
        addListener("onEDLReplyClicked", [this] { replyEmail(); });
    }

    void _initUI() override {
        getChild("mMainLayer").swallowTouches(MIDLAYER_PRIORITY - 2);
        setText("mEDLAttachmentCaption", Util::getLan("EMAIL_ATTACHMENT"));
        const bool system = _mail->isSystem();
        const bool gifts = system && !_mail->props.empty();
        getChild("mEDLAttachments").setVisible(!_mail->props.empty());
        getChild("mEDLAttachmentCaption").setVisible(!_mail->props.empty());
        getChild("mEDLDeleteBtn").setVisible(!system);
        getChild("mEDLReplyBtn").setVisible(!system);
        getChild("mEDLFetchBtn").setVisible(system);
        setText("mEDLFetchBtn", Util::getLan(gifts ? "Desc_Gift15" : "BUTTON_OK"));
        setText("mEDLDeleteBtn", Util::getLan("BUTTON_DEL"));
        setText("mEDLReplyBtn", Util::getLan("BUTTON_REP"));
        for (const char* button : {"mEDLFetchBtn", "mEDLDeleteBtn", "mEDLReplyBtn"}) {
            getChild(button).setTouchPriority(_priority);
        }
        if (system) {
            const auto [subject, body] = parseEmailContent(_mail->msg);
            setText("mEDLTitle", subject);
            content = body;
            setText("mEDLSender", Util::getLan("Mail_Sender") + Util::getLan("EMAIL_SYS"));
        } else {
            content = _mail->msg;
            setText("mEDLTitle", Util::getLan("Mail_Title4"));
            setText("mEDLSender", Util::getLan("Mail_Sender") + _mail->name);
        }
        setText("mEDLDate", mailDate(_mail->ct));
        fillText();
        fillAttachments();
    }

    void fillText() {
        Node& area = getChild("mEDLText");
        if (_mail->props.empty()) {
            // Without attachments the text takes their room too. The back hangs from its top edge.
            Node& back = getChild("mEDLTextBack");
            const float more = kStripRoom;
            back.setSize({back.size().width, back.size().height + more});
            area.setSize({area.size().width, area.size().height + more});
            area.setPosition(back.size().width / 2, back.size().height / 2);
        }
        auto& list = area.addChild(makeNode<ScrollView>(area.size())).as<ScrollView>();
        list.setName("mEDLTextList");
        list.setBounces(false);
        list.setClips(true);
        list.setTouchPriority(_priority);
        const float rowCnt = static_cast<float>(characterCount(content)) / 10 + 6;
        auto body = makeNode<Label>(content, TextStyle{.size = 26});
        body->setName("mEDLBody");
        body->setAlignment(HAlign::left, VAlign::top);
        body->setWraps(true);
        body->setSize({area.size().width, rowCnt * 40});
        body->setAnchor({0, 0});
        list.fitContent(list.container().addChild(body));
        list.scrollToTop();
    }

    void fillAttachments() {
        if (_mail->props.empty()) return;
        Node& strip = getChild("mEDLAttachments");
        const float side = strip.size().height;
        auto cells = makeNode<Stack>(Stack::kRow, Point{2, 0});
        for (const PropAmount& item : _mail->props) {
            auto cell = makeRewardIcon(item.prop_id, item.amount, "Hero_quality_back.png");
            cell->setScale(side / kCellSide);
            cells->addChild(cell);
        }
        cells->setAnchor({0, 0.5f});
        cells->setPosition(0, side / 2);
        strip.addChild(cells);
    }

    void fetchGift() {
        if (!_mail->isSystem() || _mail->props.empty()) return EmailDetailLayerExit(), void();
        use<MailData>().requestGift(_mail, {owner(), [mail = _mail] {
                                                PropRewardNewLayerEntry(toRewards(mail->props),
                                                                        {.priority = COMPOPUP_PRIORITY});
                                                EmailDetailLayerExit();
                                            }});
    }

    void deleteEmail() {
        Alert::show(Util::getLan("EMAIL_MAIN_TITLE"), Util::getLan("EMAIL_POPUP_TITLE"),
                    {.buttons = {"BUTTON_DEL", "BUTTON_CANCEL"}, .callbacks = {[mail = _mail] {
                                                                     use<MailData>().deleteMail(mail);
                                                                     EmailDetailLayerExit();
                                                                 }}});
    }

    void replyEmail() {
        EmailSendLayerEnter();
        setEmailSendLayerInfoESL(_mail->name.empty() ? std::to_string(_mail->fuid) : _mail->name, _mail->fuid);
        setEmailSendLayerTouchPriorityESL(_priority - 5);
    }

    static constexpr float kCellSide = 88;
    static constexpr float kStripRoom = 72;

    MailPtr _mail;
    std::string content;
};

}  // namespace

void EmailDetailLayerEnter(const MailPtr& mail) {
    if (findScreen<EmailDetailLayer>()) return;
    openScreen<EmailDetailLayer>(mail);
}

bool EmailDetailLayerExit() {
    if (EmailDetailLayer* popup = forgetScreen<EmailDetailLayer>()) popup->close();
    return true;
}

}  // namespace velmora
