/*
 * One table ties each attribute's code to its short name, field and fight weight. Lookups by code
 * go through infoOf, while sums walk the whole table; the display fields have no row and so stay
 * untouched.
 */
#include "rules/attributes.h"

#include <cmath>

namespace velmora {
namespace {

struct AttrInfo {
    std::string_view name;
    double HeroAttrRecord::*field;
    double fightWeight;
};

using R = HeroAttrRecord;
// Rows must stand in the order of the codes, since infoOf finds a row by position: ATK, code 2, is
// at index 1.
constexpr std::array<AttrInfo, kAllAttrs.size()> kInfos{{
    {"HP", &R::HP, 1},
    {"ATK", &R::ATK, 10},
    {"ARM", &R::ARM, 10},
    {"RES", &R::RES, 10},
    {"CS", &R::CS, 10},
    {"TN", &R::TN, 10},
    {"HR", &R::HR, 10},
    {"DR", &R::DR, 10},
    {"CD", &R::CD, 20},
    {"SBL", &R::SBL, 20},
    {"ER", &R::ER, 20},
    {"DA", &R::DA, 20},
    {"DAN", &R::DAN, 20},
    {"PKS", &R::PKS, 30},
    {"PKR", &R::PKR, 30},
    {"HA", &R::HA, 0},
}};

const AttrInfo& infoOf(Attr attr) { return kInfos.at(static_cast<std::size_t>(codeOf(attr) - 1)); }

}  // namespace

std::string_view shortName(Attr attr) { return infoOf(attr).name; }

double& HeroAttrRecord::operator[](Attr attr) { return this->*infoOf(attr).field; }

double HeroAttrRecord::operator[](Attr attr) const { return this->*infoOf(attr).field; }

void HeroAttrRecord::add(Id code, double amount) {
    // For a code such as 0 or 17 infoOf would throw std::out_of_range, so those are dropped first.
    if (code >= codeOf(Attr::HP) && code <= codeOf(Attr::HA)) (*this)[static_cast<Attr>(code)] += amount;
}

HeroAttrRecord& HeroAttrRecord::operator+=(const HeroAttrRecord& other) {
    for (const AttrInfo& info : kInfos) this->*info.field += other.*info.field;
    return *this;
}

HeroAttrRecord& HeroAttrRecord::operator-=(const HeroAttrRecord& other) {
    for (const AttrInfo& info : kInfos) this->*info.field -= other.*info.field;
    return *this;
}

double attrFightValue(const HeroAttrRecord& attrs) {
    double sum = 0;
    for (const AttrInfo& info : kInfos) sum += attrs.*info.field * info.fightWeight;
    // Rounded down once, after summing: HP 100.5 and ATK 3 give 130.5, so 130.
    return std::floor(sum);
}

}  // namespace velmora
