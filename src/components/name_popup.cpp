/*
 * Asks a new player for a name and moves the guide on once the server has accepted it.
 * createPopupExt8 shows the view with an empty field, and submit sends either the typed text or
 * the default name. The reply goes to the static accepted, which looks the popup up again instead
 * of relying on the view that sent the request.
 */
#include "components/system_popups.h"
#include "core/edit_box.h"
#include "core/global_events.h"
#include "core/popup_board.h"
#include "core/routes/guide.h"
#include "core/single_popup.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/player_data.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "link/requests.h"
#include "link/session.h"

namespace velmora {
namespace {

using namespace PopupBoard;

std::string defaultName() {
    constexpr std::size_t kSkippedDigits = 5;
    const std::string uid = std::to_string(userData().uid);
    // Player 12345678 gets the translated prefix and "678". The min matters for a uid of fewer
    // than five digits, as substr throws when it starts past the end; such a player gets the
    // prefix alone.
    return Util::getLan("POP_SUR") + uid.substr(std::min(uid.size(), kSkippedDigits));
}

void reportNewRole() {
    if (currentEdition() != Edition::geld) return;
    const Session& session = use<Session>();
    EditionBridge::callStaticMethod(
        EditionBridge::GeldCreateRoleData{.openid = session.sdkInfo.openid,
                                          .playerId = std::to_string(userData().uid),
                                          .playerName = userData().name,
                                          .regionNumber = std::to_string(session.LoginRegion),
                                          .regionName = session.regionName()});
}

class NameView : public SinglePopup<NameView> {
public:
    void build() {
        addBoard(*this, {540, 290}, "login_back.png");
        Label& title = addText(*this, {kCentre.x, 390}, {470, 64});
        title.setColor(COLOR_CYAN);
        title.setZOrder(10);
        title.setText(Util::getLan("POP_STR_1"));

        // The field takes what the player types; the server judges the name.
        constexpr std::size_t kFieldLetters = 200;
        _field = addChild(
            createEditBox({.fontSize = 26, .desc = defaultName(), .maxLen = kFieldLetters, .tex = "login_inpot.png"}));
        _field->setName("nameField");
        _field->setPosition(kCentre.x, 326);
        addDoneButton(*this, 0, [this] { submit(); }).setY(246);
    }

    // An empty field is a valid answer, since submit then takes the default name.
    void clearField() { _field->setText({}); }

private:
    void submit() {
        const std::string name = _field->text().empty() ? defaultName() : _field->text();
        // The guide goes on once the name is taken, even if the popup has gone meanwhile.
        use<PlayerData>().requestFirstName(name, {wholeRun(), [] { accepted(); }});
    }

    // Static because the view may be destroyed before the reply arrives; only what find returns is
    // touched.
    static void accepted() {
        CommonDiamondRefreshFuc();
        if (NameView* popup = find()) {
            popup->setVisible(false);
            popup->close();
        }
        // Stands outside the test above so that the guide also advances when no popup is left to
        // close.
        use<GuideRoutes>().incCurGuideIndexGL(1);
        reportNewRole();
    }

    Handle<TextField> _field;
};

}  // namespace

void createPopupExt8() { NameView::show().clearField(); }

}  // namespace velmora
