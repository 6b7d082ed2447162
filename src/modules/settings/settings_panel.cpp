/*
 * Shows the settings panel and passes its taps on to the code that does the work. On opening, it
 * applies the volumes, takes the push snapshot and draws the switches from one table; a tap then
 * toggles the stored switch and redraws its button. Closing through popOut plays the animations
 * and reports changed push switches. The account buttons lead to the logout functions, and the
 * gift code and rename buttons to their popups. While the panel is open, the head icon and the
 * name follow the player's data.
 */
#include "modules/settings/settings_panel.h"

#include <fmt/core.h>

#include <array>

#include "base/clock.h"
#include "core/game_tables.h"
#include "core/node_effects.h"
#include "core/node_util.h"
#include "core/routes/hero.h"
#include "core/routes/session.h"
#include "core/screen.h"
#include "data/player_data.h"
#include "host/native/device_platform.h"
#include "host/native/localization.h"
#include "link/session.h"
#include "modules/settings/local_settings.h"
#include "modules/settings/logout.h"
#include "modules/settings/settings_popups.h"

namespace velmora {
namespace {

struct SwitchButton {
    Switch which;
    const char* outlet;
    const char* listener;
    const char* labelKey;
    /// A notice that the server does not send yet is shown as off, and cannot be switched.
    bool offered = true;
};

// Outlets and listeners must match the names in the layout. The listeners keep references to these
// entries, which works because the table lives as long as the program.
constexpr auto kSwitchButtons = std::to_array<SwitchButton>({
    {Switch::music, "mConfigMusic", "onConfigMusicClick", "CFG_L_MUSIC"},
    {Switch::effects, "mConfigEffect", "onConfigEffectClick", "CFG_L_EFFECT"},
    {Switch::energyFull, "mConfigEnergyFull", "onConfigEnergyFullBtnClick", "CFG_L_ENG_FULL"},
    {Switch::lunch, "mConfigLunch", "onConfigLunchBtnClick", "CFG_L_LUNCH"},
    {Switch::refreshShop, "mConfigRefreshShop", "onConfigRefShopBtnClick", "CFG_L_REF_SHOP", false},
    {Switch::friendMsg, "mConfigFriendMsg", "onConfigFriendMsgBtnClick", "CFG_L_FRI_MSG", false},
    {Switch::dinner, "mConfigDinner", "onConfigDinnerBtnClick", "CFG_L_DINNER"},
    {Switch::plunder, "mConfigPlunder", "onConfigPlunderBtnClick", "CFG_L_PLUNDER", false},
});

/// The title of a switch that cannot be switched.
constexpr Color kUnofferedTitle{50, 50, 50};

/// How far above the window's edge the title bar waits, in its own heights.
constexpr float kTitleLift = 1.3F;
constexpr float kTitleDropSeconds = 0.3F;
constexpr float kTitleRiseSeconds = 0.2F;

// Falls back in steps: the account id, then the SDK's user name, then the guest text.
std::string accountLine() {
    const Session& session = use<Session>();
    if (session.USER_ID_ACCOUNT) return *session.USER_ID_ACCOUNT;
    return session.sdkInfo.username.empty() ? Util::getLan("LOGIN_GUESTLOG_STR") : session.sdkInfo.username;
}

class ConfigLayer : public DrevokUIBase {
public:
    ConfigLayer() : DrevokUIBase("ConfigLayer", {.ccbiPath = "ccb/ConfigLayer.ccbi"}) {}

    void popOut() {
        // A second call stops here, so that neither the exit nor the report is started twice.
        if (std::exchange(_closing, true)) return;
        // Touches go off before the report, so that no switch can change after its list has been
        // built.
        disableTouches(getChild("mConfigMainLayer"));
        // ConfigLayerExit is handed over to run when the animation is done. It must not run at
        // once, since the lines below still use this panel's nodes.
        PopubBack(getChild("mConfigMainLayer"), POPUP_SHOW_SCALE_REMEMBER, ConfigLayerExit);
        use<LocalSettings>().reportPushChanges();
        Node& title = getChild("mConfigLayerTitle");
        title.run(act::moveBy(kTitleRiseSeconds, {0, kTitleLift * title.size().height}));
    }

private:
    void _addListeners() override {
        for (const SwitchButton& button : kSwitchButtons) {
            // The button is captured by reference and the panel by pointer. The toggle comes
            // first, because showSwitch reads the stored state back.
            addListener(button.listener, [this, &button] {
                use<LocalSettings>().toggle(button.which);
                showSwitch(button);
            });
        }
        addListener("onConfigNoticeClick", onConfigNoticeClick);
        addListener("onConfigExchangeClick", onConfigExchangeClick);
        addListener("onConfigBindClick", onConfigBindClick);
        addListener("onConfigBackClick", onConfigBackClick);
        addListener("onConfigExitClick", onConfigExitClick);
        addListener("onConfigChangeNameBtnClick", onConfigChangeNameBtnClick);
        addListener("onConfigChangeIconBtnClick", [] { use<HeroRoutes>().ChooseHeroHeadIconLayerEnter(); });
        observe(use<PlayerData>(), PlayerData::head_icon_changed, [this] { changeUserHeadIcon(); });
        observe(use<PlayerData>(), PlayerData::name_changed, [this] { changeUserName(); });
        // This notification runs the account button's own handler, so it meets the same veil check
        // and the same choice by edition, but only while the panel is open.
        observe(NotificationLogOff, onConfigBackClick);
    }

