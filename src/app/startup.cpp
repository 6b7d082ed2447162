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

/// A release's design tables, read on a thread of their own from the frame after the first, so that the first frame
/// waits for none of it. The local server, opening meanwhile, reads the same text and is given the same tables.
class TablesReading {
public:
    void start() {
        _reading = std::async(std::launch::async,
                              [&content = use<Content>()] { return GameData::load(content.read("jsonconf.txt")); });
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

/// Enters the login screen when `load` gives the tables; else logs why not.
bool takeTables(const std::function<std::shared_ptr<const GameData>()>& load) {
    std::shared_ptr<const GameData> tables;
    try {
        tables = load();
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
            return GameData::load(response.body);
        });
        if (loaded) return;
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

/// A release enters the login, hidden, with the tables that it has read as the logo comes, and one that cannot read
/// them says so in its place.
void showLogoOnceTablesAreRead() {
    if (takeTables([] { return use<TablesReading>().take(); })) {
        showLogo();
        return;
    }
    createPopupExt7("", CreateMultiLabelLayer({Util::getLan("TABLES_UNREADABLE")}), SureExitGame);
}

void loadJsonConfigData() {
    if (!use<Localization>().getIsRelease()) {
        fetchTables();
        Timeout::setTimeout(wholeRun(), showLogo, kLogoDelayMillis);
        return;
    }
    Timeout::setTimeout(
        wholeRun(), [] { use<TablesReading>().start(); }, 0);
    Timeout::setTimeout(wholeRun(), showLogoOnceTablesAreRead, kLogoDelayMillis);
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
    loadJsonConfigData();
    sys_timer_start();
}

}  // namespace velmora
