/*
 * Registers an account and password for this device. The panel sends the two fields with the
 * device id; the reply handler shows an error by its status, or saves the account, closes the
 * panel and leaves the settings as well. The handler finds the panel by type and keeps no pointer
 * to it.
 */
#include "modules/login/account_panel.h"

#include "core/layers.h"
#include "core/routes/session.h"
#include "core/screen.h"
#include "host/native/device_platform.h"
#include "host/scene/text_field.h"
#include "link/requests.h"
#include "link/session.h"

namespace velmora {
namespace {

constexpr int kPanelZOrder = 5;
/// Above the settings panel, below the popups and the busy layer.
constexpr int kPanelPriority = MESSAGEBOX_PRIORITY + 9000;

// Declared ahead because the panel names it, while its body needs the panel class.
void onRegistered(const ReplyTo<RegisterRequest>& reply);

class AccountPanel : public DrevokUIBase {
public:
    AccountPanel() : DrevokUIBase("AccountPanel", {.ccbiPath = "ccb/AccountPanel.ccbi"}) {}

private:
    void _addListeners() override {
        addListener("onAccountBind", [this] { sendRegistration(); });
        addListener("onAccountCancel", [this] { close(); });
    }

    void _initUI() override {
        getView().setZOrder(kPanelZOrder);
        getView().setTouchPriority(kPanelPriority);
        // The board follows the window's width, the design being 960 points wide.
        getChild("mAccountBoard").setScale(ResolutionScaleX());
    }

    void sendRegistration() const {
        const RegisterRequest request{.account = getChild<TextField>("mAccountField").text(),
                                      .pass = getChild<TextField>("mPasswordField").text(),
                                      .device_id = use<DevicePlatform>().getDeviceID()};
        // Either field left empty stops here with a toast, and nothing is sent.
        if (request.account.empty() || request.pass.empty()) return CommonNote(Util::getLan("ACCOUNT_ERROR"));
        sendRequestToServerPost(request, onRegistered);
    }
};

void onRegistered(const ReplyTo<RegisterRequest>& reply) {
    if (!reply.ok()) return;
    if (reply.data.status != RegisterRequest::Reply::kOk) {
        // A failing status of 3 looks up the text ACCOUNT_ERROR_3; the panel stays open for
        // another try.
        return CommonNote(Util::getLan("ACCOUNT_ERROR_" + std::to_string(reply.data.status)));
    }
    // Stores the device id from the reply, not the one that was sent.
    use<Session>().saveAccount(reply.data.device_id);
    closeScreen<AccountPanel>();
    use<SessionRoutes>().onConfigExitClick();
}

}  // namespace

void loginAccount() {
    // Closes a panel already open, so the new one starts afresh from the layout.
    closeScreen<AccountPanel>();
    openScreen<AccountPanel>();
}

void accountVisible(bool visible) {
    if (const auto* panel = findScreen<AccountPanel>()) panel->getView().setVisible(visible);
}

bool isAccountPanelOpen() { return findScreen<AccountPanel>() != nullptr; }

}  // namespace velmora
