#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/notification.h"
#include "rules/attributes.h"

// Everything that the battle screens and the battle engine say to each other. docs/battle.md gives the order.
namespace velmora {

inline constexpr Id kTutorialStageId = 100101;
inline constexpr Id kScoreStageId = 900002;
inline constexpr Id kArenaSceneId = 900000;
inline constexpr Id kPlunderSceneId = 900001;

/// The first two equal the `pve_type` of normal and elite stages.
enum class BattleSceneType {
    battlePve = 1,
    battlePveElite,
    battlePvp,
    battlePvpReplay,
    battlePvpPlunder,
    battlePveScore
};

/// One hero as the engine is given it.
struct BattleHeroInfo {
    Id id = 0;
    int type = 0;               // 0 against the undead, 1 against another squad.
    HeroAttrRecord attributes;  // HP already multiplied by the battle's factor.
    int level = 1;
    std::string skills;  // Made by skillLevelText.
};
using BattleHeroList = std::vector<BattleHeroInfo>;

/// Skill ids with their levels, in slot order; a closed slot has level 0.
using SkillLevels = std::vector<std::pair<Id, int>>;
/// "11 = 3,12 = 0,"
std::string skillLevelText(const SkillLevels& skills);
/// Throws an Error for any other form.
SkillLevels parseSkillLevels(std::string_view text);

/// From hero id to squad position, 1 to 6.
using BattlePositions = std::map<Id, int>;

struct BattleSceneDict {
    Id sceneId = 0;
    BattleSceneType battlePvpFlag = BattleSceneType::battlePve;
    std::string battleInitReqStr;  // The raw reply of "pve/init"; stage battles only.
    BattlePositions battleHeroPosInfo;
    BattlePositions battleHeroEnemyPosInfo;
    bool autoFightingState = false;
};

/// What a battle log keeps for the engine.
struct ReplayRecords {
    bool viewerAttacked = true;
    std::string BRST;
    std::optional<std::string> HEDST;
};

enum class BattleState { run = 1, hold, stop };

// From the screens to the engine.

inline constexpr Notification<BattleHeroList> NotifycationInitHeroBaseInfo{"NotifycationInitHeroBaseInfo"};
inline constexpr Notification<BattleHeroList> NotifycationInitPvpEnemyHeroBaseInfo{
    "NotifycationInitPvpEnemyHeroBaseInfo"};
inline constexpr Notification<ReplayRecords> NotifycationInitPvpRandomString{"NotifycationInitPvpRandomString"};
/// The door's layer must be in the scene by now; the engine draws the door in it, beneath z-order 100.
inline constexpr Notification<> NotifycationBattleLoadingCreate{"NotifycationBattleLoadingCreate"};
inline constexpr Notification<> PvpNotifycationBattleLoadingCreate{"PvpNotifycationBattleLoadingCreate"};
inline constexpr Notification<BattleSceneDict> NotifycationBattleSceneCreate{"NotifycationBattleSceneCreate"};
inline constexpr Notification<> NotifycationBattleHeroMoveIn{"NotifycationBattleHeroMoveIn"};
inline constexpr Notification<BattleState> NotifycationSetBattleState{"NotifycationSetBattleState"};
inline constexpr Notification<bool> NotifycationSetAutoFightingState{"NotifycationSetAutoFightingState"};
/// The tag of the tapped skill button: the hero's slot, from 0.
inline constexpr Notification<int> NotifycationSetBattleHeroSkill{"NotifycationSetBattleHeroSkill"};
/// Starting SP by hero id.
inline constexpr Notification<std::map<Id, int>> NotifycationBattleHeroSpInit{"NotifycationBattleHeroSpInit"};
/// The text key of a line for a hero to say.
inline constexpr Notification<std::string> NotifycationBattleTalkBullShit{"NotifycationBattleTalkBullShit"};

// From the engine to the screens. A fighter's unique id is above 0 and holds for the whole battle.

struct HeroIcon {
    std::string actorName;
    int actorUniqueId = 0;
    int actorSkillSp = 0;
    Id actorId = 0;
};

struct HeroBars {
    int heroUid = 0;
    int curSp = 0;
    int maxSp = 1;
    int curHp = 0;
    int maxHp = 1;
};

/// The place is in the coordinates of the battle layer, which is scaled: convert it with that layer's `toWorld`.
struct TreasureDrop {
    int DrevokPosX = 0;
    int DrevokPosY = 0;
    Id TreasureId = 0;
    Amount TreasureCount = 0;  // The counter's new value.
};

struct SurvivorGoldDrop {
    int DrevokPosX = 0;
    int DrevokPosY = 0;
    Amount GoldCount = 0;  // The counter's new value.
};

/// Heroes of either squad, and the undead.
enum class ActorKind { hero = 1, undead };

struct ActorState {
    ActorKind ActorType = ActorKind::hero;
    std::string StateName;  // "attack", "skill" or "dead".
    Id ActorId = 0;
    std::string ActorName;
};

struct SkillCutIn {
    bool isEnenmyHero = false;
    std::string heroName;
    std::string skillName;  // A text key.
};

struct StarRules {
    std::optional<int> BattleStarRule1;  // Heroes that may fall.
    std::optional<int> BattleStarRule2;  // Survivors to save.
    std::optional<int> BattleStarRule3;  // The size of a group kill to reach.
};

enum class WaveBanner { lastWave, timedStart, lastTenSeconds, firstWave };

inline constexpr Notification<> NotifycationBattleLoadingBegin{"NotifycationBattleLoadingBegin"};
inline constexpr Notification<> NotifycationBattleLoadingDoorOpen{"NotifycationBattleLoadingDoorOpen"};
inline constexpr Notification<> NotifycationBattleLoadingFinish{"NotifycationBattleLoadingFinish"};
inline constexpr Notification<> PvpNotifycationBattleLoadingBegin{"PvpNotifycationBattleLoadingBegin"};
inline constexpr Notification<> PvpNotifycationBattleLoadingDoorOpen{"PvpNotifycationBattleLoadingDoorOpen"};
inline constexpr Notification<> PvpNotifycationBattleLoadingFinish{"PvpNotifycationBattleLoadingFinish"};
inline constexpr Notification<> PvpNotifycationBattleStart{"PvpNotifycationBattleStart"};

/// One for each of the viewer's heroes; the order of arrival gives the slots.
inline constexpr Notification<HeroIcon> NotifycationIconTableInit{"NotifycationIconTableInit"};
inline constexpr Notification<StarRules> NotifycationBattleStarInit{"NotifycationBattleStarInit"};
inline constexpr Notification<> NotifycationBattleAutoStartNow{"NotifycationBattleAutoStartNow"};

inline constexpr Notification<std::vector<HeroBars>> UpdateSpProgressBar{"UpdateSpProgressBar"};
// These four carry the hero's unique id.
inline constexpr Notification<int> NotifycationBattleHeroSkillEnable{"NotifycationBattleHeroSkillEnable"};
inline constexpr Notification<int> NotifycationBattleHeroSkillDisable{"NotifycationBattleHeroSkillDisable"};
inline constexpr Notification<int> NotifycationInsufficientSkillSp{"NotifycationInsufficientSkillSp"};
inline constexpr Notification<int> NotifycationBattleHeroDead{"NotifycationBattleHeroDead"};
inline constexpr Notification<> NotifycationBattleHeroSkillDisableALL{"NotifycationBattleHeroSkillDisableALL"};
inline constexpr Notification<SkillCutIn> BattleSwallowEffectBegin{"BattleSwallowEffectBegin"};
inline constexpr Notification<> BattleSwallowEffectEnd{"BattleSwallowEffectEnd"};
inline constexpr Notification<ActorState> NotifycationActorStateChange{"NotifycationActorStateChange"};
/// A file of sound/music/.
inline constexpr Notification<std::string> NotifycationPlaySoundEffect{"NotifycationPlaySoundEffect"};

/// The undead left; in the score battle, the score.
inline constexpr Notification<int> NotifycationDrevokCountUpdate{"NotifycationDrevokCountUpdate"};
// These two carry the seconds left.
inline constexpr Notification<int> NotifycationTimeLimitStage{"NotifycationTimeLimitStage"};
inline constexpr Notification<int> NotifycationTimeLimitUpdate{"NotifycationTimeLimitUpdate"};
/// The percentage of the time that is left.
inline constexpr Notification<int> NotifycationPvpProgressUpdate{"NotifycationPvpProgressUpdate"};
inline constexpr Notification<WaveBanner> NotifycationFinalWave{"NotifycationFinalWave"};
// These two carry the `name` of the monster's row.
inline constexpr Notification<std::string> NotifycationBossComing{"NotifycationBossComing"};
inline constexpr Notification<std::string> NotifycationBattleLayerNewDrevokShow{"NotifycationBattleLayerNewDrevokShow"};
inline constexpr Notification<TreasureDrop> NotifycationTreasureDrop{"NotifycationTreasureDrop"};
/// The coin counter's new value.
inline constexpr Notification<Amount> NotifycationGoldDrop{"NotifycationGoldDrop"};
inline constexpr Notification<SurvivorGoldDrop> NotifycationSurvivorGoldDrop{"NotifycationSurvivorGoldDrop"};
inline constexpr Notification<int> NotifycationMassiveKill{"NotifycationMassiveKill"};

inline constexpr Notification<std::string> NotifycationBattleRandomValues{"NotifycationBattleRandomValues"};
inline constexpr Notification<std::string> NotifycationBattlePvpDeadTime{"NotifycationBattlePvpDeadTime"};
/// The stars earned.
inline constexpr Notification<int> NotifycationBattleWin{"NotifycationBattleWin"};
inline constexpr Notification<> NotifycationBattleLost{"NotifycationBattleLost"};
inline constexpr Notification<> NotifycationBattlePvpTimeOutLost{"NotifycationBattlePvpTimeOutLost"};

}  // namespace velmora
