/*
 * Answers questions about the campaign by joining the stage and city tables with the player's
 * records, and writes accepted replies back into those records. Most functions are static and work
 * on that shared data; the object itself holds only the star cache and the places last shown.
 * Access to elite parts is decided in steps, first for elite stages at large and then for the
 * city, and the search for the furthest elite stage builds on this. Limited-time records are
 * stored relative to the login, so they must enter through refreshLimitBattle for secondsLeft to
 * be right.
 */
#include "data/pve_data.h"

#include "core/logger.h"
#include "core/routes/items.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/campaign_state.h"
#include "data/game_clock.h"
#include "data/lookups.h"
#include "data/player_data.h"
#include "data/replies.h"
#include "data/rewards.h"
#include "data/ware_house_data.h"
#include "link/requests.h"
#include "rules/api/campaign.h"
#include "rules/api/star_box.h"
#include "rules/lists.h"

namespace velmora {
namespace {

/// Closed, with the reason that names a city.
Access closedUntil(std::string_view reasonKey, Id cityId, bool enabledDesc) {
    // The text stays empty if the caller wants none or the city has no row; access is closed in
    // either case.
    const SceneConfig* city = gameData().findScene(cityId);
    return {false, enabledDesc && city ? Util::getLan(reasonKey, city->name) : ""};
}

// Points into the player's own record, so writing through it changes the stored flag. Null if the
// city has no record, or the part or box is out of range.
int* starBoxFlag(Id cityId, int pveType, int box) {
    SceneRecord* city = findBy(userData().pve_scene, &SceneRecord::id, cityId);
    auto* flags = city ? atPosition(city->starbox, pveType) : nullptr;
    return flags ? atPosition(*flags, box) : nullptr;
}

std::int64_t secondsSinceLogin() { return use<ServerTime>().now() - use<ServerTime>().serverTime; }

// Needs both a fight left and more than one second; a record with exactly one second to go gives
// no notice.
bool deservesNotice(const LimitBattleRecord& record) {
    return record.n < kLimitedStageFights && PveData::secondsLeft(record) > 1;
}

}  // namespace

const Rows<PassConfig>& PveData::getPveCfgDatas(Id sceneId, int pveType) {
    return gameData().passesOf(sceneId, pveType);
}

std::optional<std::string> PveData::getPveIcon(Id id) {
    // Generic because monster and hero rows differ in type. A boss id without a row gives no icon
    // and does not fall back to the hero.
    const auto headOf = [](const auto* row) { return row ? std::optional(row->name + "_head_y.png") : std::nullopt; };
    const PassConfig* stage = getPveByCfgId(id);
    if (!stage) return std::nullopt;
    return stage->boss_id != 0 ? headOf(gameData().findMonster(stage->boss_id))
                               : headOf(gameData().findHero(stage->hero_id));
}

const std::vector<PassPtr>& PveData::getUserPveDatas() { return userData().pve_pass; }

void PveData::addUserPveData(const PassRecord& record) {
    PlayerRecord& player = userData();
    player.pve_pass.push_back(std::make_shared<PassRecord>(record));
    // Only normal stages move `pve_id`, and only upwards: at 12, adding 9 leaves 12 and adding 13
    // makes it 13.
    if (isNormalPve(getPveByCfgId(record.id))) player.pve_id = std::max(player.pve_id, record.id);
}

void PveData::addUserPveDatas(const std::vector<PassRecord>& records) {
    std::ranges::for_each(records, addUserPveData);
}

void PveData::addNewScene(const SceneRecord& record) { userData().pve_scene.push_back(record); }

void PveData::updateUserPve(Id id, int state, int star) {
    // The pointer shares the player's record, so the changes below need no storing back.
    const PassPtr record = pveOpened(id);
    if (!record) return;
    if (record->state == PVE_STAGE_STATE_OPEN) record->state = state;
    record->star = std::max(record->star, star);
}

std::vector<PassPtr> PveData::getUserSceneDatas(Id sceneId, int pveType) {
    return openedStages(gameData(), userData(), sceneId, pveType);
}

PassPtr PveData::getUserPveData(Id sceneId, int pveType, Id id) {
    return findBy(getUserSceneDatas(sceneId, pveType), &PassRecord::id, id);
}

PassPtr PveData::getUserLastPve(Id sceneId, int pveType) {
    const auto records = getUserSceneDatas(sceneId, pveType);
    // "Last" means the highest id, not the latest added: 101, 103, 102 gives 103. The empty test
    // must come first, as the maximum of an empty range is undefined.
    return records.empty() ? nullptr : std::ranges::max(records, {}, &PassRecord::id);
}

PassPtr PveData::pveOpened(Id id) { return findBy(getUserPveDatas(), &PassRecord::id, id); }

bool PveData::checkpointHasBattled(Id id, int pveType) {
    // The order matters: pvePassed is false for an id without a row, which keeps the dereference
    // from meeting null.
    return pvePassed(id) && getPveByCfgId(id)->pve_type == pveType;
}

bool PveData::pvePassed(Id id) {
    if (getPveByCfgId(id)) return isStageWon(userData(), id);
    lwarn("PveData.pvePassed cant get stage by ", id);
    return false;
}

bool PveData::passed(Id sceneId, int pveType) {
    // A part without stages is only logged; isPartPassed still gives the answer.
    if (getPveCfgDatas(sceneId, pveType).empty()) lwarn("PveData.passed cant get stages by ", sceneId, pveType);
    return isPartPassed(gameData(), userData(), sceneId, pveType);
}

Access PveData::eliteIsUnlocked(bool enabledDesc) {
    return normalPassed(FST_SCENE_ID) ? Access{true} : closedUntil("ECS_UNOPENED_TIP", FST_SCENE_ID, enabledDesc);
}

Access PveData::eliteOpened(Id sceneId, bool enabledDesc) {
    // Tested first, so while elite stages are locked altogether the reason names the first city,
    // and only later the one before this city.
    if (Access unlocked = eliteIsUnlocked(enabledDesc); !unlocked) return unlocked;
    if (isElitePartOpen(gameData(), userData(), sceneId)) return {true};
    const SceneConfig* city = gameData().findScene(sceneId);
    return closedUntil("PVE_NEED_PASS_ECS_TIP", city ? city->previousCity() : 0, enabledDesc);
}

bool PveData::sceneOpened(Id sceneId, int pveType) {
    return pveType == kNormalStages ? normalOpened(sceneId) : eliteOpened(sceneId, false).open;
}

PassPtr PveData::getUserOpenedElitePve(Id sceneId) {
    // Walks back city by city until a previous city has no row. If 4 follows 3 and 3 follows 2,
    // and only 2 has its elite part open, the search from 4 ends at 2. It ends there even if that
    // part has no records yet, and the result is then null.
    for (auto* city = gameData().findScene(sceneId); city; city = gameData().findScene(city->previousCity())) {
        if (sceneOpened(city->id, kEliteStages)) return getUserLastPve(city->id, kEliteStages);
    }
    return nullptr;
}

PveData::LastElite PveData::getLastElitePve() {
    const auto& cities = userData().pve_scene;
    // addNewScene appends, so the last city counts as the newest. The empty test guards both uses
    // of back(), since without cities the record is null.
    const PassPtr record = cities.empty() ? nullptr : getUserOpenedElitePve(cities.back().id);
    return record ? LastElite{record->scene_id, cities.back().id} : LastElite{};
}

StarCount PveData::getStar(Id sceneId, int pveType) { return partStars(gameData(), userData(), sceneId, pveType); }

StarCount PveData::getStarByCache(Id sceneId, int pveType) {
    // Inserts only for a pair not yet asked for, so a later call returns the stored count even if
    // stars were won since.
    const auto [entry, isNew] = _dicStarCache.try_emplace({sceneId, pveType});
    if (isNew) entry->second = getStar(sceneId, pveType);
    return entry->second;
}

PassLimitRecord PveData::getPveBuyData(Id id) { return GetSpePassById(id); }

void PveData::setActionData(int pveType, Id sceneId) {
    _actionCache[pveType] = {sceneId, pveType};
    _lastActionType = pveType;
}

std::optional<PveData::ActionData> PveData::getActionData(int pveType) const {
    // Before the first setActionData the last type is 0, which has no entry, so getLastActionData
    // gives nothing. The same holds after clear(), which empties the map but leaves the type.
    return _actionCache.contains(pveType) ? std::optional(_actionCache.at(pveType)) : std::nullopt;
}

void PveData::clear() {
    _dicStarCache.clear();
    _actionCache.clear();
}

std::vector<BoxReward> PveData::getCityTreasureRewards(Id cityId, int pveType, int box) {
    const SceneConfig* city = gameData().findScene(cityId);
    return city ? starBoxRewards(*city, pveType, box) : std::vector<BoxReward>{};
}

int PveData::getCityTreasureStar(Id cityId, int pveType, int box) {
    const SceneConfig* city = gameData().findScene(cityId);
    return city ? starBoxThreshold(*city, pveType, box) : 0;
}

bool PveData::treasureHasGotten(Id cityId, int pveType, int box) {
    const int* flag = starBoxFlag(cityId, pveType, box);
    return flag && *flag == 1;
}

void PveData::setTreasureState(Id cityId, int pveType, int box, int state) {
    if (int* flag = starBoxFlag(cityId, pveType, box)) *flag = state;
}

bool PveData::requestGetTreasure(Id sceneId, int pveType, int box, Callback<bool> done) {
    return sendRequestToServerPost(StarBoxRequest{sceneId, pveType, box}, [=](const auto& reply) {
        if (reply.ok()) {
            // What is credited comes from the reply, while the popup lists the table's rewards. An
            // empty table list therefore skips the popup but still credits and marks the box.
            use<WareHouseData>().updateUserProps_v1(reply.data.prop);
            const RewardList shown = toRewards(getCityTreasureRewards(sceneId, pveType, box));
            if (!shown.empty()) use<ItemRoutes>().PropRewardNewLayerEntry(shown);
            setTreasureState(sceneId, pveType, box, 1);
        }
        // Called last, so on success treasureHasGotten already answers true for a recorded box.
        done(reply.ok());
    });
}

bool PveData::requestBuyEliteTries(Id stageId, Amount price, Callback<> done) {
    return sendAndApply(BuyEliteTriesRequest{stageId}, [=](const EmptyReply&) {
        // A reference is needed here, as the counters are changed in place; getPveBuyData hands
        // out a copy. With 3 fights and 1 purchase, this leaves 0 and 2.
        PassLimitRecord& tries = GetSpePassById(stageId);
        tries.num = 0;
        ++tries.buynum;
        use<PlayerData>().updateCash(-price);
        done();
    });
}

bool PveData::requestStageOpening(Id stageId, Callback<const ReplyTo<PveInitRequest>&> done) {
    return sendRequestToServerPost(PveInitRequest{stageId}, [done](const ReplyTo<PveInitRequest>& reply) {
        // The energy is set before `done` runs, so the caller can already rely on it.
        if (reply.ok())
            use<GameClock>().SetUserEnergy(reply.data.energy, reply.data.server_time, reply.data.energy_time);
        done(reply);
    });
}

bool PveData::requestDailyPass(Callback<bool> done) {
    return sendRequestToServerPost(DailyPassRequest{}, [done](const ReplyTo<DailyPassRequest>& reply) {
        if (reply.ok()) {
            use<CampaignState>().UserDailyPassInfo = reply.data;
            CommonAddProp(reply.data.prize);
        }
        done(reply.ok());
    });
}

bool PveData::requestRaidRevive(Callback<> done) {
    return sendAndApply(RaidReviveRequest{}, [done](const RaidReviveRequest::Reply& reply) {
        use<PlayerData>().updateCash(-reply.cost_cash);
        // Clears the wait in the held copy, so no fresh requestDailyPass is needed to see it gone.
        use<CampaignState>().UserDailyPassInfo.raid.wait = 0;
        done();
    });
}

std::optional<LimitBattleRecord> PveData::getLimitBattleData(Id sceneId, int pveType) {
    // Only the normal part has a limited stage. The test on `time` looks at the stored value, not
    // at what remains; use secondsLeft for that.
    const LimitBattleRecord* record = findBy(userData().limit_pve, &LimitBattleRecord::id, limitedStageOf(sceneId));
    return pveType == kNormalStages && record && record->time > 1 ? std::optional(*record) : std::nullopt;
}

// A stored time of 900, read 600 seconds after login, leaves 300. The result turns negative once
// the time has run out.
std::int64_t PveData::secondsLeft(const LimitBattleRecord& record) { return record.time - secondsSinceLogin(); }

bool PveData::checkLimitBattleNotice(Id sceneId, int pveType) {
    const auto record = getLimitBattleData(sceneId, pveType);
    return record && deservesNotice(*record);
}

bool PveData::showLimitBattleNotice() { return std::ranges::any_of(userData().limit_pve, deservesNotice); }

void PveData::refreshLimitBattle(LimitBattleRecord record) {
    // Shifts the copy from "from now" to "from login": 300 seconds left, arriving 600 seconds
    // after login, are stored as 900. Passing in an already stored record would shift it twice.
    record.time += secondsSinceLogin();
    // Replacing a record with the same id keeps one entry per stage.
    if (LimitBattleRecord* held = findBy(userData().limit_pve, &LimitBattleRecord::id, record.id)) {
        *held = record;
    } else {
        userData().limit_pve.push_back(record);
    }
}

}  // namespace velmora
