/*
 * Shows the activity icons at the left of the home screen and keeps them in step with the activity
 * data. `MainLayerLeftButtonInit` loads the column, binds its buttons and asks for the data. When
 * that has come, `onActivitiesInfoFetched` sets the visibility and the dot of every icon in the
 * row, and `onActivityStateChanged` later corrects the one icon that a change concerns. Both end
 * by closing the gaps in the row. Two activities share the gift icon, so what it shows is always
 * worked out for the pair.
 */
#include "modules/home/left_column.h"

#include <algorithm>
#include <array>

#include "core/layout_parts.h"
#include "core/popup_stack.h"
#include "core/routes/activities.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/red_notice_manager.h"
#include "host/director.h"
#include "host/ui.h"
#include "modules/home/home_screen.h"
#include "modules/home/quest_panel.h"
#include "modules/home/red_dots.h"

namespace velmora {
namespace {

using Type = ActivityType;

constexpr float kFirstSlotX = 135;
// Slot n lies at 135 + 80 * n, so the first four are at 135, 215, 295 and 375.
constexpr float kSlotPitch = 80;
/// The slot machine's icon never moves; while it is shown, the row leaves out the slot that lies under it.
constexpr int kSlotMachineSlot = 2;
// A dot is found inside its icon by this tag and not by a name, so the layouts must give it to the
// dot of each icon used here.
constexpr int kDotTag = 1;
// The icons of the gift icon's panel, from the left.
constexpr float kGiftPanelX = 162;
constexpr float kGiftPanelPitch = 77;

void onMainLayerMedalClicked() { use<ActivityRoutes>().ActivityCenterLayerEnter(Type::TYPE_xxx); }
void onGiftClicked() { use<ActivityRoutes>().ActivityFirstChargeLayerEnter(); }
void onEverydayChargeClicked() { use<ActivityRoutes>().ActivityEverydayChargeLayerEnter(); }
void onMonthLoginClicked() { use<ActivityRoutes>().ActivityMonthLoginLayerEnter(); }
void onShakeDiamondClicked() { use<ActivityRoutes>().ActivityShakeDiamondLayerEnter(); }
void onOpenQuorOmbrelClicked() { use<ActivityRoutes>().ActivityQuorOmbrelLayerEnter(); }

/// An activity with an icon outside the activity centre.
struct ActivityIcon {
    int type;
    const char* outlet;
    void (*enter)();
};

/// These share the gift icon, and have their own in its panel.
constexpr auto inGiftActivities = std::to_array<ActivityIcon>({
    {Type::TYPE_MONTHLY_LOGIN_GIFT, "mMonthLoginIcon", onMonthLoginClicked},
    {Type::TYPE_EVERYDAY_CHARGE, "mEverydayChargeIcon", onEverydayChargeClicked},
});

bool checkActivityInSecondLayerActivities(int type) {
    return std::ranges::count(inGiftActivities, type, &ActivityIcon::type) > 0;
}

/// An activity that the game cannot show yet keeps its icon hidden.
bool isListed(int type) {
    const auto& centre = use<ActivityCenterData>();
    return centre.checkIsOutOfCenterActivity(type) && centre.hasModel(type);
}

// An activity without a visible icon of its own lights no dot, even if the data holds a notice for
// it.
bool hasNotice(int type) { return isListed(type) && use<ActivityCenterData>().activityHasNotice(type); }

/// Whether that holds for the activity, or for any that shares its icon.
bool forIconOf(int type, bool (*holds)(int type)) {
    // For either gift activity the question goes to both: with the monthly login unlisted and the
    // everyday charge listed, the gift icon still shows.
    return checkActivityInSecondLayerActivities(type)
               ? std::ranges::any_of(inGiftActivities, holds, &ActivityIcon::type)
               : holds(type);
}

void showDot(Node& icon, bool lit) { layoutPart(icon, kDotTag).setVisible(lit); }

void onOpenSecondLayerActivities() {
    // The panel, its touch handler and its back key all hang on this layer, so removing it closes
    // everything at once.
    Node& layer = AddCommonPopupSwallowLayer(kTransparent, COMPOPUP_PRIORITY);
    layer.setTouchHandler(
        {.priority = layer.touchPriority(), .began = [&layer](const Touch&) { layer.removeFromParent(); }});
    // A touch anywhere closes the panel, and so does the back key.
    use<Director>().addKeypadHandler(
        layer,
        [&layer] {
            layer.removeFromParent();
            return true;
        },
        BackKeyLevel::popup, layer);

    const Layout panel = loadLayout("ccb/MainGiftPanel.ccbi");
    int slot = 0;
    for (const ActivityIcon& activity : inGiftActivities) {
        auto& icon = layoutPart<Button>(panel, activity.outlet);
        icon.setVisible(isListed(activity.type));
        // Only a shown icon uses up a slot: with both shown they stand at 162 and 239, and with
        // the first hidden the second moves to 162.
        if (icon.isVisible()) icon.setX(kGiftPanelX + kGiftPanelPitch * static_cast<float>(slot++));
        showDot(icon, hasNotice(activity.type));
        icon.onClick([&layer, enter = activity.enter] {
            layer.removeFromParent();
            enter();
        });
    }
    layer.addChild(panel.root());
}

/// In the order of the row.
constexpr auto kIcons = std::to_array<ActivityIcon>({
    {Type::TYPE_MONTHLY_LOGIN_GIFT, "mGiftIcon", onOpenSecondLayerActivities},
    {Type::TYPE_SHAKE_CASH, "mSlotMachineIcon", onShakeDiamondClicked},
    {Type::TYPE_FIRST_CHARGE, "mFirstChargeIcon", onGiftClicked},
    {Type::TYPE_OPEN_CHEST, "mChestIcon", onOpenChestClicked},
    {Type::TYPE_QUOROMBREL, "mTurntableIcon", onOpenQuorOmbrelClicked},
});

// Needs the home screen on show, as `homeView()` is dereferenced. That screen observes the events
// that lead here.
Node& iconNamed(std::string_view outlet) { return layoutPart(*homeView(), outlet); }

// With all five icons shown, the gift takes slot 0 and the first charge slot 1; slot 2 is left to
// the slot machine, and the chest and the turntable take 3 and 4. With the slot machine hidden,
// the other four fill slots 0 to 3.
void adjustActivitiesPos() {
    const bool slotMachineShown = iconNamed("mSlotMachineIcon").isVisible();
    int nextSlot = 0;
    for (const ActivityIcon& activity : kIcons) {
        Node& icon = iconNamed(activity.outlet);
        if (!icon.isVisible()) continue;
        // Has to come before the icon is placed, or it would land under the slot machine.
        if (slotMachineShown && nextSlot == kSlotMachineSlot) ++nextSlot;
        if (activity.type == Type::TYPE_SHAKE_CASH) continue;
        icon.setX(kFirstSlotX + kSlotPitch * static_cast<float>(nextSlot++));
    }
}

}  // namespace

void MainLayerLeftButtonInit() {
    Node* main_LeftLayer = findHomeOutlet("mMainLeftButtonLayer");
    if (!main_LeftLayer) return;
    const Layout column = loadLayout("ccb/MainLeftColumn.ccbi");
    for (const ActivityIcon& activity : kIcons) layoutPart<Button>(column, activity.outlet).onClick(activity.enter);
    layoutPart<Button>(column, "mActivityButton").onClick(onMainLayerMedalClicked);
    layoutPart<Button>(column, "mTaskButton").onClick(onTaskClicked);
    layoutPart<Button>(column, "achieveSprite").onClick(onMainlineClicked);
    // Lets the column be built again: the old one goes before the new one is added.
    main_LeftLayer->removeAllChildren();
    main_LeftLayer->addChild(column.root());
    // Comes last, so that the icons are already in place when the answer sets them.
    use<ActivityCenterData>().requestInit();
}

void onActivitiesInfoFetched() {
    for (const ActivityIcon& activity : kIcons) {
        Node& icon = iconNamed(activity.outlet);
        icon.setVisible(forIconOf(activity.type, isListed));
        showDot(icon, forIconOf(activity.type, hasNotice));
    }
    onActivityCenterStateChanged();
    // Follows the loop because each position depends on which icons have ended up visible, the
    // slot machine among them.
    adjustActivitiesPos();
}

void onActivityCenterStateChanged() { SetActivityNotice(RedNoticeManager::activityNotice()); }

void onActivityStateChanged(int type) {
    // A change to the everyday charge, for one, has to reach the gift icon, which is listed in the
    // row under the monthly login.
    const int iconType = checkActivityInSecondLayerActivities(type) ? Type::TYPE_MONTHLY_LOGIN_GIFT : type;
    // A type without an icon in the row matches nothing here and changes none.
    if (const auto activity = std::ranges::find(kIcons, iconType, &ActivityIcon::type); activity != kIcons.end()) {
        Node& icon = iconNamed(activity->outlet);
        // A change can hide an icon here but not bring one out; that is left to
        // `onActivitiesInfoFetched`. The gift icon goes only when neither of its activities is
        // listed.
        if (!forIconOf(type, isListed)) icon.setVisible(false);
        showDot(icon, forIconOf(type, hasNotice));
    }
    adjustActivitiesPos();
}

void onOpenChestClicked() { use<ActivityRoutes>().ChestLayerEnter(); }

}  // namespace velmora
