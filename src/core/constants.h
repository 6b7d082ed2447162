#pragma once

#include <array>
#include <string_view>

namespace velmora {

// Touch priorities. The lowest number is served first.
inline constexpr int BASELAYER_PRIORITY = 0;
inline constexpr int MIDLAYER_PRIORITY = -10000;
inline constexpr int COMPOPUP_PRIORITY = -15000;
inline constexpr int POPUP_BTN_PRIORITY = -20000;
inline constexpr int NETWORK_PRIORITY = -20000;
inline constexpr int MESSAGEBOX_PRIORITY = -20000;
inline constexpr int ALERT_PRIORITY = -30000;
inline constexpr int GUIDE_PRIORITY = -40000;

inline constexpr float DEFAULT_MUSIC_VOLUMN = 0.8f;

/// Where the current battle was entered from.
enum StageEntryType {
    STATE_TYPE_WORLD_MAP = 1,
    STATE_TYPE_DAILY_TASK = 2,
    STATE_TYPE_GUARD_WAR = 3,
    STATE_TYPE_HERO_INFO = 4,
    STATE_TYPE_FRIEND = 5,
    STATE_TYPE_ALIVE = 6,
    STATE_TYPE_ARENA = 7,
    STATE_TYPE_NEW_PLAYER = 8,
    STATE_TYPE_PlUNDER_BATTLE = 9,
};

/// The currency of a price: gold, diamonds or friendship points.
enum PriceCurrency { CURRENCY_TYPE_G = 1, CURRENCY_TYPE_C = 2, CURRENCY_TYPE_F = 3 };

/// In the order of the flags of the player's `push` list.
inline constexpr std::array<std::string_view, 6> PUSH_MSG_TAG_STR_TBL{"_FULLENG",   "_LUNCH",  "_REFSHOP",
                                                                      "_FIRENDMSG", "_DINNER", "_PLUNDER"};

/// The player levels that open a new-function tip.
inline constexpr std::array NewFunctionLevel{9, 10, 12, 13, 14, 15, 25, 30};

}  // namespace velmora
