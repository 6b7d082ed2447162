#pragma once

/// Features that a build can switch off.
namespace velmora::ModuleEnabled {

inline constexpr bool EQIP_DECOMPOSE = true;
/// Refining equipment.
inline constexpr bool SUCCINCT = true;
inline constexpr bool BOOK = true;
inline constexpr bool BOOK_EXCHANGE = true;
inline constexpr bool HERO_EQUIP_QUICK_COMPOSE = true;
/// Advancing heroes to orange.
inline constexpr bool HERO_AVD_YELLOW = true;

}  // namespace velmora::ModuleEnabled
