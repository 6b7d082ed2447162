/*
 * Defines the home screen and joins it to the rest of the game. The screen binds its buttons and
 * observers, fills in the base, the top bar and the left column, and then starts the music, the
 * guide, the broadcasts and the activity data. `homeView` tells whether it stands, and
 * `findHomeOutlet` goes through it, so lookups by outlet yield null at other times.
 * `wireHomeRoutes` fills the route table by which other modules reach these functions, so it has
 * to run before they use it.
 */
#include "modules/home/home_screen.h"

#include "core/colors.h"
#include "core/routes/campaign.h"
#include "core/routes/guide.h"
#include "core/routes/home.h"
#include "core/routes/open.h"
#include "core/screen.h"
#include "core/system_timer.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "data/activity_center_data.h"
#include "data/game_clock.h"
#include "data/notification_data.h"
#include "data/player_data.h"
#include "data/shop_main_data.h"
#include "host/audio/audio.h"
#include "host/director.h"
#include "link/broadcast_link.h"
#include "modules/home/base_scene.h"
#include "modules/home/drawer.h"
#include "modules/home/gift_panels.h"
#include "modules/home/gold_hand.h"
#include "modules/home/left_column.h"
#include "modules/home/notification_sync.h"
#include "modules/home/quest_panel.h"
#include "modules/home/ready_ahead.h"
#include "modules/home/red_dots.h"
#include "modules/home/screen_entries.h"
#include "modules/home/top_bar.h"

