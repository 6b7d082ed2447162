#pragma once

#include <functional>
#include <string>

#include "base/clock.h"
#include "base/lifetime.h"
#include "host/scene/label.h"

namespace velmora {

/// The time left in an activity whose last second is `end`: that second still belongs to it, so the text reads
/// finished only once it has passed.
std::string timeLeftUntil(EpochSeconds end);

/// Calls `show` now and then at every second of the wall clock while `owner` lives, as a countdown on show wants: it
/// reads the clock itself at each beat. Each second that `clock` shows is shown briefly: none is kept once it has
/// passed.
void showEverySecond(Owner owner, Label& clock, const std::function<void()>& show);

}  // namespace velmora
