#pragma once

#include <vector>

#include "rules/api/campaign.h"
#include "server/call.h"

// The daily copies follow the server's day. The score battle follows the evening of the machine that the server runs
// on, because the client judges its window by the device's own time zone.
namespace velmora::server {

std::vector<DailyCopyRecord> dailyCopies(const Call& call);
/// Refuses a copy that rests today, or whose entries are used up.
void requireDailyEntry(const Call& call, Id sceneId);

RaidRecord raidRecord(const Call& call);
/// Refuses outside the window, and below the score battle's level.
void requireRaidOpen(const Call& call);
/// Keeps the evening's best score, and starts the wait for the squad to revive.
void recordRaidFight(Call& call, Amount score);
RankBoard raidBoard(const Call& call);
/// Pays the rank of an earlier evening, once; empty when nothing is due.
RewardList payRaidPrize(Call& call);

}  // namespace velmora::server
