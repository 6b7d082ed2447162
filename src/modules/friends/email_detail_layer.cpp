/*
 * Shows one mail on a panel scaled to the window and offers the actions that suit its kind.
 * _initUI() chooses the buttons and puts the text to show into content, from which fillText()
 * builds the scrolling body; fillAttachments() then fills the strip. Fetching closes the panel
 * once the request has succeeded, while a confirmed deletion closes it straight after the call. A
 * reply opens the compose popup and leaves this panel open beneath it.
 */
#include <algorithm>

#include "base/text.h"
#include "components/alert.h"
#include "components/icons.h"
#include "components/reward_popups.h"
#include "core/screen.h"
#include "data/static_data.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "host/scene/stack.h"
#include "host/ui.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/mail_screens.h"

namespace velmora {
namespace {

// One lower than the panel's own MIDLAYER_PRIORITY - 2, at which it swallows touches, so the
// buttons and the text list get theirs first.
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
        // In a window of 960 by 640 the two factors are 1.2 and about 1.09, so the height decides.
        Node& panel = getChild("mMainLayer");
        // Half the window's width over 400, or four fifths of its height over 470, whichever is smaller.
        panel.setScale(std::min(winSize().width * 0.5F / 400, winSize().height * 0.8F / 470));
        panel.swallowTouches(MIDLAYER_PRIORITY - 2);
        setText("mEDLAttachmentCaption", Util::getLan("EMAIL_ATTACHMENT"));
        const bool system = _mail->isSystem();
        // Chooses only the label of the fetch button. A system mail without attachments still
        // shows that button, as a plain OK that closes the panel.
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
            // Splits at the first bar only: "a|b|c" gives the subject "a", or the text found under
            // that key, and the body "b|c". Without a bar the whole message is the body, under a
            // stock title.
            const auto [subject, body] = parseEmailContent(_mail->msg);
            setText("mEDLTitle", subject);
            content = body;
            setText("mEDLSender", Util::getLan("Mail_Sender") + Util::getLan("EMAIL_SYS"));
        } else {
            // A player's message is not split, so a bar typed in it stays in the text.
            content = _mail->msg;
            setText("mEDLTitle", Util::getLan("Mail_Title4"));
            setText("mEDLSender", Util::getLan("Mail_Sender") + _mail->name);
        }
        setText("mEDLDate", mailDate(_mail->ct));
        // Reads content, so it has to come after both branches above.
        fillText();
        fillAttachments();
    }

    void fillText() {
        Node& area = getChild("mEDLText");
        if (_mail->props.empty()) {
            // Without attachments the text takes their room too, in the strip's proportion to the text's back. The
            // back hangs from its top edge.
            Node& back = getChild("mEDLTextBack");
            // Must be worked out before the back is resized, as it needs the old height. With a
            // strip of 72 and a back of 180 it is 1.4: the back grows to 252, and an area of 150
            // to 210.
            const float grown = 1 + getChild("mEDLAttachments").size().height / back.size().height;
            back.setSize({back.size().width, back.size().height + kStripRoom});
            area.setSize({area.size().width, area.size().height * grown});
            area.setPosition(back.size().width / 2, back.size().height / 2);
        }
        // Takes the area's size, so it is made after the area may have grown.
        auto& list = area.addChild(makeNode<ScrollView>(area.size())).as<ScrollView>();
        list.setName("mEDLTextList");
        list.setBounces(false);
        list.setClips(true);
        list.setTouchPriority(_priority);
        // The height is estimated, not measured: ten characters to a row and six rows to spare, at
        // 40 points each. A text of 95 characters gets 15.5 rows, or 620 points, and an empty one
        // 240.
        const float rowCnt = static_cast<float>(characterCount(content)) / 10 + 6;
        auto body = makeNode<Label>(content, TextStyle{.size = 26});
        body->setName("mEDLBody");
        body->setAlignment(HAlign::left, VAlign::top);
        body->setWraps(true);
        body->setSize({area.size().width, rowCnt * 40});
        body->setAnchor({0, 0});
        // The content gets its size before the scroll, since where the top lies depends on it.
        list.fitContent(list.container().addChild(body));
        list.scrollToTop();
    }

    void fillAttachments() {
        if (_mail->props.empty()) return;
        Node& strip = getChild("mEDLAttachments");
        const float side = strip.size().height;
        auto cells = makeNode<Stack>(Stack::kRow, Point{2, 0});
        for (const PropAmount& item : _mail->props) {
            // The cell has the finished size, while the back inside it keeps its own size and is
            // scaled down or up; the row can so be laid out by the cells.
            auto cell = makeNode(Size{side, side});
            cell->addChild(createPropItem(item, side));
            cells->addChild(cell);
        }
        cells->setAnchor({0, 0.5f});
        cells->setPosition(0, side / 2);
        strip.addChild(cells);
    }

    /// An attachment: its back as high as the strip, from its lower left corner, the icon in its centre with the
    /// quality frame and the count on it.
    static Ref<Node> createPropItem(const PropAmount& item, float side) {
        auto back = makeNode<Sprite>("Hero_quality_back.png", Size{kCellSide, kCellSide});
        back->setName("mEDLAttachment");
        back->setAnchor({0, 0});
        // For a strip 80 high the back is scaled by 0.8, and the icon on it comes out at 1.2 times
        // 0.8, or 0.96.
        back->setScale(side / kCellSide);
        // Without an icon the item still keeps its place in the row, but shows the bare back with
        // no frame and no count.
        if (const auto icon = createMaterialIconByID(item.prop_id)) {
            icon->setScale(kIconScale);
            back->addChild(icon).centreInParent();
            const PropConfig* config = PropData::getPropCfgById(item.prop_id);
            // An item without a config gets the frame of quality 1.
            auto& quality = icon->add<Sprite>(equipQualityFrame(config ? config->quality : 1), icon->size());
            quality.centreInParent();
            auto& count = icon->addChild(makeThemed<Label>("label", "number"));
            count.setFontSize(kCountSize);
            count.setText(std::to_string(item.amount));
            // Anchored at its lower right corner, so a longer number grows to the left and not out
            // of the icon. On an icon 80 wide and high that corner is at 72, 8.
            count.setAnchor({1, 0});
            count.setPosition(icon->size().width * 0.9F, icon->size().height * 0.1F);
        }
        return back;
    }

    void fetchGift() {
        // The comma drops the bool that the exit function gives back, so that this void method can
        // return the expression.
        if (!_mail->isSystem() || _mail->props.empty()) return EmailDetailLayerExit(), void();
        // The callback holds the mail itself, and so reads the rewards without going through the
        // panel.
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

    // The popup must be opened first, as the two setters act on an open one. Its root becomes
    // MIDLAYER_PRIORITY - 8, its buttons - 9 and its box - 10, all ahead of this panel's - 3.
    void replyEmail() {
        EmailSendLayerEnter();
        setEmailSendLayerInfoESL(_mail->name.empty() ? std::to_string(_mail->fuid) : _mail->name, _mail->fuid);
        setEmailSendLayerTouchPriorityESL(_priority - 5);
    }

    /// The back's side before it is scaled to the strip: room for the icon at its scale.
    static constexpr float kCellSide = 100;
    static constexpr float kIconScale = 1.2F;
    static constexpr float kCountSize = 20;
    static constexpr float kStripRoom = 72;

    MailPtr _mail;
    // The body alone, without the subject of a system mail.
    std::string content;
};

}  // namespace

void EmailDetailLayerEnter(const MailPtr& mail) {
    // While one mail is open a call for another is ignored; it does not replace the mail on show.
    if (findScreen<EmailDetailLayer>()) return;
    openScreen<EmailDetailLayer>(mail);
}

bool EmailDetailLayerExit() {
    // The panel is forgotten before it closes, so another mail can be opened meanwhile. The answer
    // is true even when none was open.
    if (EmailDetailLayer* popup = forgetScreen<EmailDetailLayer>()) popup->close();
    return true;
}

}  // namespace velmora
