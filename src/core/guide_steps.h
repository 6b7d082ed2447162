#pragma once

#include "rules/constants.h"

namespace velmora {

/// The steps of the new-player guide, in the order played, whatever the digits in their names say. The server keeps
/// only the big steps, which are the whole thousands.
enum GuideStep : int {
    /// The comic, and a first battle with borrowed heroes.
    GUIDE_FIRST = 0,
    GUIDE_FIRST_1,
    GUIDE_FIRST_2,
    GUIDE_FIRST_5,
    GUIDE_FIRST_7,
    GUIDE_FIRST_3,
    GUIDE_FIRST_6,
    GUIDE_FIRST_8,
    GUIDE_FIRST_4,

    /// A hero is recruited with a card.
    GUIDE_SECOND = 1000,
    GUIDE_SECOND_1,
    GUIDE_SECOND_2,
    GUIDE_SECOND_6,
    GUIDE_SECOND_3,
    GUIDE_SECOND_4,
    GUIDE_SECOND_5,
    GUIDE_SECOND_7,
    GUIDE_SECOND_8,

    /// A hero is recruited with the free diamond draw.
    GUIDE_THREE = 2000,
    GUIDE_THREE_1,
    GUIDE_THREE_2,
    GUIDE_THREE_5,
    GUIDE_THREE_8,
    GUIDE_THREE_7,
    GUIDE_THREE_3,
    GUIDE_THREE_4,
    GUIDE_THREE_6,

    /// One of them joins the squad.
    GUIDE_FOUR = 3000,
    GUIDE_FOUR_1,
    GUIDE_FOUR_2,
    GUIDE_FOUR_16,
    GUIDE_FOUR_3,
    GUIDE_FOUR_4,
    GUIDE_FOUR_17,
    GUIDE_FOUR_5,
    GUIDE_FOUR_6,
    GUIDE_FOUR_18,
    GUIDE_FOUR_7,
    GUIDE_FOUR_8,
    GUIDE_FOUR_19,

    /// The other joins the squad.
    GUIDE_FIVE = 4000,
    GUIDE_FIVE_1,
    GUIDE_FIVE_2,
    GUIDE_FIVE_10,
    GUIDE_FIVE_3,
    GUIDE_FIVE_4,
    GUIDE_FIVE_11,
    GUIDE_FIVE_5,
    GUIDE_FIVE_6,
    GUIDE_FIVE_12,
    GUIDE_FIVE_7,
    GUIDE_FIVE_13,
    GUIDE_FIVE_8,
    GUIDE_FIVE_9,
    GUIDE_FIVE_14,

    /// The squad wins a stage of the campaign.
    GUIDE_SIX = 5000,
    GUIDE_SIX_1,
    GUIDE_SIX_2,
    GUIDE_SIX_11,
    GUIDE_SIX_3,
    GUIDE_SIX_4,
    GUIDE_SIX_12,
    GUIDE_SIX_5,
    GUIDE_SIX_6,
    GUIDE_SIX_13,
    GUIDE_SIX_7,
    GUIDE_SIX_8,
    GUIDE_SIX_9,
    GUIDE_SIX_10,
    GUIDE_SIX_15,

    /// A hero is given an item.
    GUIDE_SEVEN = 6000,
    GUIDE_SEVEN_1,
    GUIDE_SEVEN_2,
    GUIDE_SEVEN_9,
    GUIDE_SEVEN_3,
    GUIDE_SEVEN_4,
    GUIDE_SEVEN_10,
    GUIDE_SEVEN_5,
    GUIDE_SEVEN_6,
    GUIDE_SEVEN_11,
    GUIDE_SEVEN_7,
    GUIDE_SEVEN_8,
    GUIDE_SEVENT_12,

    /// The player takes a name, and sees the quests.
    GUIDE_EIGHT = 7000,
    GUIDE_EIGHT_1,
    GUIDE_EIGHT_2,
    GUIDE_EIGHT_3,
    GUIDE_EIGHT_4,
    GUIDE_EIGHT_8,
    GUIDE_EIGHT_9,

    GUIDE_END_INDEX = kGuideOver,
};

inline constexpr int GUIDE_ENUM_TABLE_MIN_VALUE = GUIDE_FIRST;
inline constexpr int GUIDE_ENUM_TABLE_MAX_VALUE = GUIDE_END_INDEX;

}  // namespace velmora
