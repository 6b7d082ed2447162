#include "modules/home/quest_row.h"

#include <fmt/core.h>

#include "components/energy_display.h"
#include "core/node_effects.h"
#include "core/user_data.h"
#include "core/util.h"
#include "host/ui.h"
#include "modules/home/quest_claim.h"

namespace velmora {
namespace {

std::string progressText(const TaskInfo& task) {
    const int cardDays = userData().vip_card_time;
    switch (task.staticData->qtype) {
        case TASK_TYPE_ENERGY_EVERYDAY: return Util::getLan("Desc_TaskTimeNotUp");
        case TASK_TYPE_MONTH_CARD:
            return cardDays > 0 ? Util::getLan("Desc_MonthCardLeft_u", cardDays) : Util::getLan("Desc_NoMonthCard");
        default: return fmt::format("{}{}/{}", Util::getLan("Desc_TaskStage"), task.num, task.numMax);
    }
}

void addReward(Node& line, const std::string& frame, const std::string& amount) {
    const Layout reward = loadLayout("ccb/TaskReward.ccbi");
    reward.get<Sprite>("mRewardIcon").setFrame(frame);
    reward.setText("mRewardAmount", amount);
    line.addChild(reward.get("mReward").detach());
}

void describe(const Layout& row, const QuestConfig& quest) {
    row.get<Sprite>("mTaskIcon").setFrame(quest.icon);
    const auto plate = [](int questClass) {
        switch (questClass) {
            case kMainQuest: return "task_titleblue.png";
            case kDailyQuest: return "task_titlepurple.png";
            default: return "task_titlegreen.png";
        }
    };
    row.get<Sprite>("mTaskPlate").setFrame(plate(quest.quest_class));
    row.setText("mTaskName", Util::getLan(quest.name));
    row.setText("mTaskDesc", Util::getLan(quest.desc));
    Node& rewards = row.get("mTaskRewards");
    if (quest.award_exp != 0) addReward(rewards, "settlement_exp1.png", std::to_string(quest.award_exp));
    for (const PropCount& prize : quest.award_prop) {
        addReward(rewards, fmt::format("{}_prop_icon.png", prize.prop_id), fmt::format("x{}", prize.num));
    }
}

void showState(const Layout& row, const TaskInfo& task) {
    const int qtype = task.staticData->qtype;
    row.get<Button>("mTaskRowButton").setFrame(task.bDone ? "row_selected.png" : "row.png");
    row.get("mTaskClaimButton").setVisible(task.bDone);
    row.get("mTaskGotoButton").setVisible(!task.bDone && task.guideFunc);
    row.get("mTaskProgress").setVisible(!task.bDone);
    row.setText("mTaskProgress", progressText(task));
    row.get("mTaskBarBack")
        .setVisible(!task.bDone && qtype != TASK_TYPE_ENERGY_EVERYDAY && qtype != TASK_TYPE_MONTH_CARD);
    row.get<ProgressBar>("mTaskBar").setPercentage(percent(task.num, task.numMax));
    row.get("mTaskNewBadge").setVisible(task.bNew);
}

}  // namespace

Ref<Node> makeQuestRow(const TaskInfoPtr& task) {
    const Layout row =
        loadLayout("ccb/TaskRow.ccbi", {{"onClaimClicked", [task](Button&) { TaskUpinsideClick(*task); }},
                                        {"onGotoClicked", [task](Button&) { task->guideFunc(); }}});
    row.root()->setName(fmt::format("quest{}", task->staticData->id));
    describe(row, *task->staticData);
    showState(row, *task);
    if (task->bNew) {
        Node& face = row.get("mTaskRowButton");
        face.setVisible(false);
        PopubShow(face, POPUP_SHOW_SCALE_REMEMBER);
    }
    return row.root();
}

}  // namespace velmora
