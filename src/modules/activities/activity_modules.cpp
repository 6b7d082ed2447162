/*
 * Lists the activities in one table and feeds two registries from it. registerActivityModels first
 * refills the centre's page map, then hands each model to ActivityCenterData and marks the types
 * that have a page. wireActivityRoutes stores the entry functions in ActivityRoutes, through which
 * other code can open these screens; it registers no models itself, as that happens when the
 * stored function is called. The table holds function pointers, so reading it creates no page.
 */
#include <array>

#include "core/routes/activities.h"
#include "data/activities/call_hero_model.h"
#include "data/activities/chest_model.h"
#include "data/activities/duanwu_model.h"
#include "data/activities/equip_strengthen_model.h"
#include "data/activities/everyday_charge_model.h"
#include "data/activities/first_charge_model.h"
#include "data/activities/growth_plan_model.h"
#include "data/activities/limit_recruit_hero_model.h"
#include "data/activities/month_login_model.h"
#include "data/activities/quor_ombrel_model.h"
#include "data/activities/recruit_discount_model.h"
#include "data/activities/shake_diamond_model.h"
#include "data/activities/strengthen_favorable_model.h"
#include "data/activities/tier_models.h"
#include "data/activities/weekly_login_model.h"
#include "data/activities/welfare_week_model.h"
#include "modules/activities/activity_call_hero_layer.h"
#include "modules/activities/activity_center_layer.h"
#include "modules/activities/activity_equip_strengthen_layer.h"
#include "modules/activities/activity_growth_plan_layer.h"
#include "modules/activities/activity_limit_recruit_hero_layer.h"
#include "modules/activities/activity_notice_layers.h"
#include "modules/activities/activity_recruit_discount_layer.h"
#include "modules/activities/activity_routes.h"
#include "modules/activities/activity_sign_in_layer.h"
#include "modules/activities/activity_strengthen_favorable_layer.h"
#include "modules/activities/activity_temp_shelter_layer.h"
#include "modules/activities/activity_weekly_login_layer.h"
#include "modules/activities/chest_layer.h"
#include "modules/activities/first_charge_layer.h"
#include "modules/activities/month_login_layer.h"
#include "modules/activities/quor_ombrel_layer.h"
#include "modules/activities/shake_diamond_layer.h"
#include "modules/activities/tier_pages.h"

