#pragma once

#include "core/routes/battle.h"
#include "drive/driver.h"

namespace velmora {

// Ways into and through battles that journeys, pictures and benchmarks share.

/// Enters a stage as its panel would, reads its opening dialogue, and waits until the fight is running.
void startStage(Driver& game, Id stageId, StageEntryType from = STATE_TYPE_WORLD_MAP);
/// Wins the stage that is being entered with three stars, and taps through what follows until the outlet shows.
void winStageAtOnce(Driver& game, std::string_view outlet);
/// Taps the arena's building and waits for its opponents.
void openArena(Driver& game);
/// Taps that opponent of the arena, from 1, and waits for its squad.
void chooseOpponent(Driver& game, int place);
/// Challenges the weakest of the arena's opponents, as the arena screen would, and waits likewise.
OpponentRecord startArenaFight(Driver& game);
/// Fights that same opponent as a guard of the dungeon who has that share of its health.
void startPlunderFight(Driver& game, double health);
void awaitFight(Driver& game);
/// Leaves through the pause panel.
void retreat(Driver& game);
/// Taps every skill that is lit. Answers with the number of taps.
int castLitSkills(Driver& game);
/// The same with each that lights up, until the outlet shows.
int castSkillsUntil(Driver& game, std::string_view outlet);
/// The same until the fight is over, won (the settlement) or lost (the advice).
int castSkillsUntilTheEnd(Driver& game);

}  // namespace velmora
