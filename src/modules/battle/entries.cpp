/*
 * Prepares stage battles, squad fights and replays, then hands over to a loading door. Each entry
 * fills the shared battle contexts and posts the heroes' attributes before it switches. Squad
 * fights and replays switch at once, while a stage must first be granted by a reply, so its switch
 * happens in a callback. Other modules reach these functions through BattleRoutes, which
 * wireBattleRoutes has to fill first.
 */
#include "modules/battle/entries.h"

#include <cmath>

#include "core/logger.h"
#include "core/routes/battle.h"
#include "core/routes/guide.h"
#include "core/screen_switch.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/campaign_state.h"
#include "data/game_config.h"
#include "data/hero_attr_util.h"
#include "data/hero_data.h"
#include "data/lookups.h"
#include "data/pve_data.h"
#include "data/squad_data.h"
#include "host/audio/audio.h"
#include "host/notifications.h"
#include "link/requests.h"
#include "modules/battle/battle_context.h"
#include "modules/battle/loading_door.h"
#include "rules/heroes.h"
#include "rules/lists.h"

namespace velmora {
namespace {

enum HeroType { kAgainstUndead = 0, kAgainstSquad = 1 };

/// An entry that still waits for the line is forgotten when another is made.
struct LatestEntry {
    Lifetime waiting;
};

// Enters the hero in two lists: HBIF with the skills and attributes for fighting, HOTM with what
// is needed to show it.
void addHero(PvpSideRecord& side, const HeroRecord& hero, const HeroAttrRecord& attributes) {
    SkillLevels skills;
    for (const SkillConfig* skill : HeroData::getSkills(hero.hero_id)) {
        // Skill places count from 1. The size is read before the element is added, so the first
        // skill asks for place 1 and the second for place 2.
        skills.emplace_back(skill->id, battleSkillLevel(hero, static_cast<int>(skills.size()) + 1));
    }
    side.HBIF.push_back({hero.hero_id, hero.level, skillLevelText(skills), attributes});
    side.HOTM.push_back({hero.hero_id, hero.quality, hero.level, hero.star});
}

/// In either squad the player's heroes fight with the attributes of their campaign positions.
PvpSideRecord ownSide(const std::vector<StationedHero>& squad) {
    PvpSideRecord side{.UID = userData().uid};
    for (const StationedHero& place : squad) {
        const HeroPtr hero = use<HeroData>().getHeroById(place.id);
        const auto attributes = getHeroAttrByHeroIDWithSquadInfo(place.id);
        // A hero that is not found or has no attributes is left out without notice, so the side
        // may hold fewer heroes than the squad has places.
        if (hero && attributes) addHero(side, *hero, *attributes);
    }
    return side;
}

// Works in two passes because the attributes are calculated from the heroes and the whole grid
// together, so every grid must have its hero entered first. The grids are shared through pointers,
// so the caller's squads are changed too.
PvpSideRecord opponentSide(Id uid, const SquadList& squads) {
    std::vector<HeroPtr> heroes;
    for (const SquadPtr& grid : squads) {
        if (!grid->heroPvp) continue;
        grid->hero = {{grid->heroPvp->hero_id, SquadData::TYPE_PVP}};
        heroes.push_back(grid->heroPvp);
    }
    const HeroAttrTable attributes = HeroAttrUtil::calcHerosAttr(heroes, SquadData::TYPE_PVP, squads);
    PvpSideRecord side{.UID = uid};
    for (const HeroPtr& hero : heroes) {
        if (attributes.contains(hero->hero_id)) addHero(side, *hero, attributes.at(hero->hero_id));
    }
    for (HeroBattleEntry& entry : side.HBIF) entry.idAsText = true;
    return side;
}

void postHeroes(const Notification<BattleHeroList>& message, const PvpSideRecord& side, HeroType type,
                double hpFactor) {
    BattleHeroList heroes;
    for (const HeroBattleEntry& entry : side.HBIF) {
        heroes.push_back({entry.HRID, type, entry.attributes, entry.HRL, entry.SKL});
        // Only the posted copy is scaled; the side keeps its plain HP. A replay posts the sides of
        // its log through this function again, so scaled values in the log would be multiplied
        // twice. Fractions are cut off: 1001 HP at a factor of 1.5 gives 1501.
        heroes.back().attributes.HP = std::trunc(entry.attributes.HP * hpFactor);
    }
    use<NotificationCenter>().post(message, heroes);
}

// The defender's factor comes on top of the common one. With 2 and 0.5, heroes of 1000 HP enter
// with 2000 on the left and 1000 on the right. Replays keep the default of 1.
void postBothSides(const PvpBattleLog& log, double defenderFactor = 1) {
    const double hpFactor = GameConfig::getPVPHpFactor();
    postHeroes(NotifycationInitHeroBaseInfo, log.MHOS, kAgainstSquad, hpFactor);
    postHeroes(NotifycationInitPvpEnemyHeroBaseInfo, log.EHOS, kAgainstSquad, hpFactor * defenderFactor);
}

// An entry may come without an exit; doNothing then takes its place.
void switchToDoor(ExitFunc exit, void (*enterDoor)()) { UILayerSwitch(exit ? exit : doNothing<void>, enterDoor); }

// Both the parsed reply and its raw text are stored before the door opens, so that the battle
// finds them ready.
void takeOpenedStage(const ReplyTo<PveInitRequest>& reply, ExitFunc exit) {
    reportFirstBattle(FirstBattleStep::granted);
    auto& battle = use<StageBattleContext>();
    battle.BattleInitRequestData = reply.data;
    battle.BattleInitRequestStr = reply.raw;
    use<Audio>().stopMusic();
    switchToDoor(exit, battleLoadingEnter);
}

// Declared ahead because asking and handling the reply call each other when the first battle is
// retried.
void askForStage(Id id, ExitFunc exit);

void takeStageReply(Id id, ExitFunc exit, const ReplyTo<PveInitRequest>& reply) {
    // The exit has not run yet at this point, so after a failure the player is still on the screen
    // the entry was made from.
    if (reply.ok()) return takeOpenedStage(reply, exit);
    // The opening comic has nothing to tap, so the first battle asks again by itself.
    if (use<CampaignState>().CommonStageType != STATE_TYPE_NEW_PLAYER) return;
    whenErrorPopupCloses(use<LatestEntry>().waiting, [=] { askForStage(id, exit); });
}

// Captures are copies, since the callbacks run after this function has returned. The waiting
// lifetime covers only the wait for the line; the request itself is sent with wholeRun().
void askForStage(Id id, ExitFunc exit) {
    whenLineIsFree(use<LatestEntry>().waiting, [=] {
        PveData::requestStageOpening(id, {wholeRun(), [=](const auto& reply) { takeStageReply(id, exit, reply); }});
    });
}

void EntryPveBattle(Id id, StageEntryType stageType, const PveBattleOptions& options) {
    if (!options.pveType) lwarn("EntryPveBattle   pveType is nil,set default value 1");
    auto& campaign = use<CampaignState>();
    // Must be set before the request goes out, because takeStageReply reads it to decide whether
    // to ask again.
    campaign.CommonStageType = stageType;
    campaign.StageInfoTable = {&gameData().requirePass(id), GetDynamicPvepassById(id)};

    auto& battle = use<StageBattleContext>();
    battle.BattlePveType = options.pveType.value_or(BattleSceneType::battlePve);
    // pveId, where given, replaces the stage id for this lookup only; the request below still uses
    // id.
    battle.BattleHavePassed =
        PveData::checkpointHasBattled(options.pveId.value_or(id), static_cast<int>(battle.BattlePveType));
    postHeroes(NotifycationInitHeroBaseInfo, ownSide(SquadData::getPVStationedHeros()), kAgainstUndead,
               battle.isElite() ? gameData().gameconf.pve_hp_large : 1);

    reportFirstBattle(FirstBattleStep::asked);
    // Drops an earlier entry that is still waiting. It has to come before askForStage, which waits
    // on the same lifetime.
    use<LatestEntry>().waiting.restart();
    askForStage(id, options.UILayerExit);
}

// Without a name for the captain the icon is a single space, not an empty string.
std::string captainIcon() { return getHeroNameByID(userData().captain).value_or(" "); }

void EntryPvpBattle(const std::vector<StationedHero>& mySquad, const SquadList& oppSquads,
                    const PvpBattleOptions& options) {
    use<CampaignState>().CommonStageType = options.commonStageType;
    // Empties the reply of an earlier stage battle, so that none of it is carried into this fight.
    use<StageBattleContext>().BattleInitRequestData = {};
    auto& battle = use<PvpBattleContext>();
    battle.BattlePvpType = options.pvpBattleType;
    battle.BattlePvpEnemyId = options.oppUser.uid;
    // Building EHOS also enters the heroes in the grids of oppSquads, and the enemy positions
    // further down are read from those same grids, so this order matters.
    battle.BattleHeroBaseNeedInfoDatas = {.MHOS = ownSide(mySquad),
                                          .EHOS = opponentSide(options.oppUser.uid, oppSquads),
                                          .MICN = captainIcon(),
                                          .EICN = options.oppUser.heroName};
    // isPlunder depends on BattlePvpType, so the type must already be set. A plunder fight uses
    // the player's campaign formation, other fights the arena one; the opponent's positions are
    // read as TYPE_PVP either way.
    battle.BattleHeroPosInfoDatas =
        SquadData::getPVStationedHeros(battle.isPlunder() ? SquadData::TYPE_PVE : SquadData::TYPE_PVP);
    battle.BattleHeroEnemyPosInfoDatas = SquadData::getPVStationedHeros(SquadData::TYPE_PVP, oppSquads);
    postBothSides(battle.BattleHeroBaseNeedInfoDatas, options.plunderFactor);
    switchToDoor(options.UILayerExit, PvpLoadingEnter);
}

/// A log comes from another player's device, so its icon may name anything.
std::string knownIconOr(const std::string& logged, const std::string& fallback) {
    return findBy(gameData().hero, &HeroConfig::name, logged) ? logged : fallback;
}

bool EntryPvpBattleReplay(const std::string& text, const PvpReplayOptions& options) {
    const std::optional<PvpBattleLog> log = readBattleLog(text);
    // An unreadable log is turned away before any context is touched, so the current screen simply
    // stays.
    if (!log) {
        CommonNote(Util::getLan("Video_Can_Not_Play"), NoteType::unique);
        return false;
    }

    // MHOS is the attacker's side. If its UID is not the player's, the player is taken to have
    // defended, and heroes and positions come from the E fields instead.
    const bool attacked = log->MHOS.UID == userData().uid;
    postBothSides(*log);
    use<NotificationCenter>().post(NotifycationInitPvpRandomString, {attacked, *log->BRST, log->HEDST});

    use<CampaignState>().CommonStageType = STATE_TYPE_ARENA;
    use<StageBattleContext>().BattleInitRequestData = {};
    auto& battle = use<PvpBattleContext>();
    battle.BattlePvpType = BattleSceneType::battlePvpReplay;
    battle.BattlePvpReplayWin = options.result;
    battle.BattleHeroPosInfoDatas = log->MHPS;
    battle.BattleHeroEnemyPosInfoDatas = log->EHPS;
    battle.BattleHeroItemDatas = attacked ? log->MHOS.HOTM : log->EHOS.HOTM;
    battle.BattleHeroPosDatas = attacked ? log->MHPS : log->EHPS;
    const NamePlate own{captainIcon(), userData().name, userData().level};
    const NamePlate other{knownIconOr(attacked ? log->EICN : log->MICN, own.icon), options.enName, options.enLevel};
    // Plates are ordered by role, not by owner: a player who defended appears second, and the
    // other plate then takes its icon from MICN.
    battle.BattlePvpReplayUserInfo = attacked ? ReplayPlates{own, other} : ReplayPlates{other, own};
    switchToDoor(options.UILayerExit, PvpLoadingEnter);
    return true;
}

// The tip flag under the same heading in the context is left alone, since it counts for the whole
// run of the game.
void resetBattleFightStatus() {
    use<StageBattleContext>().AutoFightState = false;
    use<StageBattleContext>().BattleSpeedDefault = 1;
}

void resetPvpBattleFightStatus() {
    use<PvpBattleContext>().autoPlunderFightState = false;
    use<PvpBattleContext>().BattlePvpSpeedDefault = 1;
}

}  // namespace

void wireBattleRoutes() {
    // Filled by position, so the order must match the fields of BattleRoutes. The two resets have
    // the same signature, and the compiler would not notice if they were swapped.
    use<BattleRoutes>() = {EntryPveBattle, EntryPvpBattle, EntryPvpBattleReplay, resetBattleFightStatus,
                           resetPvpBattleFightStatus};
}

}  // namespace velmora
