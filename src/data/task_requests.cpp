#include "core/global_events.h"
#include "core/user_data.h"
#include "data/game_clock.h"
#include "data/rewards.h"
#include "data/task_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

void gainExperience(const PlayerExpGain& gain) {
    if (gain.add_exp <= 0) return;
    userData().exp = gain.exp;
    use<GameClock>().GainLevels(gain.levelup, gain.level);
}

void applyAward(Id questId, const QuestAwardRequest::Reply& award) {
    requireKnownRewards(award.prop);  // A damaged claim is claimed again, and taken in whole only then.
    auto& tasks = use<TaskData>();
    gainExperience(award.exp);
    tasks.removeTaskByCfgId(questId);
    tasks.addTasks(award.new_, true);
    CommonAddProp(award.prop);
    CommonDiamondRefreshFuc();
    tasks.updateAllMainLineTasks();
}

}  // namespace

bool TaskData::requestAward(Id questId, Callback<const QuestAwardRequest::Reply&> callback) {
    if (_awardAwaited != 0) return false;
    const auto onReply = [questId, callback](const ReplyTo<QuestAwardRequest>& reply) {
        auto& tasks = use<TaskData>();
        if (tasks._awardAwaited == questId) tasks._awardAwaited = 0;
        if (!reply.ok()) return;
        applyAward(questId, reply.data);
        callback(reply.data);
    };
    // The server may have paid all the same, so the claim is repeated on the main path, which insists on an answer.
    const auto onFailure = [questId, onReply] {
        whenLineIsFree(wholeRun(),
                       [=] { sendRequestToServerPost(QuestAwardRequest{.qid = questId, .again = 1}, onReply); });
    };
    if (!sendRequestToServerPort2(QuestAwardRequest{.qid = questId}, onReply, onFailure)) return false;
    _awardAwaited = questId;
    return true;
}

}  // namespace velmora
