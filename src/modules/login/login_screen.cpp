/*
 * Shows the login screen and turns its taps into calls on a SignIn, which asks the layer, through
 * the View interface, to switch buttons or show the signed-in state. Entering clears the old
 * player's data, then opens the layer, which loads the saved region and begins the sign-in. Until
 * the game has been entered in this run, the layer starts unseen and a timer reveals it. The
 * region number and the region list live in Session, where the region functions and the sign-in
 * reply change them too.
 */
#include "modules/login/login_screen.h"

#include "core/marquee.h"
#include "core/node_util.h"
#include "core/routes/session.h"
#include "core/screen.h"
#include "data/models.h"
#include "host/audio/audio.h"
#include "host/native/device_platform.h"
#include "host/native/localization.h"
#include "link/broadcast_link.h"
#include "link/session.h"
#include "modules/login/account_panel.h"
#include "modules/login/post_login.h"
#include "modules/login/regions.h"
#include "modules/login/sign_in.h"

namespace velmora {
namespace {

constexpr double kRevealMillis = 3000;
/// Beyond the start label's width, from its place.
constexpr float kFacebookButtonGap = 100;

void clearData() {
    clearPlayerModels();
    use<Marquee>().ClearNoticeMessage();
    globalDispatcher().clear();
    // Otherwise the start button would lead back into the account that was just left.
    use<Session>().SESSION_KEY.reset();
}

class LoginLayer : public DrevokUIBase, private SignIn::View {
public:
    LoginLayer() : DrevokUIBase("LoginLayer", {.ccbiPath = "ccb/LoginLayer.ccbi", .exit = LoginLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onLoginLayerStartClicked", [this] { _signIn->start(); });
        addListener("onLoginRegionClicked", [this] { openRegionList(); });
        addListener("onLoginByQQClicked", [] { use<DevicePlatform>().showLoginWithType(DevicePlatform::kLoginByQQ); });
        addListener("onLoginByWXClicked", [] { use<DevicePlatform>().showLoginWithType(DevicePlatform::kLoginByWX); });
    }

    void _initUI() override {
        const bool showsInput = !use<Localization>().getIsRelease() || currentEdition() == Edition::none;
        getChild("mLoginLayerPutinLayer").setVisible(showsInput);
        getChild("mLoginLayerPutinBack").setVisible(false);
        getChild("mLoginRightTopLayer").setVisible(false);
        // Skipped once the game has been entered in this run, so a return to the login screen
        // shows it at once.
        if (!hasEnteredGame()) {
            getView().setVisible(false);
            accountVisible(false);
        }
        setTimeout(SetLoginVisibleTrue, kRevealMillis);
    }

    void _initLang() override {
        setLang("mLoginDescBeginGame", "LOGIN_STARTGAME_STR");
        setLang("mLoginButtonDescLogin", "LOGIN_ACCOUNT_BUTTON");
        setLang("mLoginUserName", "LOGIN_GUEST_NAME");
        setText("mLoginVerson", use<Localization>().getFinalVersion());
        setLang("mLoginDescName", "CLICK_TO_SELECT");
        setLang("BtnLoginByQQ", "LOGIN_BY_QQ");
        setLang("BtnLoginByWX", "LOGIN_BY_WX");
    }

    void _initComplete() override {
        use<Audio>().playMusic("sound/music/login.mp3");
        // Loaded before the sign-in begins: on its reply chooseDefaultRegion takes a LoginRegion
        // of 0 as "none saved" and would save another region over the player's choice.
        loadSavedRegion();
        _signIn.emplace(static_cast<SignIn::View&>(*this)).begin();
    }

    // Ends the SignIn, and with it the Lifetimes its callbacks are bound to, while the view it
    // refers to still exists.
    void _onDestroy() override { _signIn.reset(); }

    void setLoginBtnVisible(bool visible) override {
        getChild("BtnLoginByQQ").setVisible(visible);
        getChild("BtnLoginByWX").setVisible(visible);
        // With the account panel open, hiding the login-type buttons does not bring the start
        // button back, so neither set is on show.
        const bool showsStart = !visible && !isAccountPanelOpen();
        getChild("BtnEnterGame").setVisible(showsStart);
        getChild("mLoginDescBeginGame").setVisible(showsStart);
    }

    void addFacebookButton() override {
        const Node& label = getChild("mLoginDescBeginGame");
        auto& button = label.parent()->add<Button>("facebook.png");
        button.setName("mFacebookButton");
        // The button is a sibling of the label, so both share one coordinate space: a label at x
        // 300 that is 160 wide puts the button at x 560.
        button.setPosition(label.position() + Point{label.size().width + kFacebookButtonGap, 0});
        button.onClick([this] { _signIn->faceBookLogin(); });
    }

    void showSignedIn() override {
        showRegionLine();
        setLoginBtnVisible(false);
        CCNodeUtil::setEnabled(getChild("BtnEnterGame"), true);
    }

    void showRegionLine() {
        const Session& session = use<Session>();
        // setRegionDescState looks the number up in the list with at(), so there must be a region
        // before it is called.
        if (!session.region()) return;
        const RegionLine line{getChild<Label>("mLoginDescClickChoose"), getChild<Label>("mLoginDescName"),
                              getChild<Label>("mLoginDescState")};
        setRegionDescState(line, session.LoginRegion);
        // Overrides the green or red that setRegionDescState has just given; the status colours
        // thus show only in the list.
        for (Label* label : {&line.number, &line.name, &line.state}) label->setColor(COLOR_WHITE);
    }

    void openRegionList() {
        // The list is empty until a sign-in reply has filled it, and showRegionList needs at least
        // one region to clamp the chosen number.
        if (use<Session>().RegionInfo.empty()) return;
        setRegionListVisible(true);
        showRegionList(getChild("mRegionScrollLayer"), [this](int number) { onRegionChoose(number); });
    }

    void onRegionChoose(int number) {
        saveRegion(number);
        // openRegionList builds a new list each time, so the old board and rows must go or they
        // would pile up in the holder.
        getChild("mRegionScrollLayer").removeAllChildren();
        setRegionListVisible(false);
        showRegionLine();
    }

    void setRegionListVisible(bool visible) {
        getChild("mRegionScrollLayer").setVisible(visible);
        getChild("mLoginRegionLayer").setVisible(!visible);
    }

    std::optional<SignIn> _signIn;
};

}  // namespace

void LoginLayerEnter() {
    // Comes before the screen opens, because the layer starts signing in as soon as it is complete
    // and a later clearing could wipe what that brings.
    clearData();
    openScreen<LoginLayer>();
}

// The function's address also marks the login screen: fetchPlayerAgain compares the current exit
// function with it and does nothing when they match.
void LoginLayerExit() {
    ClearUILayer();
    use<Audio>().stopMusic();
    use<BroadcastLink>().tcp_discnct();
}

void SetLoginVisibleTrue() {
    // The layer is looked up by type and may be gone; the account panel is then revealed all the
    // same.
    if (const auto* screen = findScreen<LoginLayer>()) screen->getView().setVisible(true);
    accountVisible(true);
}

void wireLoginRoutes() {
    auto& routes = use<SessionRoutes>();
    routes.LoginLayerEnter = LoginLayerEnter;
    routes.loginAccount = loginAccount;
    routes.fetchPlayerAgain = fetchPlayerAgain;
}

}  // namespace velmora
