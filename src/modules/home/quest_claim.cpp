/*
 * Carries a quest claim from the tap to its reply. A tap sends a request unless one is still
 * awaited or the quest is not done. The reply first runs the guide steps, if the home screen is
 * there, and then the toast, the quest list, the dots, the level-up popup and the sound.
 */
#include "modules/home/quest_claim.h"

#include <array>

#include "components/level_up_popup.h"
#include "core/routes/guide.h"
#include "core/toast.h"
#include "core/unlock_levels.h"
#include "core/util.h"
#include "host/audio/audio.h"
#include "modules/home/home_screen.h"
#include "modules/home/left_column.h"
#include "modules/home/quest_panel.h"
#include "modules/home/red_dots.h"
#include "modules/home/screen_entries.h"
#include "rules/api/home.h"
#include "rules/lists.h"

namespace velmora {
namespace {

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

// Quests outside the table end here, as do those whose guide is already over. For quest 13004,
// dialogue 4007 is entered with onMainLayerFabricateClicked as its follow-up; NewFuncGuideEnd is
// called right after that, without waiting for the follow-up.
void introduceFeature(Id questId) {
    const Introduction* introduction = findBy(kIntroductions, &Introduction::quest, questId);
    if (!introduction) return;
    const auto& guide = use<GuideRoutes>();
    const int tag = GetNewFuncTagByLevel(introduction->trigger);
    if (guide.IsNewFuncEnd(tag)) return;
    guide.TalkLayerEnter(introduction->dialogue, introduction->followUp, true);
    guide.NewFuncGuideEnd(tag);
}

/// No busy layer covers a claim, so the player may have left the home screen by now.
void TaskAwardCallBack(Id questId, const QuestAwardRequest::Reply& award) {
    if (homeView()) {
        introduceFeature(questId);
        use<GuideRoutes>().setGuideEquipList(award.prop);
        use<GuideRoutes>().GetEquipTips();
    }
    CommonNote(Util::getLan("Desc_RewardSuccess"));
    UpdateTaskInfo();
    SetTaskNotice();
    SetWarehouseNotice();
    UserLevelUpPopup(award.exp.levelup);
    use<Audio>().playEffect("sound/other/success1.mp3");
}

}  // namespace

void TaskUpinsideClick(const TaskInfo& task) {
    auto& tasks = use<TaskData>();
    // Tested before bDone, so that a second tap during a claim stays silent instead of raising a
    // toast.
    if (tasks.awaitsAward()) return;
    if (!task.bDone) return CommonNote(Util::getLan("Desc_TaskNotDone"), NoteType::unique);
    // The id is copied because the reply comes later, when the task reference may no longer be
    // valid.
    const Id id = task.staticData->id;
    tasks.requestAward(id, {wholeRun(), [id](const QuestAwardRequest::Reply& award) { TaskAwardCallBack(id, award); }});
}

void renewClaimGuard() { use<TaskData>().forgetAwaitedAward(); }

}  // namespace velmora
