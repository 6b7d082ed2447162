#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "drive/driver.h"

namespace velmora::bot {

/// A screen that the home screen leads to, by the outlets that open and close it.
struct Place {
    std::string_view entrance;
    std::string_view exit;
};

inline constexpr Place kMap{"main_helicopterButton", "mWorldMapBackBtn"};
inline constexpr Place kDailyRuns{"main_aliveButton", "mDailyPassBackBtn"};
inline constexpr Place kRecruitment{"main_radarButton", "mRaffleExitBtn"};
inline constexpr Place kHeroes{"mMainHeroButton", "mBtnBack"};
inline constexpr Place kSquad{"mMainFabricate", "mBackBtn"};
inline constexpr Place kWarehouse{"mMainWarehouse", "mWareHouseBackBtn"};
inline constexpr Place kMainLine{"achieveSprite", "mCloseTaskButton"};
inline constexpr Place kDailyQuests{"mTaskButton", "mCloseTaskButton"};

/// The outlet of one of many, such as "stage100102".
inline std::string outlet(std::string_view stem, Id number) { return std::string(stem) + std::to_string(number); }

void taps(Driver& game, std::initializer_list<std::string> outlets);
/// Reads dialogues, takes rewards, and follows every tip wherever it leads. A refusal by the server is an Error.
void answerPrompts(Driver& game);
void goHome(Driver& game);
/// By way of the home screen, unless it is on show already.
void visit(Driver& game, Place place);

}  // namespace velmora::bot