    void _initUI() override {
        getView().swallowTouches(MIDLAYER_PRIORITY);
        // A smaller number is served first: the main layer gets its touches before the view
        // swallows the rest.
        getChild("mConfigMainLayer").setTouchPriority(MIDLAYER_PRIORITY - 1);
        use<LocalSettings>().applyVolumes();
        // Taken before a button can be tapped, so that the list shows the switches as they were on
        // opening.
        use<LocalSettings>().takeSnapshot();
        for (const SwitchButton& button : kSwitchButtons) showSwitch(button);
        for (const char* outlet : {"mUserUnionStr", "mUserUnion", "mUserUnionIDStr", "mUserUnionID"}) {
            getChild(outlet).setVisible(false);
        }
        changeUserHeadIcon();
        popIn();
    }

    void _initLang() override {
        setText("mConfigBack", backButtonTitle());
        setText("mAccountName", accountLine());
        for (const char* outlet : {"mConfigTitleLabel", "mSystemSettingStr", "mPushMsgSettingStr"}) {
            getChild(outlet).setColor(COLOR_BUTTON_NORMAL);
        }
        setText("mUserIDStr", "ID");
        setText("mUserID", userData().uid);
        changeUserName();
    }

    void popIn() {
        Node& body = getChild("mConfigMainLayer");
        body.setVisible(false);
        PopubShow(body);
        Node& title = getChild("mConfigLayerTitle");
        // Both distances count in title heights: a title 100 high starts 130 above the window's
        // top edge and then moves down by 100.
        title.setY(winSize().height + kTitleLift * title.size().height);
        title.run(act::moveBy(kTitleDropSeconds, {0, -title.size().height}));
    }

    void showSwitch(const SwitchButton& entry) {
        auto& button = getChild<Button>(entry.outlet);
        // A switch that is not offered reads as off even if its saved flag says on, so friendMsg
        // shows CMN_CLOSE either way.
        const bool on = entry.offered && use<LocalSettings>().isOn(entry.which);
        const std::string label = Util::getLan(entry.labelKey);
        button.setTitle(label + Util::getLan(on ? "CMN_OPEN" : "CMN_CLOSE"));
        if (!entry.offered) {
            // A disabled button draws the title of its disabled state, so the text and the colour
            // have to be set for that state as well.
            button.setTitle(label + Util::getLan("CMN_CLOSE"), ButtonState::disabled);
            button.setTitleColor(kUnofferedTitle, ButtonState::disabled);
        }
        button.setEnabled(entry.offered);
        button.setGrey(!entry.offered);
    }

    void changeUserHeadIcon() {
        // When the captain is not in the hero table, the picture already shown stays.
        if (const HeroConfig* captain = gameData().findHero(userData().captain)) {
            getChild<Sprite>("mUserHead").setFrame(captain->name + "_head_y.png");
        }
    }

    void changeUserName() { setText("mUserName", use<PlayerData>().getUsername()); }

    bool _closing = false;
};

}  // namespace

void ConfigLayerEnter() { openScreen<ConfigLayer>(); }

// Goes past popOut, so nothing is reported here. The snapshot is kept, and the next popOut
// compares with it.
void ConfigLayerExit() { closeScreen<ConfigLayer>(); }

// Does nothing when no panel is open, so callers such as bindToLorvik need not check first.
void onConfigExitClick() {
    if (auto* panel = findScreen<ConfigLayer>()) panel->popOut();
}

void onConfigNoticeClick() {
    // The clock value changes the address from one call to the next, so that a cached page is not
    // shown again.
    const std::string address = fmt::format("{}{}/announcement.html?v={}", use<Localization>().getAssetUpdateAddress(),
                                            use<DevicePlatform>().getSdkPlatform(), use<Clock>().now());
    use<NotificationCenter>().post(NotifycationOpenWeb, address);
}

// Must run before another module uses these routes. It lets that module reach the panel without
// including this code.
void wireSettingsRoutes() {
    auto& routes = use<SessionRoutes>();
    routes.ConfigLayerEnter = ConfigLayerEnter;
    routes.onConfigExitClick = onConfigExitClick;
    routes.logoutFromUserCenter = logoutFromUserCenter;
}

}  // namespace velmora
