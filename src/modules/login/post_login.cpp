#include "modules/login/post_login.h"

#include <algorithm>
#include <utility>

#include "base/settings.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/logger.h"
#include "core/routes/battle.h"
#include "core/routes/guide.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/server_time.h"
#include "core/system_timer.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/game_clock.h"
#include "data/models.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/script_log_data.h"
#include "data/squad_data.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "host/native/localization.h"
#include "host/notifications.h"
#include "link/error_popup.h"
#include "link/requests.h"
#include "link/session.h"
#include "modules/login/login_screen.h"
#include "rules/error_codes.h"

namespace velmora {
namespace {

constexpr int kLevelPastGuide = 3;
/// Between these two steps the player may touch only what the guide points at.
constexpr int kMaskedAfterStep = 1000;
constexpr int kMaskedBeforeStep = 7000;

struct Progress {
    bool enteredGame = false;
    /// In play, with nothing on show until the player's state has come.
    bool fetchingAgain = false;
};

/// The role as the SDKs are told of it.
struct RoleReport {
    std::string roleId, roleName, roleLevel;
    int zoneId = 0;
    std::string zoneName;
    VELMORA_FIELDS(roleId, roleName, roleLevel, zoneId, zoneName)
};

void reportRole(const PlayerRecord& player) {
    const Session& session = use<Session>();
    const RoleReport role{std::to_string(player.uid), player.name, std::to_string(player.level), session.LoginRegion,
                          Util::getLan("ROLE_REGION_NAME", session.LoginRegion, session.regionName())};
    use<DevicePlatform>().sdkExtraFunction({{"loginGameRole", "loginGameRole"}, {"str", encode(role).dump()}});
    if (currentEdition() != Edition::geld) return;
    EditionBridge::callStaticMethod(
        EditionBridge::GeldServerRoleInfoData{.playerId = role.roleId,
                                              .playerName = player.name,
                                              .level = player.level,
                                              .regionNumber = std::to_string(session.LoginRegion),
                                              .regionName = session.regionName(),
                                              .blank = "",
                                              .vip = std::to_string(player.vip)});
}

void registerForPush(const PlayerRecord& player) {
    std::vector<std::string> tags;
    for (std::size_t i = 0; i < std::min(player.push.size(), PUSH_MSG_TAG_STR_TBL.size()); ++i) {
        if (player.push[i] != 0) tags.emplace_back(PUSH_MSG_TAG_STR_TBL[i]);
    }
    use<DevicePlatform>().setJPushAlias(std::to_string(player.uid));
    use<DevicePlatform>().setJPushTags(join(tags, ":"));
}

void startFreeDrawCountdown(const PlayerRecord& player) {
    use<FreeDraw>().setSecondsLeft(player.next_box - player.server_time);
    sys_timer_scheduler_unregister(DecDiamCountDownTimerRAL);
    sys_timer_scheduler_register(DecDiamCountDownTimerRAL);
}

void updateUserFightVal() {
    const UserPowerRequest request{.pvp = SquadData::getFightingCapacity(SquadData::TYPE_PVP),
                                   .pve = SquadData::getFightingCapacity(SquadData::TYPE_PVE)};
    sendRequestToServerPost(request);
}

void leaveLoginScreen() {
    const auto& guide = use<GuideRoutes>();
    const int step = guide.getCurGuideIndexGL();
    if (step > kMaskedAfterStep && step < kMaskedBeforeStep) guide.GuideMaskLayer();
    use<Progress>() = {.enteredGame = true};
    switchToScreen({nullptr, step == GUIDE_ENUM_TABLE_MIN_VALUE ? guide.CartoonGuideEnter : nullptr});
}

/// A reply that claims success but lacks what the game cannot do without is a refusal too. At login the login screen
/// stays for another try; fetched again in play, nothing is on show behind the popup, so the game starts again.
bool accepted(const RawReply& reply, bool complete) {
    if (reply.ok() && complete) return true;
    if (reply.ok()) showErrorPopup(static_cast<int>(ErrorCode::serverFault));
    if (std::exchange(use<Progress>().fetchingAgain, false)) use<SessionRoutes>().logoutFromUserCenter("0");
    return false;
}

void userInfoMoreCallBack(const ReplyTo<UserInfoMoreRequest>& reply) {
    if (!accepted(reply, !reply.data.position.empty())) return;
    takeSquadsAndItems(reply.data.position, reply.data.prop);
    updateUserFightVal();
    leaveLoginScreen();
}

/// Every figure of time is counted from the server's: one out of all reason would overflow them.
bool isSensibleServerTime(EpochSeconds time) {
    constexpr EpochSeconds kYear10000 = 253'402'300'800;
    return time > 0 && time < kYear10000;
}

void userInfoCallBack(const ReplyTo<UserInfoRequest>& reply) {
    if (!accepted(reply, reply.data.uid != 0 && isSensibleServerTime(reply.data.server_time))) return;
    use<ServerTime>().init(reply.data.server_time);
    use<PlayerData>().setUserData(reply.data);
    PlayerRecord& player = userData();
    use<GameClock>().start();
    use<ScriptLogData>().init();
    InitTaskInfo();
    UpdateUserTask();

    player.guide = std::min(player.guide, kGuideOver);
    use<GuideRoutes>().initGuideCurIndexGL(player.level >= kLevelPastGuide ? kGuideOver : player.guide);
    reportRole(player);
    startFreeDrawCountdown(player);
    registerForPush(player);
    use<BattleRoutes>().resetBattleFightStatus();
    use<BattleRoutes>().resetPvpBattleFightStatus();
    sendRequestToServerPost(UserInfoMoreRequest{}, userInfoMoreCallBack, {.force = true});
}

void fetchPlayer() { sendRequestToServerPost(UserInfoRequest{}, userInfoCallBack, {.force = true}); }

void userLoginCallBack(const ReplyTo<StartGameRequest>& reply) {
    if (reply.ok()) fetchPlayer();
}

}  // namespace

void createAccount() {
    const StartGameRequest request{.stat = use<DevicePlatform>().getDeviceInfomation(),
                                   .validateStr = use<Settings>().text("validate_str"),
                                   .platform = use<Localization>().getPlatformNum()};
    sendRequestToServerPost(request, userLoginCallBack, {.keepLine = true});
}

bool hasEnteredGame() { return use<Progress>().enteredGame; }

// What is on show may hold records that the new ones replace, so it goes first; the guide starts again from the big
// step that the server has stored, as after a login. A fetch whose own reply could not be taken in is not tried again
// and again: the game starts again instead.
void fetchPlayerAgain() {
    const bool inPlay = hasEnteredGame() && use<Session>().SESSION_KEY && CurrentExitFunc() != LoginLayerExit;
    if (!inPlay) return;
    if (std::exchange(use<Progress>().fetchingAgain, true)) return use<SessionRoutes>().logoutFromUserCenter("0");
    linfo("fetching the player again");
    use<NotificationCenter>().post(NotifycationBattleExitBySDK);
    leaveCurrentScreen();
    // The activities' totals missed what that reply did: the home screen fetches them anew.
    use<ActivityCenterData>().clear();
    fetchPlayer();
}

}  // namespace velmora
