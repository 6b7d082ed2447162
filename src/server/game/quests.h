#pragma once

#include "server/call.h"

namespace velmora::server {

/// Lists every quest that the player's level and claims so far have opened.
void listDueQuests(Call& call);
void renewDailyQuests(Call& call);

/// Counts on the daily quest of that type. What was done decides it, not the `qid` that a request names.
void countQuest(Call& call, int qtype, std::int64_t times = 1);

/// Refuses a quest that is not listed or not done; otherwise it is off the list for today, or for good.
const QuestConfig& claimQuest(Call& call, Id questId);

}  // namespace velmora::server
