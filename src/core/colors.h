#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/gfx/geometry.h"

namespace velmora {

inline constexpr Color COLOR_BLACK{0, 0, 0};
inline constexpr Color COLOR_WHITE{255, 255, 255};
inline constexpr Color COLOR_GREEN{0, 255, 45};
inline constexpr Color COLOR_BLUE{0, 230, 255};
inline constexpr Color COLOR_PURPLE{220, 0, 255};
inline constexpr Color COLOR_ORANGE{255, 160, 0};
inline constexpr Color COLOR_RED{255, 0, 0};
inline constexpr Color COLOR_CYAN{0, 255, 255};
inline constexpr Color COLOR_GRAY{100, 100, 100};
inline constexpr Color COLOR_YELLOW{255, 255, 100};
inline constexpr Color COLOR_BUTTON_NORMAL{255, 248, 153};
/// The tints of a disabled and of an enabled button.
inline constexpr Color COLOR_DISABLE{70, 70, 70};
inline constexpr Color COLOR_ENABLE{255, 255, 255};

/// The alpha of the black layer behind popups.
inline constexpr std::uint8_t OPACITY_NORMAL = 180;
inline constexpr Color kPopupDim{0, 0, 0, OPACITY_NORMAL};
inline constexpr Color kTransparent{0, 0, 0, 0};

/// Colours by an index from 1. Any other index gives white.
template <std::size_t N>
struct Palette {
    std::array<Color, N> colors;

    constexpr Color operator[](int index) const {
        return index >= 1 && index <= static_cast<int>(N) ? colors[index - 1] : COLOR_WHITE;
    }
};

inline constexpr Palette<5> PROP_QUALITY_COLOR{{COLOR_WHITE, COLOR_GREEN, COLOR_BLUE, COLOR_PURPLE, COLOR_ORANGE}};
inline constexpr Palette<6> HERO_GRADE_COLOR{
    {COLOR_WHITE, COLOR_GREEN, COLOR_BLUE, COLOR_PURPLE, COLOR_ORANGE, COLOR_RED}};
/// The colours of the marquee.
inline constexpr Palette<6> COLOR_NOTICE{
    {COLOR_RED, Color{21, 255, 21}, Color{51, 204, 255}, Color{254, 102, 255}, Color{247, 233, 55}, COLOR_RED}};

constexpr Color GetPropQualityColor(int quality) { return PROP_QUALITY_COLOR[quality]; }

/// The colour of a hero's quality, which counts from 0.
Color GetFinalHeroQualityColor(int quality);
/// The hero's display name, with "+1" and so on for the steps within a colour.
std::string GetFinalHeroName(std::string_view nameKey, int quality);

/// An index into HERO_GRADE_COLOR.
int GetColorByGrade(int grade);
/// The frame of a hero's quality border.
std::string GetQualityByGrade(int grade);

}  // namespace velmora
