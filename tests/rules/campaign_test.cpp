#include <gtest/gtest.h>

#include <memory>

#include "rules/campaign.h"

namespace velmora {
namespace {

PassPtr record(Id id, int state) { return std::make_shared<PassRecord>(PassRecord{.id = id, .state = state}); }

TEST(WonStages, AnswersAsTheRecordsAreSearchedOneByOne) {
    PlayerRecord player;
    player.pve_pass = {
        record(1, PVE_STAGE_STATE_FINISH), record(2, PVE_STAGE_STATE_OPEN),
        record(3, PVE_STAGE_STATE_OPEN),  // A repeated id: the first record counts, won or not.
        record(3, PVE_STAGE_STATE_FINISH), record(4, PVE_STAGE_STATE_FINISH),
        record(4, PVE_STAGE_STATE_OPEN),   record(0, PVE_STAGE_STATE_FINISH),  // A record that came without an id.
    };
    const WonStages won(player);
    const struct {
        Id stage;
        bool won;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, true}, {0, true}, {5, false}};
    for (const auto& [stage, expected] : cases) {
        EXPECT_EQ(won(stage), expected) << "stage " << stage;
        EXPECT_EQ(isStageWon(player, stage), expected) << "stage " << stage;
    }
}

}  // namespace
}  // namespace velmora
