/*
 * Works out which levels were just gained and brings what depends on them up to date.
 * UserLevelUpPopup turns the gain into a LevelUp range that the helpers share, opens the cities
 * within it, then puts up the popup, the guide's dialogue and the edition's report in one go. The
 * rest waits in finish, the popup's callback, which closes the popup, shows the tip and refreshes
 * the main screen.
 */
#include "components/level_up_popup.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/dialogs.h"
#include "core/game_tables.h"
#include "core/node_effects.h"
#include "core/routes/guide.h"
#include "core/routes/home.h"
#include "core/screen_switch.h"
#include "core/table_util.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "data/pve_data.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "host/scene/sprite.h"
#include "link/session.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// The levels climbed, without the one started from: a rise from 9 to 11 reaches 10 and 11 but not
// 9, which was dealt with when it was gained.
struct LevelUp {
    int from;
    int to;

    bool reaches(int level) const { return from < level && level <= to; }
};

/// The stage that waits for its city need not be the newest record: elite stages may have opened since.
void openReachedCity(LevelUp rise) {
    for (const PassPtr& stage : userData().pve_pass) {
        const SceneConfig* city = gameData().findScene(stage->scene_id);
        // A city that is already in pve_scene is passed over, so one opened earlier gets no second
        // entry.
        if (city && rise.reaches(city->level) && !searchSequenceById(userData().pve_scene, city->id))
            PveData::addNewScene({.id = city->id, .state = 1});
    }
}

// The two excepted levels are in the limit table too, but reaching one of them alone does not make
// finish refresh the main screen.
bool opensNewFunction(LevelUp rise) {
    const auto& levels = use<UnlockLevels>();
    return std::ranges::any_of(levels.LevelLimitTable(), [&](int level) {
        return rise.reaches(level) && level != levels.LEVEL_ALIVE_UNLOCK && level != levels.LEVEL_UNION_UNLOCK;
    });
}

Ref<Node> makeLines(LevelUp rise) {
    // levelUpEnergy is looked up by the level being left, so a rise from 9 to 11 sums the values
    // for 9 and 10. The record already holds the new energy, and taking the sum off gives the
    // figure before the arrow.
    Amount gained = 0;
    for (int level = rise.from; level < rise.to; ++level) gained += levelUpEnergy(level);
    const Amount energy = userData().energy;
    const std::string levels = fmt::format(" LV.{}→LV.{}", rise.from, rise.to);
    return CreateMultiLabelLayer({Util::getLan("Desc_UserLevel") + levels,
                                  fmt::format("{} {}→{}", Util::getLan("Desc_CurrentEnergy"), energy - gained, energy),
                                  Util::getLan("Desc_HeroLevelMax") + levels});
}

void addLightBurst(Node& popup) {
    Sprite& light = popup.addChild(makeNode<Sprite>("talent_captainlight.png"), -1);
    light.centreInParent();
    light.setScale(0.5f);
    ScaleAndFadeoutAndRotaEffect(light, 3, 0.2f, 0.7f);
}

void playGuideDialogue(int newLevel) {
    struct Introduction {
        int level;
        Id dialogue;
        int unlockLevel;
    };
    const auto& levels = use<UnlockLevels>();
    const auto& guide = use<GuideRoutes>();
    for (const Introduction& intro :
         {Introduction{10, 4001, levels.LEVEL_ROBWAR_UNLOCK}, Introduction{15, 4002, levels.LEVEL_DAYLYPASS_UNLOCK}}) {
        // The tag marks a dialogue as done once it has been started, so it does not play a second
        // time.
        const int tag = GetNewFuncTagByLevel(intro.unlockLevel);
        if (newLevel != intro.level || guide.IsNewFuncEnd(tag)) continue;
        guide.TalkLayerEnter(intro.dialogue, {}, true);
        guide.NewFuncGuideEnd(tag);
    }
}

void reportToEdition() {
    if (currentEdition() != Edition::geld) return;
    const Session& session = use<Session>();
    const PlayerRecord& player = userData();
    EditionBridge::callStaticMethod(EditionBridge::GeldUpgradeData{.openid = session.sdkInfo.openid,
                                                                   .regionNumber = std::to_string(session.LoginRegion),
                                                                   .level = std::to_string(player.level),
                                                                   .playerId = std::to_string(player.uid),
                                                                   .playerName = player.name,
                                                                   .regionName = session.regionName()});
}

void finish(LevelUp rise) {
    CommonPopupBack();
    if (contains(NewFunctionLevel, rise.to)) use<GuideRoutes>().NewFunctionTip(rise.to);

    const auto& home = use<HomeRoutes>();
    // The main screen is refreshed only while it is the current one, which shows in its exit
    // function being the one in force.
    if (!opensNewFunction(rise) || CurrentExitFunc() != home.MainLayer.exit) return;
    home.MainLayerUIInit();
    home.MainLayerLeftButtonInit();
    home.SetMainLayerNotice();
    home.MainLayerNewFunc();
}

}  // namespace

void UserLevelUpPopup(int levelsGained) {
    if (levelsGained <= 0) return;
    // The record already has the new level, so the start is counted back: level 12 after 2 gained
    // gives 10 to 12.
    const LevelUp rise{userData().level - levelsGained, userData().level};
    openReachedCity(rise);
    addLightBurst(createPopupExt7(Util::getLan("Desc_TitleUserLevelup"), makeLines(rise), [rise] { finish(rise); }));
    playGuideDialogue(rise.to);
    reportToEdition();
}

}  // namespace velmora
