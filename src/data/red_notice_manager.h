#pragma once

namespace velmora {

/// Whether the player's notification list has an entry of that action with a value above 0.
bool IsNeedRed(int action);
/// Sets the value of the first such entry to 0, on the client only.
void ResetActionRed(int action);
/// Whether the weekly sign-in has something to claim: today's reward, its double, or the extra gift.
bool IsNeedWeekNotice();

/// Whether each red dot of the home screen is lit. Each call scans the player's data: ask on events, not each frame.
namespace RedNoticeManager {

bool heroNotice();
bool squadsNotice();
bool friendNotice();
bool wareHouseNotice();
bool dailyTaskNotice();
bool mainTaskNotice();
bool activityNotice();
bool activityNoticeWithType(int type);
/// The draw that a card pays for.
bool summonHero1Notice();
/// The diamond draw, when it is free or discounted.
bool summonHero2Notice();
bool summonHeroNotice();
bool mallNotice();
bool limitPveNotice();

/// Any but those of the limited stages and of single activities.
bool hasNotice();

}  // namespace RedNoticeManager
}  // namespace velmora
