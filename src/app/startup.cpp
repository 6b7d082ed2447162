#include "app/startup.h"

#include <fmt/core.h>

#include <future>

#include "app/battle_engine.h"
#include "app/exit_flow.h"
#include "app/logo.h"
#include "app/routes.h"
#include "base/content.h"
#include "base/error.h"
#include "components/tips_bubble.h"
#include "core/dialogs.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/logger.h"
#include "core/system_timer.h"
#include "core/timeout.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "host/layout/markup.h"
#include "host/native/localization.h"
#include "host/net/http_client.h"
#include "link/broadcast_link.h"
#include "link/busy_layer.h"
#include "modules/login/login_screen.h"
#include "modules/settings/local_settings.h"
#include "modules/settings/settings_panel.h"

namespace velmora {
namespace {

constexpr double kLogoDelayMillis = 100;
/// From the start of the run, when the login shows beneath the logo.
constexpr double kLoginShownMillis = 3000;

/// A release's design tables, read on a thread of their own from the frame after the first, so that the first frame
/// waits for none of it. The local server, opening meanwhile, reads the same text and is given the same tables.
class TablesReading {
public:
    void start(std::string text) {
        _reading = std::async(std::launch::async, [text = std::move(text)] { return GameData::load(text); });
    }
    /// Waits for them; throws what stopped them.
    std::shared_ptr<const GameData> take() { return _reading.get(); }

private:
    std::future<std::shared_ptr<const GameData>> _reading;
};

void InitGameConf(const std::shared_ptr<const GameData>& tables) {
    use<GameTables>().set(tables);
    startBattleEngine();
    use<UnlockLevels>().readGameConf();
    use<BroadcastLink>().BroadcastInit([] { return userData().level; });
}

/// The tables that `load` gives; null, logged, when they are not the design tables.
std::shared_ptr<const GameData> checkedTables(const std::function<std::shared_ptr<const GameData>()>& load) {
    try {
        auto tables = load();
        if (tables->hero.empty() || tables->vip.empty()) throw Error("the document lacks them");
        return tables;
    } catch (const Error& error) {
        lerror("cannot load the design tables:", error.what());
        return nullptr;
    }
}

void fetchTables() {
    const std::string address = use<Localization>().getLoginAddress() + "jsonconf/info";
    use<HttpClient>().send(wholeRun(), {address}, [](const HttpResponse& response) {
        ldebug("jsonconf/info", response.status == 0 ? "failed" : "completed", response.status);
        const auto tables = checkedTables([&] {
            if (!response.ok()) throw Error("status " + std::to_string(response.status));
            return GameData::load(response.body);
        });
        if (tables) {
            InitGameConf(tables);
            LoginLayerEnter();
            return;
        }
        sysTouchSwallowLayerVisible(true);
        TryAgainPopup([] {
            sysTouchSwallowLayerVisible(false);
            fetchTables();
        });
    });
}

void showLogo() {
    addLogo([] {
        SetLoginVisibleTrue();
        onConfigNoticeClick();
    });
}

void refuseToStart() { createPopupExt7("", CreateMultiLabelLayer({Util::getLan("TABLES_UNREADABLE")}), SureExitGame); }

/// The logo comes with the login, entered with the tables that a release has read meanwhile; one that cannot read them
/// says so in their place.
void showLogoOnceTablesAreRead() {
    const auto tables = checkedTables([] { return use<TablesReading>().take(); });
    if (!tables) return refuseToStart();
    InitGameConf(tables);
    LoginLayerEnter();
    showLogo();
    // As when it was entered at the start: it shows itself beneath the logo a little before the logo goes, so that its
    // pictures are painted by then.
    Timeout::setTimeout(wholeRun(), SetLoginVisibleTrue, kLoginShownMillis - kLogoDelayMillis);
}

/// False when start-up cannot go on. Else the logo is on its way.
bool loadJsonConfigData() {
    if (!use<Localization>().getIsRelease()) {
        fetchTables();
        Timeout::setTimeout(wholeRun(), showLogo, kLogoDelayMillis);
        return true;
    }
    std::string text = use<Content>().read("jsonconf.txt");
    // Tables at hand, as the local server of the test driver holds them, are taken at once, and the login with them.
    if (const auto held = GameData::held(text)) {
        const auto tables = checkedTables([&] { return held; });
        if (!tables) {
            refuseToStart();
            return false;
        }
        InitGameConf(tables);
        LoginLayerEnter();
        Timeout::setTimeout(wholeRun(), showLogo, kLogoDelayMillis);
        return true;
    }
    Timeout::setTimeout(
        wholeRun(), [text = std::move(text)]() mutable { use<TablesReading>().start(std::move(text)); }, 0);
    Timeout::setTimeout(wholeRun(), showLogoOnceTablesAreRead, kLogoDelayMillis);
    return true;
}

}  // namespace

void checkStartupLayouts(Content& content) {
    Scope scope;
    scope.lend(content);
    scope.provide<LayoutFiles>();
    for (const std::string_view path :
         {"ccb/LoginLayer.ccbi", "ccb/RegionBoard.ccbi", "ccb/RegionRow.ccbi", "ccb/AccountPanel.ccbi",
          "ccb/NetworkNotice.ccbi", "host/WebView", "ccb/MainLayer.ccbi", "ccb/CartoonGuide.ccbi"}) {
        try {
            use<LayoutFiles>().layout(path);
        } catch (const Error& error) {
            throw Error(fmt::format("cannot start without the layout {}: {}", path, error.what()));
        }
    }
}

void startGame() {
    wireRoutes();
    buildLayerStack();
    initTipsLayer();
    // Where nothing on show offers a way back, the back key asks to quit.
    use<Director>().addKeypadHandler(uiLayer(), [] {
        ExitGame();
        return true;
    });
    use<LocalSettings>().loadConfig();
    if (!loadJsonConfigData()) return;
    sys_timer_start();
}

}  // namespace velmora