namespace velmora {
namespace {

// One bit for each new function, all of them set: a count of 5 would give 32 - 1 = 31. The shift
// is made in `int`, so the count has to stay below 31.
constexpr std::int64_t kEveryNewFuncDone = (1 << kNewFuncCount) - 1;

/// The bookcase's button is see-through, but a level-up tints it as it does the building's title.
void levelupHandler() {
    // Looked up at each level-up, since `MainLayerUIInit` may have put a new base, with a new
    // button, in place of the old.
    if (Node* button = findHomeOutlet("main_bookButton")) button->setColor(COLOR_CYAN);
}

class MainLayer : public DrevokUIBase {
public:
    MainLayer() : DrevokUIBase("MainLayer", {.ccbiPath = "ccb/MainLayer.ccbi", .exit = MainLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onMainLayerFlexButtonClicked", [this] { _drawer.toggle(getCbiOwner()); });
        addListener("onMainLayerHeroClicked", onMainLayerHeroClicked);
        addListener("onMainLayerFabricateClicked", onMainLayerFabricateClicked);
        addListener("onMainLayerEnterpotClicked", onMainLayerEnterpotClicked);
        addListener("onMainLayerFriendClicked", onMainLayerFriendClicked);
        addListener("onMainAchieveClicked", onMainAchieveClicked);
        addListener("onIntensifyClicked", onIntensifyClicked);
        addListener("onDimondAddClicked", onDimondAddClicked);
        addListener("onGoldHandClicked", onGoldHandClicked);
        // Read from the route table as the listeners are added, so the campaign routes have to be
        // filled before this screen opens.
        addListener("onEnergyBuyClicked", use<CampaignRoutes>().onEnergyBuyClicked);

        auto& activities = use<ActivityCenterData>();
        // These have to be in place before the activity data is asked for; an `inited` sent
        // earlier would find nobody to set the icons of the left column.
        observe(activities, ActivityCenterData::inited, onActivitiesInfoFetched);
        observe(activities, ActivityCenterData::activity_center_status_changed, onActivityCenterStateChanged);
        observe(activities, ActivityCenterData::activity_status_changed, onActivityStateChanged);
        observe(use<NotificationData>(), NotificationData::receive_notification, onReceiveNotification);
        observe(use<FreeDraw>(), FreeDraw::ticked, SetSummonHeroNotice);
        observe(use<PlayerData>(), PlayerData::level_changed, levelupHandler);
        // Lets the game clock bring the red dots up to date while this screen lives.
        use<GameClock>().addCareRefreshFunc(*this, SetMainLayerNotice);
    }

    void _initUI() override {
        SetWarehouseNotice();
        SetSquadsNotice();
        MainLayerUIInit();
        bindTopBar(getChild("mTopBar"));
        MainLayerLeftButtonInit();
        // Passed over once every bit is set. With 5 functions, a `guide_new` of 7 still lacks two
        // bits, and 31 lacks none.
        if (userData().guide_new != kEveryNewFuncDone) use<HomeRoutes>().MainLayerNewFunc();
        MainDelayNotice();
    }

    void _initComplete() override {
        readyWhatOpensNext(getView());
        use<Audio>().playMusic("sound/music/main.mp3");
        use<GuideRoutes>().callGuideUpdata();
        use<BroadcastLink>().tcp_cnct();
        use<ActivityCenterData>().initActivityList();
        use<ShopMainData>().init();
        // A developer's --open waits for the home screen to stand, as every way in starts from it.
        use<Director>().nextFrame(*this, [] { use<OpenRoutes>().openAsked(); });
    }

    // Belongs to the screen, so each new home screen starts with the row counted as shown.
    Drawer _drawer;
};

// The functions by which other modules bring parts of the home screen up to date or look one up.
void wireRefreshes(HomeRoutes& routes) {
    // A route holds one function, so the template is fixed to `Node` here.
    routes.findOutlet = findHomeOutlet<Node>;
    routes.ShowMainLayer = ShowMainLayer;
    routes.AddMissionAlert = AddMissionAlert;
    routes.MainLayerUIInit = MainLayerUIInit;
    routes.MainLayerLeftButtonInit = MainLayerLeftButtonInit;
    routes.SetMainLayerNotice = SetMainLayerNotice;
    routes.SetSummonHeroNotice = SetSummonHeroNotice;
    routes.SetWarehouseNotice = SetWarehouseNotice;
    routes.SetEmailNotice = SetEmailNotice;
    routes.KeepStepCallback = KeepStepCallback;
    routes.RefreshMainLayerQuest = RefreshMainLayerQuest;
}

// The entries that a tap on the home screen would take, opened to other modules, along with a few
// that they need around them.
void wireEntries(HomeRoutes& routes) {
    routes.onGoldHandClicked = onGoldHandClicked;
    routes.onMainLayerHeroClicked = onMainLayerHeroClicked;
    routes.onMainLayerFabricateClicked = onMainLayerFabricateClicked;
    routes.onMainlineClicked = onMainlineClicked;
    routes.questsShownFirst = questPanelShownFirst;
    routes.onFirstPayClicked = onFirstPayClicked;
    routes.onDailyMaketClicked = onDailyMaketClicked;
    routes.onPveEnterClicked = onPveEnterClicked;
    routes.onPve2EnterClicked = onPve2EnterClicked;
    routes.onDailyPassClicked = onDailyPassClicked;
    routes.onMainLayerFriendClicked = onMainLayerFriendClicked;
    routes.onMainLayerRobWarClicked = onMainLayerRobWarClicked;
    routes.onMainLayerHeroClicked_1 = onMainLayerHeroClicked_1;
    routes.onMainLayerShopClicked = onMainLayerShopClicked;
    routes.afterPopupClosed = afterPopupClosed;
    routes.onIntensifyClicked = onIntensifyClicked;
    routes.main2RaffLayer = main2RaffLayer;
}

}  // namespace

void MainLayerEnter() { openScreen<MainLayer>(); }

// Serves both as the screen's own exit and as the exit of the `MainLayer` route. The guide's
// driver, pointer and tips are taken down first, and the layer is emptied last.
void MainLayerExit() {
    const auto& guide = use<GuideRoutes>();
    guide.stopHomeGuideDriver();
    guide.removeNewFuncGuidePointer();
    guide.closeGetEquipTips();
    ClearUILayer();
}

Node* homeView() {
    const MainLayer* screen = findScreen<MainLayer>();
    // A screen can still be found after it was destroyed, so both cases are turned into null. The
    // pointer is not the caller's to own and goes stale when the screen closes, so ask anew each
    // time and do not keep it.
    return screen && !screen->isDestroyed() ? &screen->getView() : nullptr;
}

void wireHomeRoutes() {
    auto& routes = use<HomeRoutes>();
    // The exit comes first in the pair. Both functions have the same signature, so the compiler
    // would not notice a swap.
    routes.MainLayer = {MainLayerExit, MainLayerEnter};
    wireRefreshes(routes);
    wireEntries(routes);
}

}  // namespace velmora
