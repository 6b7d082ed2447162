#pragma once

#include <array>
#include <map>
#include <string_view>

#include "base/types.h"

namespace velmora {

/// The sixteen combat attributes, by the codes that the tables use.
enum class Attr { HP = 1, ATK, ARM, RES, CS, TN, HR, DR, CD, SBL, ER, DA, DAN, PKS, PKR, HA };

inline constexpr std::array kAllAttrs{Attr::HP,  Attr::ATK, Attr::ARM, Attr::RES, Attr::CS, Attr::TN,
                                      Attr::HR,  Attr::DR,  Attr::CD,  Attr::SBL, Attr::ER, Attr::DA,
                                      Attr::DAN, Attr::PKS, Attr::PKR, Attr::HA};
/// Those that grow with a hero's level, and that equipment gives without refining.
inline constexpr std::array kMainAttrs{Attr::HP, Attr::ATK, Attr::ARM, Attr::RES};

constexpr int codeOf(Attr attr) { return static_cast<int>(attr); }
constexpr bool isMainAttr(Attr attr) { return attr <= Attr::RES; }
/// "HP", "ATK" and so on.
std::string_view shortName(Attr attr);

/// A value for each attribute: a hero's totals, or what something adds to them.
struct HeroAttrRecord {
    double HP = 0;
    double ATK = 0;
    double ARM = 0;  // Armour.
    double RES = 0;  // Resistance.
    double CS = 0;   // Critical strike.
    double TN = 0;   // Tenacity.
    double HR = 0;   // Hit rate.
    double DR = 0;   // Dodge rate.
    double CD = 0;   // Critical damage.
    double SBL = 0;  // Life steal.
    double ER = 0;   // Energy recovery.
    double DA = 0;   // Damage bonus.
    double DAN = 0;  // Damage reduction.
    double PKS = 0;  // Strength against players.
    double PKR = 0;  // Resistance against players.
    double HA = 0;   // Healing.

    // Filled only in records that are handed out for display; sums leave them alone.
    double atk_range = 1;
    double speed = 0;
    double fight_val = 0;

    double& operator[](Attr attr);
    double operator[](Attr attr) const;
    /// A code that names no attribute adds nothing.
    void add(Id code, double amount);
    HeroAttrRecord& operator+=(const HeroAttrRecord& other);
    HeroAttrRecord& operator-=(const HeroAttrRecord& other);
    bool operator==(const HeroAttrRecord&) const = default;
};

/// By hero id.
using HeroAttrTable = std::map<Id, HeroAttrRecord>;

/// The attributes' part of a hero's fight value.
double attrFightValue(const HeroAttrRecord& attrs);

}  // namespace velmora
