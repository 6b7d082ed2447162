#pragma once

#include "host/scene/node.h"
#include "rules/records.h"

namespace velmora {

/// Fills a hero detail widget, whose parts are found by their tags:
///
///     33/1  name         35/1  health    35/4  range (optional)       35/20/i/2  icon of skill i, 1 to 3
///     34/1  head         35/2  attack    35/5  interval (optional)    35/20/i/3  its level (optional)
///     34/3  level        35/3  armour (optional)   35/6  resistance   35/20/i/4  the button of its tip
namespace HeroCommon {

/// Without a hero the name, level and head are emptied, and the rest stays. With `tipEnabled` a held skill shows its
/// name, in `tipParent` or else above the popups.
void fillDetail(Node& widget, const HeroPtr& hero, bool tipEnabled = false, Handle<> tipParent = {});

}  // namespace HeroCommon
}  // namespace velmora
