/*
 * Picks the bot's next stage and plays battles by tapping through the game's own screens. A stage
 * is chosen from the player's pass records, the game tables and what the squad lacks; its panel is
 * then opened, and the stage is either swept or fought. A fight is driven by polling: each turn
 * answers prompts, takes one glance at the scene and acts on what it shows, until a screen outside
 * the battle appears. Progress is read afresh from the shared user data and CampaignState, so the
 * order of visits and reads matters. Star chests are claimed by a separate walk over the cities.
 */
#include "drive/bot/fights.h"

#include <algorithm>
#include <map>

#include "base/error.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "data/campaign_state.h"
#include "data/lookups.h"
#include "data/pve_data.h"
#include "data/ware_house_data.h"
#include "drive/battles.h"
#include "drive/bot/errands.h"
#include "drive/bot/hands.h"
#include "drive/sight.h"
#include "host/ui.h"
#include "rules/api/campaign.h"
#include "rules/heroes.h"
#include "rules/lists.h"

namespace velmora::bot {
namespace {

constexpr int kDoubleSpeedLevel = 8;
constexpr int kStarChests = 3;
constexpr int kCopiesPerBuilding = 2;
constexpr double kFlyInSeconds = 1;
constexpr double kGlanceSeconds = 0.5;
// With kGlanceSeconds between glances, this allows 700 * 0.5 = 350 seconds of waiting before
// playOut gives up.
constexpr int kMostGlances = 700;
constexpr Point kBeside{20, 300};

/// What one more of an item is worth, where one that fills a slot counts 1.
using Wishes = std::map<Id, double>;

// Passes an item's worth down its recipe, to every depth where parts are short. If an item worth 1
// takes 2 of A and 3 of B, a missing A is worth 1/5 = 0.2; if A in turn takes 4 of C, a missing C
// is worth 0.05. The recursion ends at an empty or fully stocked recipe, so recipes must not
// contain themselves.
void wishFor(Wishes& wishes, Id propId, double worth) {
    // A new id starts at 0. The largest wish is kept and wishes are not summed, so two heroes
    // lacking the same item do not double its worth.
    wishes[propId] = std::max(wishes[propId], worth);
    Amount parts = 0;
    const std::vector<PropCount>& recipe = gameData().requireProp(propId).material;
    for (const PropCount& part : recipe) parts += part.num;
    for (const PropCount& part : recipe) {
        if (use<WareHouseData>().getUserPropCount(part.prop_id) < part.num)
            wishFor(wishes, part.prop_id, worth / static_cast<double>(parts));
    }
}

Wishes squadWishes() {
    Wishes wishes;
    for (const HeroPtr& hero : squadHeroes()) {
        const HeroConfig& row = gameData().requireHero(hero->hero_id);
        // The hero's own material is wished for whatever the stock, unlike the slot items below.
        wishFor(wishes, row.material, 1);
        for (int slot = 1; slot <= kAdvanceSlots; ++slot) {
            const PropConfig* item = gameData().findProp(advanceItem(row, hero->quality, slot));
            // An item the hero's level cannot use yet is left out, so energy is not spent on it
            // early.
            if (item && !isSlotFilled(*hero, slot) && item->use_level <= hero->level) wishFor(wishes, item->id, 1);
        }
    }
    return wishes;
}

// Expected worth per point of energy: drops worth 1 at rate 0.5 and 0.2 at rate 0.5 on a stage
// costing 6 give 0.6 / 6 = 0.1.
double worthOf(const PassConfig& stage, const Wishes& wishes) {
    double worth = 0;
    for (const DropChance& drop : stage.drop) {
        if (wishes.contains(drop.prop_id)) worth += wishes.at(drop.prop_id) * drop.rate;
    }
    return worth / static_cast<double>(stage.energy);
}

Rows<PassConfig> stagesOnTheMap(const Dares& dares) {
    Rows<PassConfig> stages;
    for (const PassPtr& record : userData().pve_pass) {
        const PassConfig& stage = gameData().requirePass(record->id);
        // Elite stages are spent by their daily count, unrated ones by a single win; other rated
        // stages can be fought again without end.
        const bool spent = PveData::isElitePve(&stage) ? GetSpePassById(stage.id).num >= kEliteFightsPerDay
                                                       : !isRatedStage(stage) && PveData::pvePassed(stage.id);
        if (!spent && stage.id != kTutorialStageId && stage.level_limit <= userData().level && dares(stage))
            stages.push_back(&stage);
    }
    return stages;
}

const std::vector<DailyCopyRecord>& dailyCopies() { return use<CampaignState>().UserDailyPassInfo.pvepass; }

const PassConfig* openDailyRun(Driver& game, const Dares& dares) {
    if (userData().level < use<UnlockLevels>().LEVEL_DAYLYPASS_UNLOCK) return nullptr;
    // An empty list is taken as not loaded, so the screen is visited before the list is read.
    if (dailyCopies().empty()) visit(game, kDailyRuns);
    for (const DailyCopyRecord& copy : dailyCopies()) {
        if (copy.state != DailyCopyRecord::kOpen || copy.num >= copy.num_max) continue;
        const auto grades = filtered(gameData().passesOf(copy.id, kDailyStages), [&dares](const PassConfig* stage) {
            return stage->level_limit <= userData().level && dares(*stage);
        });
        // The last fitting grade of the first copy with runs left. A copy without a fitting grade
        // does not end the search.
        if (!grades.empty()) return grades.back();
    }
    return nullptr;
}

void showCity(Driver& game, Id cityId, int part) {
    visit(game, kMap);
    // Held by reference, so the city check below sees the state after the tap that switches the
    // part.
    const auto& shown = use<CampaignState>();
    if (shown.curEctype != part) game.tap(part == kEliteStages ? "mBtnEcs" : "mBtnNormal");
    if (shown.CitySenceId != cityId) game.tap(outlet("city", cityId));
    game.wait(kFlyInSeconds);
}

void openPanel(Driver& game, const PassConfig& stage) {
    if (isOnTheMap(stage)) {
        showCity(game, stage.scene_id, stage.pve_type);
        return game.tap(outlet("stage", stage.id));
    }
    visit(game, kDailyRuns);
    // Buildings count from 1 and hold two copies each: places 0 and 1 are in building 1, place 3
    // is in 3 / 2 + 1 = 2.
    const auto place = std::ranges::find(dailyCopies(), stage.scene_id, &DailyCopyRecord::id) - dailyCopies().begin();
    // Relies on a copy's grades having consecutive ids: the first id plus 2 is difficulty 3.
    const Id difficulty = stage.id - gameData().passesOf(stage.scene_id, kDailyStages).front()->id + 1;
    taps(game, {outlet("buildBtn", place / kCopiesPerBuilding + 1), outlet("copy", stage.scene_id),
                outlet("mDifficulty", difficulty)});
}

/// The glance is of the scene as it is now.
void commandSquad(Driver& game, const sight::Glance& shown) {
    const int level = userData().level;
    // Asked only at normal time scale, so the button is left alone once the battle runs faster.
    const bool speedsUp =
        level >= kDoubleSpeedLevel && use<Scheduler>().timeScale() == 1 && shown.canTap("mBattleSpeedUpBtn");
    // This tap makes the glance out of date, so the auto-fight button is then looked up afresh;
    // otherwise the glance still serves.
    if (speedsUp) game.tap("mBattleSpeedUpBtn");
    if (level < use<UnlockLevels>().LEVEL_AUTOFIGHT_UNLOCK) {
        castLitSkills(game);
    } else if (speedsUp ? game.canTap("mBattleAutoFightBtn") : shown.canTap("mBattleAutoFightBtn")) {
        game.tap("mBattleAutoFightBtn");
    }
}

/// A free sweep of a stage won with every star.
bool maySweep(const PassConfig& stage) {
    const PassPtr record = PveData::pveOpened(stage.id);
    // The record is tested before its stars are read, as an unopened stage has none. An allowance
    // of 5 with 5 sweeps used fails the last test, and fight then plays the battle instead.
    return userVipData().vip >= SweepRequest::kVipLevel && record && record->star >= kStarsPerStage &&
           userVipData().fast_battle_num > userData().limit.pve_automatic;
}

}  // namespace

const PassConfig* chooseStage(Driver& game, const Dares& dares) {
    const Rows<PassConfig> stages = stagesOnTheMap(dares);
    // Normal stages count as new ground at any stage level, other types only up to the player's
    // own level.
    const auto fresh = filtered(stages, [](const PassConfig* stage) {
        return !PveData::pvePassed(stage->id) && (stage->pve_type == kNormalStages || stage->level <= userData().level);
    });
    if (!fresh.empty()) return std::ranges::min(fresh, {}, &PassConfig::level);
    if (const PassConfig* run = openDailyRun(game, dares)) return run;

    const auto won = filtered(stages, [](const PassConfig* stage) { return PveData::pvePassed(stage->id); });
    if (won.empty()) return nullptr;
    // Pairs compare worth first and level second, so when no stage drops anything wished for, the
    // highest level wins. The wishes are built once, in the capture, and not for each comparison.
    return std::ranges::max(won, {}, [wishes = squadWishes()](const PassConfig* stage) {
        return std::pair(worthOf(*stage, wishes), stage->level);
    });
}

// A sweep ends on the home screen and is counted here; a battle ends on whatever screen playOut
// finds, and its result is left to the caller to count.
bool fight(Driver& game, const PassConfig& stage, Tally& tally) {
    openPanel(game, stage);
    if (maySweep(stage) && game.canTap("button1")) {
        game.tap("button1");
        game.untilShown("mFarmResultClose");
        answerPrompts(game);  // A level gained shows over the results.
        game.tap("mFarmResultClose");
        game.settle();
        answerPrompts(game);
        ++tally.sweeps;
        goHome(game);
        return true;
    }
    game.quickTap(game.node("btnEnter").worldBox().centre());
    return playOut(game);
}

bool playOut(Driver& game) {
    awaitFight(game);
    bool won = false;
    for (int glance = 0; glance < kMostGlances; ++glance) {
        answerPrompts(game);
        // Taken after the prompts are answered, so that it shows the scene behind them. The list
        // must hold each outlet asked for below and in commandSquad.
        const sight::Glance shown({"mPvpFailedClose", "mVictory", "mFailed", "mCombatSettleLayer",
                                   "mCombatPvpSettleLayer", "mBattlePauseBtn", "mBattleSpeedUpBtn",
                                   "mBattleAutoFightBtn", kMap.exit, kDailyRuns.exit, kHeroes.entrance, kHeroes.exit,
                                   kSquad.exit, "mPlunderBackBtn", "mRobWarBackBtn"});
        if (shown.canTap("mPvpFailedClose")) {
            game.tap("mPvpFailedClose");
        } else if (shown.find("mVictory") || shown.find("mFailed") || shown.find("mCombatSettleLayer") ||
                   shown.find("mCombatPvpSettleLayer")) {
            // A settlement without the failure mark counts as won. If no settlement is ever seen,
            // the answer stays false.
            won = !shown.find("mFailed");
            game.quickTap(kBeside);
        } else if (shown.find("mBattlePauseBtn")) {
            commandSquad(game, shown);
        } else if (shown.find(kMap.exit) || shown.find(kDailyRuns.exit) || shown.find(kHeroes.entrance) ||
                   shown.find(kHeroes.exit) || shown.find(kSquad.exit) || shown.find("mPlunderBackBtn") ||
                   shown.find("mRobWarBackBtn")) {
            return won;
        }
        game.wait(kGlanceSeconds);
    }
    throw Error("the fight does not end; on show:\n" + game.dump());
}

void claimStarChests(Driver& game) {
    for (const SceneConfig& city : gameData().pvescene) {
        for (const int part : {kNormalStages, kEliteStages}) {
            const int stars = PveData::getStar(city.id, part).curStar;
            for (int chest = 1; chest <= kStarChests; ++chest) {
                // With 10 stars and thresholds of 5, 10 and 15, chests 1 and 2 are claimed.
                if (stars < starBoxThreshold(city, part, chest) || PveData::treasureHasGotten(city.id, part, chest))
                    continue;
                // Repeated for each chest because the visit inside also answers prompts left by
                // the one before.
                showCity(game, city.id, part);
                game.tap(outlet("mTreasure", chest));
                game.tapAt(kBeside);
            }
        }
    }
}

}  // namespace velmora::bot
