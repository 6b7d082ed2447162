/*
 * Takes the place of the battle's screen by speaking its side of the notifications. The
 * constructor subscribes first, then posts the heroes, puts a bare node where the loading door
 * belongs and announces the loading. When the loading begins, it has the battle scene created and,
 * a second later, the heroes move in. From then on it notes the name of each message it listens
 * to, and keeps the payloads of some in its fields.
 */
#include "drive/stand_in_screen.h"

#include <algorithm>

#include "base/scope.h"
#include "core/layers.h"
#include "host/director.h"
#include "host/notifications.h"
#include "host/scene/node.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

constexpr double kMoveInSeconds = 1;

// Cuts out the first occurrence wherever it stands: "PvpNotifycationBattleStart" becomes
// "PvpBattleStart". Names without it stay as they are.
std::string shortName(std::string_view name) {
    constexpr std::string_view kNoise = "Notifycation";
    std::string text(name);
    if (const auto at = text.find(kNoise); at != std::string::npos) text.erase(at, kNoise.size());
    return text;
}

}  // namespace

// Notes the name before calling onMessage, so the callback already finds it in the list. The
// observer holds this object's address, so the object must stay in place while it listens.
template <class Payload>
void StandInScreen::hear(const Notification<Payload>& message) {
    use<NotificationCenter>().addObserver(_open, message, [this, name = shortName(message.name)] {
        heard.push_back(name);
        if (onMessage) onMessage(name);
    });
}

template <class Payload, class Reaction>
void StandInScreen::hear(const Notification<Payload>& message, Reaction reaction) {
    // Subscribes the noting of the name first, and the reaction as a second observer of the same
    // message.
    hear(message);
    use<NotificationCenter>().addObserver(_open, message, reaction);
}

StandInScreen::StandInScreen(battlefield::Orders orders) {
    auto& centre = use<NotificationCenter>();
    // Both must listen before anything is posted, or messages sent in answer to the posts below
    // would be missed.
    listenToDoor(orders.scene);
    listenToFight();
    centre.post(NotifycationInitHeroBaseInfo, orders.heroes);
    if (orders.isDuel()) centre.post(NotifycationInitPvpEnemyHeroBaseInfo, orders.enemies);
    if (orders.replay) centre.post(NotifycationInitPvpRandomString, *orders.replay);
    // The door has to stand in the scene before the loading is announced; removeDoor later finds
    // it by this tag.
    use<Director>().scene().addChild(makeNode(), LOADING_BG_LAYER_TAG, LOADING_BG_LAYER_TAG);
    centre.post(orders.isDuel() ? PvpNotifycationBattleLoadingCreate : NotifycationBattleLoadingCreate);
}

void StandInScreen::listenToDoor(const BattleSceneDict& description) {
    // Copies the description, because the constructor's orders are gone by the time a later
    // message calls this.
    const auto build = [this, description] {
        use<Scheduler>().after(_open, kMoveInSeconds,
                               [] { use<NotificationCenter>().post(NotifycationBattleHeroMoveIn); });
        use<NotificationCenter>().post(NotifycationBattleSceneCreate, description);
    };
    const auto removeDoor = [] { use<Director>().scene().removeChildByTag(LOADING_BG_LAYER_TAG); };
    hear(NotifycationBattleLoadingBegin, build);
    hear(NotifycationBattleLoadingDoorOpen);
    hear(NotifycationBattleLoadingFinish, removeDoor);
    hear(PvpNotifycationBattleLoadingBegin, build);
    hear(PvpNotifycationBattleLoadingDoorOpen);
    // In a duel the end of loading is only noted and the door goes when the battle starts; in a
    // stage the door goes when loading finishes.
    hear(PvpNotifycationBattleLoadingFinish);
    hear(PvpNotifycationBattleStart, removeDoor);
}

void StandInScreen::listenToFight() {
    // Nobody presses start here, so the screen itself sets the battle running and then posts the
    // opening talk.
    hear(NotifycationBattleAutoStartNow, [] {
        use<NotificationCenter>().post(NotifycationSetBattleState, BattleState::run);
        use<NotificationCenter>().post(NotifycationBattleTalkBullShit, "bullshit_start_0");
    });
    hear(NotifycationIconTableInit, [this](const HeroIcon& icon) { icons.push_back(icon); });
    // Keeps the hero's place among the icons and not the unique id: with icons for 7, 9 and 4,
    // readying 4 notes 2. The icons must have arrived before; an id without one gives the number
    // of icons.
    hear(NotifycationBattleHeroSkillEnable, [this](int uniqueId) {
        readied.push_back(
            static_cast<int>(std::ranges::find(icons, uniqueId, &HeroIcon::actorUniqueId) - icons.begin()));
    });
    hear(UpdateSpProgressBar, [this](const std::vector<HeroBars>& now) { bars = now; });
    hear(NotifycationBattleStarInit, [this](const StarRules& rules) { starRules = rules; });
    hear(NotifycationBattleWin, [this](int earned) { stars = earned; });
    hear(NotifycationDrevokCountUpdate, [this](int value) { counter = value; });
    hear(NotifycationGoldDrop, [this](Amount total) { gold = total; });
    // Writes to the same field as the gold drop above, so the latest message of either kind
    // stands.
    hear(NotifycationSurvivorGoldDrop, [this](const SurvivorGoldDrop& drop) { gold = drop.GoldCount; });
    hear(NotifycationTreasureDrop, [this](const TreasureDrop& drop) { treasures.push_back(drop.TreasureId); });
    hear(NotifycationBattleRandomValues, [this](const std::string& text) { records.BRST = text; });
    hear(NotifycationBattlePvpDeadTime, [this](const std::string& text) { records.HEDST = text; });

    // Subscribes to each message in turn for its name alone; these leave no payload behind, but
    // can be counted and seen by onMessage.
    const auto hearAll = [this](const auto&... messages) { (hear(messages), ...); };
    hearAll(NotifycationBattleHeroSkillDisable, NotifycationBattleHeroSkillDisableALL, NotifycationInsufficientSkillSp,
            NotifycationBattleHeroDead, BattleSwallowEffectBegin, BattleSwallowEffectEnd, NotifycationActorStateChange,
            NotifycationPlaySoundEffect, NotifycationTimeLimitStage, NotifycationTimeLimitUpdate,
            NotifycationPvpProgressUpdate, NotifycationFinalWave, NotifycationBossComing,
            NotifycationBattleLayerNewDrevokShow, NotifycationMassiveKill, NotifycationBattleLost,
            NotifycationBattlePvpTimeOutLost);
}

// Empties the two layers but leaves them in the scene, and what was heard stays readable.
void StandInScreen::close() {
    sceneLayer(BATTLE_LAYER_TAG).removeAllChildren();
    sceneLayer(EFFECT_LAYER_TAG).removeAllChildren();
}

// Takes the short name, such as "BattleWin", as the list holds it.
int StandInScreen::count(std::string_view name) const { return static_cast<int>(std::ranges::count(heard, name)); }

bool StandInScreen::hasOutcome() const {
    // Looks at the last message alone, so the answer turns false again once anything else is heard
    // after the outcome. The ending "Lost" covers both an ordinary defeat and one by time-out in a
    // duel.
    return !heard.empty() && (heard.back() == "BattleWin" || heard.back().ends_with("Lost"));
}

}  // namespace velmora
