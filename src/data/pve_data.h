#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_tables.h"
#include "data/callback.h"
#include "link/requests.h"
#include "rules/api/battle.h"
#include "rules/api/campaign.h"
#include "rules/campaign.h"
#include "rules/constants.h"

namespace velmora {

/// Whether something is open, and if not, the reason to show.
struct Access {
    bool open = false;
    std::string text;

    explicit operator bool() const { return open; }
};

/// Where the player's level stood.
struct PlayerProgress {
    int level = 0;
    Amount exp = 0;
};

/// The player's way through the campaign. A `pveType` names a city's normal part (1) or its elite part (2).
class PveData {
public:
    static constexpr int ELITE_SWEEP_COUNT = kEliteFightsPerDay;
    static constexpr int NORMAL_SWEEP_COUNT = 10;
    static constexpr int PVE_NODE_TYPE_1 = kOneTimeStage;
    static constexpr int PVE_NODE_TYPE_2 = kPassCardStage;
    static constexpr int PVE_NODE_TYPE_3 = kEliteCardStage;
    static constexpr int PVE_NODE_TYPE_4 = kHiddenStage;
    static constexpr Id FST_SCENE_ID = kFirstCityId;

    /// A city and its part, as the world map last showed them.
    struct ActionData {
        Id id = 0;
        int type = 0;
    };
    /// Both 0 when no elite stage is open.
    struct LastElite {
        Id sceneId = 0;
        Id newestSceneId = 0;
    };

    // The stage table. The tests answer false for a null row.
    static const Rows<PassConfig>& getPveCfgDatas(Id sceneId, int pveType = kNormalStages);
    static const PassConfig* getPveByCfgId(Id id) { return gameData().findPass(id); }
    /// The head of the stage's boss or hero.
    static std::optional<std::string> getPveIcon(Id id);
    static bool isNormalPve(const PassConfig* row) { return row && row->pve_type == kNormalStages; }
    static bool isElitePve(const PassConfig* row) { return row && row->pve_type == kEliteStages; }
    static bool isPassCard(const PassConfig* row) { return row && row->size == PVE_NODE_TYPE_2; }
    static bool isEliteCard(const PassConfig* row) { return row && row->size == PVE_NODE_TYPE_3; }
    static bool isHiddenPve(const PassConfig* row) { return row && row->size == PVE_NODE_TYPE_4; }
    static bool isBigNode(const PassConfig* row) { return row && isRatedStage(*row); }
    static bool isStarNode(Id id) { return isBigNode(getPveByCfgId(id)); }

    // The player's records.
    static const std::vector<PassPtr>& getUserPveDatas();
    static void addUserPveData(const PassRecord& record);
    static void addUserPveDatas(const std::vector<PassRecord>& records);
    static void addNewScene(const SceneRecord& record);
    /// A won stage stays won, and keeps its best stars. A stage without a record gets none.
    static void updateUserPve(Id id, int state, int star = 0);
    static std::vector<PassPtr> getUserSceneDatas(Id sceneId, int pveType);
    static PassPtr getUserPveData(Id sceneId, int pveType, Id id);
    static PassPtr getUserLastPve(Id sceneId, int pveType);
    static PassPtr pveOpened(Id id);

    static bool checkpointHasBattled(Id id, int pveType);
    static bool pvePassed(Id id);
    static bool passed(Id sceneId, int pveType);
    static bool normalPassed(Id sceneId) { return passed(sceneId, kNormalStages); }
    static bool elitePassed(Id sceneId) { return passed(sceneId, kEliteStages); }
    static bool pre2SceneNoramlPassed() { return normalPassed(FST_SCENE_ID); }
    static Access eliteIsUnlocked(bool enabledDesc = true);
    static Access eliteOpened(Id sceneId, bool enabledDesc = true);
    static bool normalOpened(Id sceneId) { return !getUserSceneDatas(sceneId, kNormalStages).empty(); }
    static bool sceneOpened(Id sceneId, int pveType);
    /// The furthest elite stage of this city, or of the nearest before it whose elite part is open.
    static PassPtr getUserOpenedElitePve(Id sceneId);
    static LastElite getLastElitePve();

    static StarCount getStar(Id sceneId, int pveType);
    /// As it was when first asked since `invalidStarCache`.
    StarCount getStarByCache(Id sceneId, int pveType);
    void invalidStarCache() { _dicStarCache.clear(); }

    /// Today's fights and purchases on a stage.
    static PassLimitRecord getPveBuyData(Id id);
    static Amount getBuyPrice(int count, const PassConfig& row) { return extraFightsPrice(gameData(), count, row); }

    void setActionData(int pveType, Id sceneId);
    std::optional<ActionData> getActionData(int pveType) const;
    std::optional<ActionData> getLastActionData() const { return getActionData(_lastActionType); }
    void clear();

    // Star boxes, counted from 1.
    static std::vector<BoxReward> getCityTreasureRewards(Id cityId, int pveType, int box);
    static int getCityTreasureStar(Id cityId, int pveType, int box);
    static bool treasureHasGotten(Id cityId, int pveType, int box);
    static void setTreasureState(Id cityId, int pveType, int box, int state);
    /// `done` learns whether the claim succeeded.
    static bool requestGetTreasure(Id sceneId, int pveType, int box, Callback<bool> done = {});
    /// Buys an elite stage's fights of the day anew, at `price` diamonds.
    static bool requestBuyEliteTries(Id stageId, Amount price, Callback<> done = {});
    /// The daily copies and the score battle, afresh; the prize of a past score battle comes with them and is credited.
    /// `done` learns whether they came.
    static bool requestDailyPass(Callback<bool> done = {});
    /// Opens a stage for its fight, which sets the energy from before its cost; `done` has the reply, refused or not.
    static bool requestStageOpening(Id stageId, Callback<const ReplyTo<PveInitRequest>&> done);
    /// Ends the score battle's wait at once, for diamonds.
    static bool requestRaidRevive(Callback<> done = {});

    // Sweeps and victories (pve_data_results.cpp).
    /// The day's free sweeps that are left; once none is, each sweep costs diamonds.
    static int freeSweepsLeft();
    /// Sweeps a stage won with every star `times` over, and books what the sweeps brought, the energy, the tries, the
    /// free sweeps or their diamonds, and the quest of the stage's own kind; then `done` has the reply and where the
    /// level stood before it, and every screen hears `sweep_success`.
    static bool requestSweep(const PassConfig& stage, int times,
                             Callback<const SweepRequest::Reply&, PlayerProgress> done);
    /// Reports a won stage once the line is free, with the quests that it counts for, and books all of the win but its
    /// drops and experience, which the settlement credits as it shows them; `done` has the reply, refused or not.
    static void reportVictory(const PassConfig& stage, PveFinishRequest report,
                              Callback<const ReplyTo<PveFinishRequest>&> done);

    // Limited-time stages. A record's `time` counts from the login.
    static std::optional<LimitBattleRecord> getLimitBattleData(Id sceneId, int pveType);
    static std::int64_t secondsLeft(const LimitBattleRecord& record);
    static bool checkLimitBattleNotice(Id sceneId, int pveType);
    static bool showLimitBattleNotice();
    /// Takes a record whose `time` counts from now.
    static void refreshLimitBattle(LimitBattleRecord record);

private:
    std::map<std::pair<Id, int>, StarCount> _dicStarCache;
    std::map<int, ActionData> _actionCache;
    int _lastActionType = 0;
};

}  // namespace velmora
