#pragma once

namespace velmora {

/// The comic that greets a new player and runs on into the first battle.
void CartoonGuideEnter();

}  // namespace velmora
