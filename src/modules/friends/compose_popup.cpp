/*
 * Opens a small popup for writing a mail and lets its opener steer it through free functions.
 * Those functions look the open popup up and do nothing when there is none, so it must be opened
 * before its receiver and priority are set. The receiver's id is kept in the popup, and send()
 * refuses while it is 0. After a successful send a notice appears, and its button closes the
 * popup.
 */
#include "modules/friends/compose_popup.h"

#include <ctime>

#include "base/clock.h"
#include "components/alert.h"
#include "core/edit_box.h"
#include "core/screen.h"
#include "data/mail_data.h"
#include "host/director.h"
#include "modules/friends/mail_screens.h"

namespace velmora {
namespace {

constexpr int EMAIL_SEND_LAYER_TAG = 9997;
constexpr std::size_t kMostLetters = 50;
constexpr double kKeyboardDelayMs = 100;

std::string todayMmDdYy() { return localTimeText(use<Clock>().now(), "%m/%d/%y"); }

/// A short mail to one player, over the friend card or the mail that it answers.
class EmailSendLayer final : public DrevokUIBase {
public:
    EmailSendLayer() : DrevokUIBase("EmailSendLayer", {.ccbiPath = "ccb/EmailSendLayer.ccbi"}) {}

    void setReceiver(const std::string& name, Id id) {
        // Leaves before anything is changed, so an id of 0 does not clear a receiver set earlier.
        if (id == 0) return;
        RECEIVER_ID = id;
        // A player who never chose a name goes by their id, as in the lists.
        setText("mESLPopupSenderName", name.empty() ? std::to_string(id) : name);
        setText("mESLPopupSenderTime", todayMmDdYy());
    }

    // With a root of 100 the view swallows at 100, the buttons listen at 99 and the box at 98; the
    // lower number gets the touch first. The box must exist by now, so _initUI() creates it before
    // calling this.
    void setPriority(int root) {
        getView().swallowTouches(root);
        getChild("mESLSendBtn").setTouchPriority(root - 1);
        getChild("mESLCloseBtn").setTouchPriority(root - 1);
        _box->setTouchPriority(root - 2);
    }

private:
    void _addListeners() override {
        addListener("onESLCloseBtnClicked", [this] { destroy(); });
        addListener("onESLSendBtnClicked", [this] { send(); });
    }

    void _initUI() override {
        getView().setTag(EMAIL_SEND_LAYER_TAG);
        getView().setZOrder(1);
        _box = createEditBoxWithTarget(getChild("mESLScrollLayer"), {.fontSize = 18,
                                                                     .desc = Util::getLan("ESL_PLACEHOLDER"),
                                                                     .maxLen = kMostLetters,
                                                                     .tex = "email_information_back.png",
                                                                     .touchPrior = MIDLAYER_PRIORITY - 500});
        _box->setName("mESLBox");
        _box->setWraps(true);
        // The root is 2 above the box's number, so the box keeps the MIDLAYER_PRIORITY - 500 it
        // was created with.
        setPriority(MIDLAYER_PRIORITY - 500 + 2);
        setTimeout([this] { use<Keyboard>().focus(*_box); }, kKeyboardDelayMs);
        // It lies over a panel as often as over a screen, and the back key closes it before either.
        use<Director>().addKeypadHandler(
            owner(),
            [this] {
                // Goes through the close button's click, so the key and the button share one way
                // out.
                if (Button* close = wayBackIn(getView())) close->click();
                return true;
            },
            BackKeyLevel::popup, getView());
    }

    void send() {
        if (RECEIVER_ID == 0) return CommonNote(Util::getLan("ESL_NO_RECEIVER"));
        // The popup stays open while the request runs, so the text is still there if the send does
        // not succeed.
        MailData::requestSend(RECEIVER_ID, _box->text(),
                              {owner(), [this] {
                                   // The notice may outlast the popup: its button closes this one only while it stands.
                                   Alert::show(Util::getLan("EEL_ST_EML_SUC"), Util::getLan("EEL_ST_EML_SUC_NOTICE"),
                                               {.buttons = {"BUTTON_OK"}, .callbacks = {[popup = owner(), this] {
                                                                              if (popup.alive()) destroy();
                                                                          }}});
                               }});
    }

    Handle<TextField> _box;
    // 0 stands for no receiver yet.
    Id RECEIVER_ID = 0;
};

}  // namespace

void EmailSendLayerEnter() {
    // An old popup goes first, together with any text in it, so that the setters below find the
    // new one.
    if (EmailSendLayer* old = findScreen<EmailSendLayer>()) old->destroy();
    openScreen<EmailSendLayer>();
}

void setEmailSendLayerInfoESL(const std::string& receiverName, Id receiverId) {
    if (auto* popup = findScreen<EmailSendLayer>()) popup->setReceiver(receiverName, receiverId);
}

void setEmailSendLayerTouchPriorityESL(int rootTouchPriority) {
    if (auto* popup = findScreen<EmailSendLayer>()) popup->setPriority(rootTouchPriority);
}

void EmailSendLayerExit() {
    if (auto* popup = findScreen<EmailSendLayer>()) popup->destroy();
}

}  // namespace velmora
