/*
 * Declares how the raffle layer opens and closes, and the recruit routes' wiring.
 */
#pragma once

namespace velmora {

void RaffleLayerEnter();
void RaffleLayerExit();

void wireRecruitRoutes();

}  // namespace velmora
