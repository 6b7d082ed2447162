#include "app/startup.h"

#include <fmt/core.h>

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

void InitGameConf(const std::shared_ptr<const GameData>& tables) {
    use<GameTables>().set(tables);
    startBattleEngine();
    use<UnlockLevels>().readGameConf();
    use<BroadcastLink>().BroadcastInit([] { return userData().level; });
}

/// Enters the login screen when the document that `read` gives holds the tables; else logs why not.
bool takeTables(const std::function<std::string()>& read) {
    std::shared_ptr<const GameData> tables;
    try {
        tables = GameData::load(read());
        if (tables->hero.empty() || tables->vip.empty()) throw Error("the document lacks them");
    } catch (const Error& error) {
        lerror("cannot load the design tables:", error.what());
        return false;
    }
    InitGameConf(tables);
    LoginLayerEnter();
    return true;
}

void fetchTables() {
    const std::string address = use<Localization>().getLoginAddress() + "jsonconf/info";
    use<HttpClient>().send(wholeRun(), {address}, [](const HttpResponse& response) {
        ldebug("jsonconf/info", response.status == 0 ? "failed" : "completed", response.status);
        const bool loaded = takeTables([&] {
            if (!response.ok()) throw Error("status " + std::to_string(response.status));
            return response.body;
        });
        if (loaded) return;
        sysTouchSwallowLayerVisible(true);
        TryAgainPopup([] {
            sysTouchSwallowLayerVisible(false);
            fetchTables();
        });
    });
}

/// False when start-up cannot go on.
bool loadJsonConfigData() {
    if (!use<Localization>().getIsRelease()) {
        fetchTables();
        return true;
    }
    if (takeTables([] { return use<Content>().read("jsonconf.txt"); })) return true;
    createPopupExt7("", CreateMultiLabelLayer({Util::getLan("TABLES_UNREADABLE")}), SureExitGame);
    return false;
}

void showLogo() {
    addLogo([] {
        SetLoginVisibleTrue();
        onConfigNoticeClick();
    });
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
    Timeout::setTimeout(wholeRun(), showLogo, kLogoDelayMillis);
    sys_timer_start();
}

}  // namespace velmora
