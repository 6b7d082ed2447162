/*
 * Writes and sends a mail on a full screen, with the receiver and the way back held in one shared
 * EmailEditTarget. The free setters fill it, and should do so before the screen opens, because the
 * receiver's name is read only once, in _initUI(). The id and the way back are read later, when
 * the player sends or leaves.
 */
#include "core/dialogs.h"
#include "core/edit_box.h"
#include "core/screen.h"
#include "data/mail_data.h"
#include "host/native/localization.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/friend_screens.h"

namespace velmora {
namespace {

constexpr double kKeyboardDelayMs = 100;

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

/// Where the editor returns to, and to whom it writes; they outlast the screen until they are set again.
struct EmailEditTarget {
    // Empty until a valid position is set; the getter then answers 0, which is neither of the two
    // known positions.
    std::optional<int> EEL_ORIGINAL_POSITION;
    std::string EEL_TARGET_NAME;
    // 0 means no receiver, and send() then shows a note instead of making a request.
    Id id = 0;
};

/// The older full-screen editor of a mail of up to 200 letters.
class EmailEditLayer final : public DrevokUIBase {
public:
    EmailEditLayer()
        : DrevokUIBase("EmailEditLayer", {.ccbiPath = "ccb/EmailEditLayer.ccbi", .exit = EmailEditLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onEELSendBtnClicked", [this] { send(); });
        addListener("onEELCloseBtnClicked", [] { goBack(); });
    }

    void _initUI() override {
        setText("mEELSenderNameStr", text("EMAIL_RECEIVER"));
        setText("mEELSendBtnStr", text("BUTTON_SEND"));
        _box = createEditBoxWithTarget(getChild("mDBGSprite"), {.size = {824, 280},
                                                                .fontSize = 66,
                                                                .desc = " ",
                                                                .maxLen = EmailSendRequest::kMostLetters,
                                                                .tex = "teamlist_inpotbox.png"});
        _box->setName("mEELBox");
        _box->setWraps(true);
        setTimeout([this] { use<Keyboard>().focus(*_box); }, kKeyboardDelayMs);
        setText("mEELReceiverName", use<EmailEditTarget>().EEL_TARGET_NAME);
    }

    void send() {
        const Id id = use<EmailEditTarget>().id;
        if (id == 0) return CommonNote(Util::getLan("ESL_NO_RECEIVER"));
        // The way back is taken from the popup's callback, not at once, so the player sees the
        // notice first. goBack() is static and needs nothing from the editor.
        MailData::requestSend(
            id, _box->text(),
            {owner(), [] { createPopup(text("EEL_ST_EML_SUC"), text("EEL_ST_EML_SUC_NOTICE"), {}, goBack); }});
    }

    /// There is no mail to go back to, so the mail detail's place is taken by the home screen.
    static void goBack() {
        // An unset position compares unequal to any number, so it leads to the friend screen just
        // as EEL_ORIGINAL_FRIEND_MAIN_LAYER does.
        const bool toMail = use<EmailEditTarget>().EEL_ORIGINAL_POSITION == EEL_ORIGINAL_EMAIL_DETAIL_LAYER;
        switchToScreen(toMail ? ScreenRecord{} : ScreenRecord{EmailEditLayerExit, FriendMainLayerEnter});
    }

    Handle<TextField> _box;
};

}  // namespace

void setEmailEditOriginalPosition(int ori) {
    // Any other value is ignored and the earlier one kept: after a 1, a call with 7 still leaves
    // 1.
    if (ori == EEL_ORIGINAL_EMAIL_DETAIL_LAYER || ori == EEL_ORIGINAL_FRIEND_MAIN_LAYER) {
        use<EmailEditTarget>().EEL_ORIGINAL_POSITION = ori;
    }
}

int getEmailEditOriginalPosition() { return use<EmailEditTarget>().EEL_ORIGINAL_POSITION.value_or(0); }
void setEmailTargetID(Id id) { use<EmailEditTarget>().id = id; }
Id getEmailTargetID() { return use<EmailEditTarget>().id; }
void setEmailTargetNameStr(const std::string& str) { use<EmailEditTarget>().EEL_TARGET_NAME = str; }
// Refers to the shared string itself, so a later setEmailTargetNameStr() changes what a holder of
// the reference sees. Copy it to keep the old name.
const std::string& getEmailTargetNameStr() { return use<EmailEditTarget>().EEL_TARGET_NAME; }

void EmailEditLayerEnter() { openScreen<EmailEditLayer>(); }
void EmailEditLayerExit() { closeScreen<EmailEditLayer>(); }

}  // namespace velmora
