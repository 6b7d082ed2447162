/*
 * Builds a quest's row from its layout in two passes: describe fills in the quest's fixed data,
 * and showState what depends on its progress. The live row and the one for pictures share both
 * passes, so a change there reaches both. Only the live row gets a name, handlers, press feedback
 * and the entrance of a new quest. Its claim button and its body both end in TaskUpinsideClick.
 */
#include "modules/home/quest_row.h"

#include <fmt/core.h>

#include "components/energy_display.h"
#include "core/layout_parts.h"
#include "core/node_effects.h"
#include "core/user_data.h"
#include "core/util.h"
#include "host/ui.h"
#include "modules/home/quest_claim.h"

namespace velmora {
namespace {

// Energy and month-card quests show a sentence instead of a count, and a month card with 0 days or
// fewer reads as none. Other quests show their numbers: num 3 and numMax 10 give the stage label
// followed by 3/10.
std::string progressText(const TaskInfo& task) {
    const int cardDays = userData().vip_card_time;
    switch (task.staticData->qtype) {
        case TASK_TYPE_ENERGY_EVERYDAY: return Util::getLan("Desc_TaskTimeNotUp");
        case TASK_TYPE_MONTH_CARD:
            return cardDays > 0 ? Util::getLan("Desc_MonthCardLeft_u", cardDays) : Util::getLan("Desc_NoMonthCard");
        default: return fmt::format("{}{}/{}", Util::getLan("Desc_TaskStage"), task.num, task.numMax);
    }
}

constexpr float kPressedScale = 0.95f;
constexpr float kPressSeconds = 0.05f;
// Tags the scale action, so that scaleTo can stop the one under way without touching other actions
// on the button.
constexpr int kPressAction = 0x7072;

constexpr Size kExpBadge{89, 41};
/// Item icons are drawn at that share of their size.
constexpr Size kPropIcon{113, 113};
constexpr float kPropIconScale = 0.4f;

// The layout is loaded for its mReward node alone, which is filled in and then detached so that it
// can hang on the given line. Size and scale multiply: a prop icon of 113 at 0.4 shows about 45
// wide.
void addReward(Node& line, const std::string& frame, const std::string& amount, Size size, float scale = 1) {
    const Layout reward = loadLayout("ccb/TaskReward.ccbi");
    auto& icon = layoutPart<Sprite>(reward, "mRewardIcon");
    icon.setFrame(frame);
    icon.setSize(size);
    icon.setScale(scale);
    reward.setText("mRewardAmount", amount);
    line.addChild(layoutPart(reward, "mReward").detach());
}

void describe(const Layout& row, const QuestConfig& quest) {
    layoutPart<Sprite>(row, "mTaskIcon").setFrame(quest.icon);
    const auto plate = [](int questClass) {
        switch (questClass) {
            case kMainQuest: return "task_titleblue.png";
            case kDailyQuest: return "task_titlepurple.png";
            default: return "task_titlegreen.png";
        }
    };
    layoutPart<Sprite>(row, "mTaskPlate").setFrame(plate(quest.quest_class));
    row.setText("mTaskName", Util::getLan(quest.name));
    row.setText("mTaskDesc", Util::getLan(quest.desc));
    Node& rewards = layoutPart(row, "mTaskRewards");
    // A quest without experience gets no badge. A prize of 3 of prop 12 takes the frame
    // 12_prop_icon.png and the text x3.
    if (quest.award_exp != 0) addReward(rewards, "settlement_exp1.png", std::to_string(quest.award_exp), kExpBadge);
    for (const PropCount& prize : quest.award_prop) {
        addReward(rewards, fmt::format("{}_prop_icon.png", prize.prop_id), fmt::format("x{}", prize.num), kPropIcon,
                  kPropIconScale);
    }
}

void showState(const Layout& row, const TaskInfo& task) {
    const int qtype = task.staticData->qtype;
    layoutPart<Button>(row, "mTaskRowButton").setFrame(task.bDone ? "row_selected.png" : "row.png");
    layoutPart(row, "mTaskClaimButton").setVisible(task.bDone);
    // The goto handler in makeQuestRow calls guideFunc unchecked, so this condition keeps the
    // button hidden when there is none to call.
    layoutPart(row, "mTaskGotoButton").setVisible(!task.bDone && task.guideFunc);
    layoutPart(row, "mTaskProgress").setVisible(!task.bDone);
    row.setText("mTaskProgress", progressText(task));
    // These are the two types for which progressText gives no count; a new type without one has to
    // be added in both places.
    layoutPart(row, "mTaskBarBack")
        .setVisible(!task.bDone && qtype != TASK_TYPE_ENERGY_EVERYDAY && qtype != TASK_TYPE_MONTH_CARD);
    layoutPart<ProgressBar>(row, "mTaskBar").setPercentage(percent(task.num, task.numMax));
    layoutPart(row, "mTaskNewBadge").setVisible(task.bNew);
}

/// A pressed row shrinks a little, and comes back when the touch leaves it or ends; a release on it claims.
void pressable(Button& row, const TaskInfoPtr& task) {
    const auto scaleTo = [](Button& button, float scale) {
        // Stops the previous scaling first, so that a quick release does not leave two actions
        // pulling the row in opposite directions.
        button.stopAction(kPressAction);
        button.run(act::scaleTo(kPressSeconds, scale), kPressAction);
    };
    row.on(ButtonEvent::down, [scaleTo](Button& button) { scaleTo(button, kPressedScale); });
    // The release inside is not among these, as it has its own handler that also claims.
    for (const ButtonEvent back : {ButtonEvent::cancel, ButtonEvent::dragExit, ButtonEvent::upOutside}) {
        row.on(back, [scaleTo](Button& button) { scaleTo(button, 1); });
    }
    // Holds its own copy of the task pointer, since the reference passed in need not outlive this
    // call.
    row.on(ButtonEvent::upInside, [scaleTo, task](Button& button) {
        scaleTo(button, 1);
        TaskUpinsideClick(*task);
    });
}

}  // namespace

Ref<Node> makeQuestRow(const TaskInfoPtr& task) {
    const Layout row =
        loadLayout("ccb/TaskRow.ccbi", {{"onClaimClicked", [task](Button&) { TaskUpinsideClick(*task); }},
                                        {"onGotoClicked", [task](Button&) { task->guideFunc(); }}});
    row.root()->setName(fmt::format("quest{}", task->staticData->id));
    pressable(layoutPart<Button>(row, "mTaskRowButton"), task);
    describe(row, *task->staticData);
    showState(row, *task);
    if (task->bNew) {
        // Only the face is hidden and handed to the entrance effect; the root keeps its place in
        // the list meanwhile.
        Node& face = layoutPart(row, "mTaskRowButton");
        face.setVisible(false);
        PopubShow(face, POPUP_SHOW_SCALE_REMEMBER);
    }
    return row.root();
}

// Nothing here captures the task, so a caller may pass a local copy, as questListAhead does.
Ref<Node> makeQuestRowForPictures(const TaskInfo& task) {
    const Layout row = loadForPictures("ccb/TaskRow.ccbi");
    describe(row, *task.staticData);
    showState(row, task);
    return row.root();
}

}  // namespace velmora
