#pragma once

namespace velmora {

void startGame();

}  // namespace velmora