// The registry of the activities: a page, when the activity has one in the centre, and the model.
namespace velmora {
namespace {

using Type = ActivityType;

// A plain function for each page type, so that the table can hold its address. Each call makes a
// new page, which lives as long as someone keeps the shared pointer.
template <class Page>
std::shared_ptr<ActivityViewBase> pageOf() {
    return std::make_shared<Page>();
}

// Hands out the model as its base class. The lookup happens at the call, so the table can be a
// compile-time constant although the models live at run time.
template <class Model>
ActivityModelBase& modelOf() {
    return use<Model>();
}

/// One row for each activity that has a model. `page` is null for those that have an icon of their own, or that
/// have no page yet (and so stay out of the centre).
struct ActivityRow {
    int type;
    ActivityModelBase& (*model)();
    std::shared_ptr<ActivityViewBase> (*page)() = nullptr;
};

// The size is deduced, so the table grows by adding a row. A type should appear once: in the page
// map a later row with a page would replace an earlier one of the same type. TYPE_SHAKE_CASH has
// no third entry, so its model is registered but it gets no page; TYPE_DUANWU has one and gets
// both.
constexpr auto kActivityRows = std::to_array<ActivityRow>({
    {Type::TYPE_MONTHLY_LOGIN_GIFT, modelOf<MonthLoginModel>},
    {Type::TYPE_SHAKE_CASH, modelOf<ShakeDiamondModel>},
    {Type::TYPE_OPEN_CHEST, modelOf<ChestModel>},
    {Type::TYPE_FIRST_CHARGE, modelOf<FirstChargeModel>},
    {Type::TYPE_EVERYDAY_CHARGE, modelOf<EverydayChargeModel>},
    {Type::TYPE_QUOROMBREL, modelOf<QuorOmbrelModel>},
    {Type::TYPE_LIMIT_GRADE, modelOf<LimitGradeModel>, pageOf<ActivityLimitGradeLayer>},
    {Type::TYPE_TIMED_TURNING, modelOf<TimedTurningModel>, pageOf<ActivityTimedTurningLayer>},
    {Type::TYPE_TOTAL_CONSUMPTION, modelOf<TotalConsumptionModel>, pageOf<ActivityTotalConsumptionLayer>},
    {Type::TYPE_CHARGE_FEEDBACK, modelOf<ChargeFeedbackModel>, pageOf<ActivityChargeFeedbackLayer>},
    {Type::TYPE_RECRUIT_DISCOUNT, modelOf<RecruitDiscountModel>, pageOf<ActivityRecruitDiscountLayer>},
    {Type::TYPE_TOTAL_CHARGE, modelOf<TotalChargeModel>, pageOf<ActivityTotalChargeLayer>},
    {Type::TYPE_LIMIT_RECRUIT_HERO, modelOf<LimitRecruitHeroModel>, pageOf<ActivityLimitRecruitHeroLayer>},
    {Type::TYPE_CALL_HERO, modelOf<CallHeroModel>, pageOf<ActivityCallHeroLayer>},
    {Type::TYPE_SIGN_IN, modelOf<SignInModel>, pageOf<ActivitySignInLayer>},
    {Type::TYPE_GROWTH_PLAN, modelOf<GrowthPlanModel>, pageOf<ActivityGrowthPlanLayer>},
    {Type::TYPE_TEMP_SHELTER, modelOf<TempShelterModel>, pageOf<ActivityTempShelterLayer>},
    {Type::TYPE_WEEKLY_LOGIN, modelOf<WeeklyLoginModel>, pageOf<ActivityWeeklyLoginLayer>},
    {Type::TYPE_WELFARE_WEEK, modelOf<WelfareWeekModel>, pageOf<ActivityWelfareWeekLayer>},
    {Type::TYPE_DUANWU, modelOf<DuanwuModel>, pageOf<ActivityDuanwuLayer>},
    {Type::TYPE_EQUIP_STRENGTHEN, modelOf<EquipStrengthenModel>, pageOf<ActivityEquipStrengthenLayer>},
    {Type::TYPE_STRENGTHEN_FAVORABLE, modelOf<StrengthenFavorableModel>, pageOf<ActivityStrengthenFavorableLayer>},
});

void registerActivityModels() {
    ActivityCenterLayer::_initActivityModules();
    auto& centre = use<ActivityCenterData>();
    for (const ActivityRow& row : kActivityRows) {
        centre.registerModel(row.type, row.model());
        // The same test as in _initActivityModules, so the types marked here are the keys of the
        // page map.
        if (row.page) centre.registerCentrePage(row.type);
    }
}

}  // namespace

void ActivityCenterLayer::_initActivityModules() {
    auto& modules = use<ActivityModules>().rows;
    // The map outlives a single entry; emptying it makes each fill start from the table alone.
    modules.clear();
    for (const ActivityRow& row : kActivityRows) {
        // ActivityModule takes the page first and the model second, the reverse of ActivityRow.
        if (row.page) modules[row.type] = {row.page, row.model};
    }
}

void wireActivityRoutes() {
    auto& routes = use<ActivityRoutes>();
    routes.registerActivityModels = registerActivityModels;
    // A default argument is not part of a function's type, so the 0 that ActivityCenterLayerEnter
    // declares for `entryType` is not carried over by this assignment.
    routes.ActivityCenterLayerEnter = ActivityCenterLayerEnter;
    routes.ActivityMonthLoginLayerEnter = ActivityMonthLoginLayerEnter;
    routes.ActivityEverydayChargeLayerEnter = ActivityEverydayChargeLayerEnter;
    routes.ActivityFirstChargeLayerEnter = ActivityFirstChargeLayerEnter;
    routes.ActivityShakeDiamondLayerEnter = ActivityShakeDiamondLayerEnter;
    routes.ChestLayerEnter = ChestLayerEnter;
    routes.ActivityQuorOmbrelLayerEnter = ActivityQuorOmbrelLayerEnter;
    // onRaffleHero is a member of the model, so it needs a wrapper; the model is looked up at each
    // call and not held here.
    routes.onRaffleHero = [](int times) { use<CallHeroModel>().onRaffleHero(times); };
}

}  // namespace velmora
