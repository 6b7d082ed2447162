#include "modules/home/quest_claim.h"

#include <array>

#include "components/level_up_popup.h"
#include "core/global_events.h"
#include "core/routes/guide.h"
#include "core/toast.h"
#include "core/unlock_levels.h"
#include "core/util.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/rewards.h"
#include "host/audio/audio.h"
#include "link/requests.h"
#include "modules/home/home_screen.h"
#include "modules/home/left_column.h"
#include "modules/home/quest_panel.h"
#include "modules/home/red_dots.h"
#include "modules/home/screen_entries.h"
#include "rules/api/home.h"
#include "rules/lists.h"

namespace velmora {
namespace {

struct ClaimGuard {
    /// The quest whose claim awaits its reply; 0 for none.
    Id AwardTaskId = 0;
};

/// A main-line quest whose first claim introduces a feature, and then leads to it.
struct Introduction {
    Id quest;
    int trigger;
    Id dialogue;
    void (*followUp)();
};

constexpr auto kIntroductions = std::to_array<Introduction>({
    {13001, BOX_USE_1, 4003, onOpenChestClicked},
    {13004, WEAR_EQUIP_1, 4007, onMainLayerFabricateClicked},
    {13005, EQUIP_STRENGTHEN_1, 4013, onIntensifyClicked},
});

void introduceFeature(Id questId) {
    const Introduction* introduction = findBy(kIntroductions, &Introduction::quest, questId);
    if (!introduction) return;
    const auto& guide = use<GuideRoutes>();
    const int tag = GetNewFuncTagByLevel(introduction->trigger);
    if (guide.IsNewFuncEnd(tag)) return;
    guide.TalkLayerEnter(introduction->dialogue, introduction->followUp, true);
    guide.NewFuncGuideEnd(tag);
}

void gainExperience(const PlayerExpGain& gain) {
    if (gain.add_exp <= 0) return;
    userData().exp = gain.exp;
    use<GameClock>().GainLevels(gain.levelup, gain.level);
}

void releaseGuard(Id questId) {
    if (use<ClaimGuard>().AwardTaskId == questId) renewClaimGuard();
}

/// No busy layer covers a claim, so the player may have left the home screen by now.
void TaskAwardCallBack(Id questId, const QuestAwardRequest::Reply& award) {
    requireKnownRewards(award.prop);  // A damaged claim is claimed again, and taken in whole only then.
    const bool atHome = homeView() != nullptr;
    if (atHome) introduceFeature(questId);
    gainExperience(award.exp);
    use<TaskData>().removeTaskByCfgId(questId);
    use<TaskData>().addTasks(award.new_, true);
    CommonAddProp(award.prop);
    if (atHome) {
        use<GuideRoutes>().setGuideEquipList(award.prop);
        use<GuideRoutes>().GetEquipTips();
    }
    CommonNote(Util::getLan("Desc_RewardSuccess"));
    CommonDiamondRefreshFuc();
    use<TaskData>().updateAllMainLineTasks();
    UpdateTaskInfo();
    SetTaskNotice();
    SetWarehouseNotice();
    UserLevelUpPopup(award.exp.levelup);
    use<Audio>().playEffect("sound/other/success1.mp3");
}

}  // namespace

void TaskUpinsideClick(const TaskInfo& task) {
    Id& awaited = use<ClaimGuard>().AwardTaskId;
    if (awaited != 0) return;
    if (!task.bDone) return CommonNote(Util::getLan("Desc_TaskNotDone"), NoteType::unique);

    const Id id = task.staticData->id;
    const auto onReply = [id](const ReplyTo<QuestAwardRequest>& reply) {
        releaseGuard(id);
        if (reply.ok()) TaskAwardCallBack(id, reply.data);
    };
    // The server may have paid all the same, so the claim is repeated on the main path, which insists on an answer.
    const auto onFailure = [id, onReply] {
        whenLineIsFree(wholeRun(), [=] { sendRequestToServerPost(QuestAwardRequest{.qid = id, .again = 1}, onReply); });
    };
    if (sendRequestToServerPort2(QuestAwardRequest{.qid = id}, onReply, onFailure)) awaited = id;
}

void renewClaimGuard() { use<ClaimGuard>() = {}; }

}  // namespace velmora
