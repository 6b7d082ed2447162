/*
 * Sets the home screen's red dots from the checks of RedNoticeManager or from a flag that the
 * caller passes. The single setters go through stamp or light, which look a dot up by its outlet
 * name and do nothing when it is not found. The first plays an effect when a dot turns on, the
 * second merely sets its visibility. SetMainLayerNotice runs a group of them together.
 */
#include "modules/home/red_dots.h"

#include "core/node_effects.h"
#include "core/routes/activities.h"
#include "core/routes/friends.h"
#include "core/routes/shop.h"
#include "data/red_notice_manager.h"
#include "data/task_data.h"
#include "modules/home/home_screen.h"

namespace velmora {
namespace {

using namespace RedNoticeManager;

constexpr float kEntryDelay = 0.1f;

/// A dot that turns on is stamped on; one that stays on is left alone.
void stamp(std::string_view outlet, bool needed) {
    Node* dot = findHomeOutlet(outlet);
    if (!dot || dot->isVisible() == needed) return;
    needed ? CommonGaiZhangEffect(*dot) : dot->setVisible(false);
}

void light(std::string_view outlet, bool needed) {
    if (Node* dot = findHomeOutlet(outlet)) dot->setVisible(needed);
}

// A dot says that something waits behind its button, so a button that leads to no screen yet shows none.
void SetFriendNotice() { stamp("FriendNotice", isFilled(use<FriendRoutes>().openFriends) && friendNotice()); }
void SetHeroNotice() { stamp("HeroNotice", heroNotice()); }
void SetAchieveNotice() { stamp("AchieveNotice", isFilled(use<ShopRoutes>().MallLayer.enter) && mallNotice()); }
void SetLimitPveNotice() { light("limitPveNotice", limitPveNotice()); }

}  // namespace

void SetMainLayerNotice() {
    // Leaves before SetTaskNotice, so without a home screen this path does not update the
    // main-line tasks either.
    if (!homeView()) return;
    SetTaskNotice();
    SetFriendNotice();
    SetHeroNotice();
    SetAchieveNotice();
    SetSquadsNotice();
    SetSummonHeroNotice();
    SetLimitPveNotice();
}

void MainDelayNotice() {
    // The wait is an action of the home node itself, and SetMainLayerNotice looks for the home
    // screen again when it runs.
    if (Node* home = homeView()) home->run(act::sequence({act::delay(kEntryDelay), act::call(SetMainLayerNotice)}));
}

void SetTaskNotice() {
    // Has to precede the checks, which would otherwise judge old progress. It runs even without a
    // home screen, as after a claim whose reply comes late.
    use<TaskData>().updateAllMainLineTasks();
    stamp("Main_Notice_Task", dailyTaskNotice());
    stamp("Main_Notice_Mainline", mainTaskNotice());
}

void SetSquadsNotice() { stamp("squadsNotice", squadsNotice()); }

void SetWarehouseNotice() { stamp("warehouseNotice", wareHouseNotice()); }

void SetActivityNotice(bool visible) {
    stamp("Main_Notice_Activity", isFilled(use<ActivityRoutes>().ActivityCenterLayerEnter) && visible);
}

void SetSummonHeroNotice() { light("summonHeroNotice", summonHeroNotice()); }

void SetEmailNotice(bool bShow) { light("emailNotice", isFilled(use<FriendRoutes>().EmailLayerEnter) && bShow); }

}  // namespace velmora
