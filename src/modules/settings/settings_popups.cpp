/*
 * Runs two small dialogs of the settings panel, one for gift codes and one for a new name. A gift
 * code is checked here for its form, then sent; a good reply closes the popup and shows the
 * reward. The rename popup opens only when the player has enough diamonds, and closes itself once
 * the request has succeeded. Both requests belong to the whole run, so their replies must cope
 * with a popup that is already gone.
 */
#include "modules/settings/settings_popups.h"

#include <algorithm>

#include "core/dialogs.h"
#include "core/edit_box.h"
#include "core/node_util.h"
#include "core/routes/items.h"
#include "core/routes/popups.h"
#include "core/screen.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

constexpr std::size_t kGiftCodeLength = 16;
constexpr float kGiftCodeHintSize = 32;

// The ranges cover ASCII only: 16 plain letters or digits pass, while 15, 17 or a code with a
// space or an accented letter fail.
bool isGiftCode(std::string_view text) {
    const auto allowed = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    return text.size() == kGiftCodeLength && std::ranges::all_of(text, allowed);
}

void onGiftCodeReply(const GiftCodeRequest::Reply& reply, const Handle<>& popup) {
    if (reply.status != GiftCodeRequest::Reply::kOk) {
        // The status picks the text, so 3 gives CDKEY_Error_3. The popup stays open for another
        // try.
        return CommonNote(Util::getLan("CDKEY_Error_" + std::to_string(reply.status)));
    }
    // The popup may have been closed while the request was out; the reward is shown all the same.
    if (popup) closePopup(*popup);
    use<ItemRoutes>().PropRewardNewLayerEntry(reply.items);
}

void redeem(const std::string& code) {
    // Tested before the form, which would reject empty text too, so that it gets a hint of its
    // own.
    if (code.empty()) return CommonNote(Util::getLan("CFG_NOTE_2"), NoteType::unique);
    if (!isGiftCode(code)) return CommonNote(Util::getLan("CFG_NOTE_3"), NoteType::unique);
    // The popup is noted now, while it is the top one. By the time of the reply another may lie
    // above it.
    const auto onReply = [popup = Handle<>(topPopupLevel())](const GiftCodeRequest::Reply& reply) {
        onGiftCodeReply(reply, popup);
    };
    use<WareHouseData>().requestGiftCode(code, {wholeRun(), onReply});
}

class RenamePopup : public DrevokUIBase {
public:
    // Served after the busy layer, so that it cannot be cancelled while its request is out.
    RenamePopup()
        : DrevokUIBase("RenamePopup", {.ccbiPath = "ccb/RenamePopup.ccbi",
                                       .presentation = Presentation::popup,
                                       .priority = MIDLAYER_PRIORITY - 3}) {}

private:
    void _addListeners() override {
        addListener("onRenameCancel", [this] { close(); });
        addListener("onRenameDone", [this] { rename(getChild<TextField>("mRenameField").text()); });
    }

    void _initUI() override {
        auto& field = getChild<TextField>("mRenameField");
        field.setPlaceholder(use<PlayerData>().getUsername());
        field.setPlaceholderColor(COLOR_GRAY);
        field.setMaxLength(SetNameRequest::kMostLetters);
    }

    void rename(const std::string& name) {
        // Text and colour are set on each try, so that the red error of an empty name gives way
        // once a name is entered.
        setLang("mRenameHint", name.empty() ? "Error_2016" : "POP_STR_1");
        getChild("mRenameHint").setColor(name.empty() ? COLOR_RED : COLOR_WHITE);
        if (name.empty()) return;
        // Closes the popup by its type and not through this, because the callback belongs to the
        // run and may outlive the popup.
        use<PlayerData>().requestRename(name, {wholeRun(), [] { closeScreen<RenamePopup>(); }});
    }
};

}  // namespace

void onConfigExchangeClick() {
    const auto field = createEditBox({.size = {450, 53}, .fontSize = 24, .maxLen = 100, .tex = "login_inpot.png"});
    field->setName("mGiftCodeField");
    const auto body = CreateMultiLayer({field, makeNode<Label>(Util::getLan("CFG_NOTE_5"), kGiftCodeHintSize)});
    // The text is read when the player confirms, not when the popup is built.
    createPopupExt7(Util::getLan("CFG_NOTE_4"), body, {},
                    [field = Handle<TextField>(field)] { redeem(field->text()); });
}

void onConfigChangeNameBtnClick() {
    if (use<PlayerData>().moneyIsEnough(CurrencyTypeConstants::DIAMOND, SetNameRequest::kRenameDiamonds)) {
        openScreen<RenamePopup>();
    } else {
        use<PopupRoutes>().DiamondNeedPopup();
    }
}

}  // namespace velmora
