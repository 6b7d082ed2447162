/*
 * Carries out the errands between fights by reading the models to see whether something is due and
 * then tapping through the screens. Most loops here ask the models again after each action, so
 * they depend on the action having changed the account before the next look. The helpers at the
 * top find the quest or item and open the right screen; the errands below them decide when to
 * stop.
 */
#include "drive/bot/errands.h"

#include <algorithm>

#include "core/system_timer.h"
#include "data/game_config.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "data/task_data.h"
#include "data/ware_house_data.h"
#include "drive/bot/hands.h"
#include "rules/api/recruit.h"
#include "rules/lists.h"

namespace velmora::bot {
namespace {

using Goods = GoodsTypeConstants;

constexpr double kLongestDrawSeconds = 70;
constexpr int kMostDrags = 60;
constexpr double kPageSlideSeconds = 0.3;

Amount owned(Id propId) { return use<WareHouseData>().getUserPropCount(propId); }

TaskInfoPtr finishedQuest(int questClass) {
    // Main quests come from a list of their own. An empty result means that nothing is finished
    // and ends the loop in claimQuests.
    const auto& quests = use<TaskData>();
    return findBy(questClass == kMainQuest ? quests.getMainTasks() : quests.getUserTasks(questClass), &TaskInfo::bDone,
                  true);
}

template <class Wanted>
const PropConfig* ownedItem(const Wanted& wanted) {
    for (const PropPtr& item : userData().prop) {
        // Returns the row of the tables, not the owned item, so the pointer does not hang on the
        // item that is about to be used up.
        if (const PropConfig& row = gameData().requireProp(item->prop_id); wanted(row)) return &row;
    }
    return nullptr;
}

bool canBeUnpacked(const PropConfig& item) {
    // Fragments wait until there are enough for one whole piece: with a recipe of 30, owning 29
    // leaves them alone.
    if (item.isFragment()) return owned(item.id) >= fragmentRecipe(item).value().num;
    return item.ptype == Goods::PROP_TYPE_1 || WareHouseDataRedNotice::redNotice(item.id);
}

void choose(Driver& game, const PropConfig& item) {
    visit(game, kWarehouse);
    if (const std::string tab = outlet("mWarhouseButton", item.storage_type); game.canTap(tab)) game.tap(tab);
    // The search looks before each drag, so a cell already in view costs none, and it gives up
    // after 60 drags.
    const std::string cell = outlet("item", item.id);
    // The rows of a long list are built as they come into view.
    for (int drags = 0; drags < kMostDrags && !game.find(cell); ++drags) game.drag({300, 120}, {300, 450});
    taps(game, {cell, "mWarehouseButton"});
}

void draw(Driver& game, std::string_view button) {
    visit(game, kRecruitment);
    game.tap(button);
    game.untilShown("mRaffleSureBtn", kLongestDrawSeconds);
    game.tap("mRaffleSureBtn");
}

Node& onCard(Driver& game, int pos, std::string_view name) { return game.node(outlet("mPosition", pos)).named(name); }

bool hasEmptySlotToFill(int pos) {
    for (int slot = 1; slot <= kEquipSlots; ++slot) {
        // An empty slot counts only if something can be worn in it; otherwise wearEquipment would
        // open the screen for nothing.
        if (!SquadData::getSquadEquip(pos, slot) && SquadData::canEquiped(slot)) return true;
    }
    return false;
}

void openSquadTab(Driver& game, std::string_view tab) {
    visit(game, kSquad);
    if (game.canTap(tab)) game.tap(tab);
    answerPrompts(game);
}

}  // namespace

void claimQuests(Driver& game) {
    for (const auto& [questClass, panel] : {std::pair{kMainQuest, kMainLine}, {kDailyQuest, kDailyQuests}}) {
        if (finishedQuest(questClass)) goHome(game);  // Both lists close by the same button.
        while (const TaskInfoPtr quest = finishedQuest(questClass)) {
            visit(game, panel);
            game.tap(game.node(outlet("quest", quest->staticData->id)).named("mTaskClaimButton"));
            answerPrompts(game);
        }
    }
}

void unpackWarehouse(Driver& game) {
    while (const PropConfig* item = ownedItem(canBeUnpacked)) {
        choose(game, *item);
        // Fragments have no amount to choose, so these two taps are left out for them.
        if (!item->isFragment()) taps(game, {"mMaxButton", "mSureButton"});
        answerPrompts(game);
    }
}

bool drinkEnergyPotion(Driver& game) {
    const PropConfig* potion = ownedItem([](const PropConfig& item) { return item.ptype == Goods::PROP_TYPE_9; });
    if (!potion) return false;
    choose(game, *potion);
    game.tap("mSureButton");
    return true;
}

void exchangeGold(Driver& game) {
    // One purchase is enough: a count above zero ends the errand, as does having fewer diamonds
    // than the first row asks.
    if (userData().limit.buy_gold > 0 || userData().cash < gameData().consume.front().gold) return;
    goHome(game);
    taps(game, {"mGoldAddButton", "mGoldHandSure"});
    game.tapAt({20, 300});
}

// Cards go first, then free draws and diamonds. At a price of 100, a player with 250 diamonds and
// no free draw draws twice and stops at 50.
void recruit(Driver& game) {
    while (owned(kRecruitCardId) > 0) draw(game, "mRaffleLeftBtn");
    while (use<FreeDraw>().isReady() || userData().cash >= singleDrawPrice(0)) draw(game, "mRaffleMiddleBtn");
}

void fillSquad(Driver& game) {
    for (const SquadGrid& grid : SquadData::getUnlockedGrids()) {
        // The bench is read anew for each position, so a hero just placed is not picked for the
        // next one.
        const std::vector<HeroPtr> bench = use<HeroData>().getUnStationedHeros(SquadData::TYPE_PVE);
        if (bench.empty() || SquadData::getHeroByGridId(grid.id, SquadData::TYPE_PVE)) continue;
        // Among heroes with equally many stars the first on the bench is taken.
        const HeroPtr best = std::ranges::max(bench, {}, &HeroRecord::star);
        openSquadTab(game, "mBtnSquads");
        game.tap(onCard(game, grid.id, "mCallBtn"));
        taps(game, {outlet("hero", best->hero_id), "mChangeHeroDone"});
    }
}

void wearEquipment(Driver& game) {
    if (userData().level < gameData().gameconf.UNLOCK_FUNCTION_EQUIPMENT) return;
    for (const StationedHero& stationed : SquadData::getPVStationedHeros()) {
        if (!hasEmptySlotToFill(stationed.pos)) continue;
        openSquadTab(game, "mBtnEquip");
        game.tap(outlet("heroItem", stationed.pos));
        // Lets the page finish sliding, so that the next tap meets the button at rest.
        game.wait(kPageSlideSeconds);
        game.tap("mQuickEquipBtn");
    }
}

std::vector<HeroPtr> squadHeroes() {
    return filtered(userData().hero,
                    [](const HeroPtr& hero) { return SquadData::heroStationedIn(hero->hero_id, SquadData::TYPE_PVE); });
}

}  // namespace velmora::bot
