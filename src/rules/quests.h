#pragma once

#include "rules/records.h"
#include "rules/tables.h"

namespace velmora {

struct QuestProgress {
    std::int64_t num = 0;
    std::int64_t numMax = 0;
    bool done = false;
};

/// Worked out from what the player has. A type without a rule is never done.
QuestProgress mainQuestProgress(const QuestConfig& quest, const PlayerRecord& player);

}  // namespace velmora
