#pragma once

#include "rules/attributes.h"
#include "rules/game_data.h"
#include "rules/records.h"

namespace velmora {

/// A hero as first obtained: level 1, at the star of its rank, with its first three skills at level 1.
HeroRecord makeHero(const HeroConfig& row);

/// A hero's attributes from level, star, quality, bound items and passive skills, plus what its position adds.
/// Throws when the hero or its star has no row. A quality beyond the table takes the last step's bonus.
HeroAttrRecord heroAttributes(const GameData& data, const HeroRecord& hero, const HeroAttrRecord& squadBonus = {});
HeroAttrRecord boundItemsBonus(const GameData& data, const HeroRecord& hero);
/// Of two open skills that raise one attribute only the first counts.
HeroAttrRecord passiveSkillsBonus(const GameData& data, const HeroRecord& hero);

/// The skills' part of the fight value. Every skill counts, open or not.
double skillFightValue(const GameData& data, const HeroRecord& hero);
double heroFightValue(const GameData& data, const HeroRecord& hero, const HeroAttrRecord& attrs);

/// The level at which the skill in a slot (from 1) fights: 0 when it is closed or not learned.
int battleSkillLevel(const HeroRecord& hero, int slot);

bool isRare(const HeroConfig& row);
int maxStar(const HeroConfig& row);

struct CardPrice {
    Amount cards = 0;
    Amount gold = 0;
};
CardPrice unlockPrice(const GameData& data, const HeroConfig& row);
/// From `star` to the next: the difference in cards, and the whole gold of the next row.
CardPrice starUpPrice(const GameData& data, int star);

/// The item that an advance slot (from 1) takes at a quality; 0 when the slot is closed.
Id advanceItem(const HeroConfig& row, int quality, int slot);
bool isSlotFilled(const HeroRecord& hero, int slot);

/// A level that is filled exactly does not rise; at `levelCap` the bar stays full and the rest is lost.
void gainHeroExp(const GameData& data, HeroRecord& hero, Amount gain, int levelCap);

}  // namespace velmora
