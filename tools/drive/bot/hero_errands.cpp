// The bot on the hero screen.
#include <algorithm>
#include <optional>

#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "data/ware_house_data.h"
#include "drive/bot/errands.h"
#include "drive/bot/hands.h"
#include "rules/heroes.h"
#include "rules/lists.h"
#include "rules/skills.h"

namespace velmora::bot {
namespace {

// Counted from 1 because the number completes the tab's outlet: kSkillsPage is mTab2.
enum Page { kItemsPage = 1, kSkillsPage, kTrainingPage };

constexpr int kMostAdvanceTaps = 3;

Amount owned(Id propId) { return use<WareHouseData>().getUserPropCount(propId); }

const HeroConfig& rowOf(const HeroRecord& hero) { return gameData().requireHero(hero.hero_id); }

void turnTo(Driver& game, Page page) {
    if (const std::string tab = outlet("mTab", page); game.canTap(tab)) game.tap(tab);
}

// Selects the hero only if the name on show does not already begin with theirs, then turns to the
// page, since the page belongs to the selected hero.
void show(Driver& game, Id heroId, Page page) {
    visit(game, kHeroes);
    const std::string name = Util::getLan(gameData().requireHero(heroId).name);
    if (!game.textOf("mRoleHeroName").starts_with(name)) game.tap(outlet("hero", heroId));
    turnTo(game, page);
}

/// Calls the hero in, or adds a star.
void spendCards(Driver& game, const HeroConfig& row, CardPrice price) {
    // Having exactly the price is enough. When either cards or gold fall short, nothing is opened.
    if (owned(row.material) < price.cards || userData().gold < price.gold) return;
    show(game, row.id, kItemsPage);
    taps(game, {"mBtnStar", "doneButton"});
    answerPrompts(game);
}

/// The strongest potion of which nothing is wasted; the tiles count from the strongest.
std::optional<int> potionTileFor(const HeroRecord& hero) {
    // Starting from minus the hero's experience leaves what is missing up to the player's level. A
    // hero at level 10 with 30, a player at 12 and steps of 100 and 120 give 190, so a potion of
    // 150 fits and one of 200 does not. A hero already at the player's level gets 0 or less.
    Amount missing = -hero.exp;
    for (int level = hero.level; level < userData().level; ++level) missing += gameData().findExp(level)->exp;
    for (int tile = 1; tile <= std::ssize(kExpPotionIds); ++tile) {
        // Tile 1 is the last id of the list: with four potions, tile 1 reads index 3 and tile 4
        // reads index 0.
        const PropConfig& potion = gameData().requireProp(kExpPotionIds.at(kExpPotionIds.size() - tile));
        if (owned(potion.id) > 0 && potion.value <= missing) return tile;
    }
    return std::nullopt;
}

void train(Driver& game, const HeroRecord& hero) {
    // One potion per round: the training is sent before the next choice, which then reads the new
    // experience and stock.
    while (const auto tile = potionTileFor(hero)) {
        show(game, hero.hero_id, kTrainingPage);
        game.tap(outlet("potion", *tile));
        turnTo(game, kItemsPage);  // Leaving the page sends the training.
    }
}

void fillSlot(Driver& game, const HeroRecord& hero, int slot) {
    const PropConfig* item = gameData().findProp(advanceItem(rowOf(hero), hero.quality, slot));
    if (!item || isSlotFilled(hero, slot) || item->use_level > hero.level) return;
    const bool inStock = owned(item->id) > 0;
    // An item not in stock is still worth opening if a trial composition says that it can be made
    // now.
    if (!inStock && HeroData::simulateComposeIsOK(item->id).ret != ComposeScratch::kComposable) return;
    show(game, hero.hero_id, kItemsPage);
    game.tap(outlet("slot", slot));
    // A missing item is composed first; the last tap, shared by both cases, puts it on.
    if (!inStock) taps(game, {"mRoleLayerOneSureBtn", "mRoleLayerTwoSuitPropSureBtn"});
    game.tap("mRoleLayerOneSureBtn");
}

void equipAndAdvance(Driver& game, const HeroPtr& hero) {
    // The slots come first, as filling them can be what makes the advance possible.
    for (int slot = 1; slot <= kAdvanceSlots; ++slot) fillSlot(game, *hero, slot);
    if (!HeroData::canUpgrade(hero)) return;
    show(game, hero->hero_id, kItemsPage);
    // A tap while the clock's quiet poll holds the line is dropped, so the bot taps again, as a player would.
    for (int tries = 0; tries < kMostAdvanceTaps && !game.find("mResultOk"); ++tries)
        game.tap("mRoleLayerRightButton1");
    game.tap("mResultOk");
}

/// Answers whether it raised one: the lowest of the squad, as that is the cheapest.
bool raiseASkill(Driver& game) {
    struct Skill {
        Id heroId;
        int slot;
        int level;
    };
    std::vector<Skill> skills;
    for (const HeroPtr& hero : squadHeroes()) {
        // The slot number runs beside the levels, so it must go up for closed slots too.
        for (int slot = 1; const int level : hero->skill_level) {
            if (isSkillSlotOpen(slot, hero->quality) && level < hero->level)
                skills.push_back({hero->hero_id, slot, level});
            ++slot;
        }
    }
    if (skills.empty() || userData().skill_point == 0) return false;
    // On a tie the first in squad order is taken: levels 3, 5 and 3 give the first 3.
    const Skill lowest = std::ranges::min(skills, {}, &Skill::level);
    // If even the lowest skill is too dear, the answer is false and the loop in improveHeroes
    // ends.
    if (skillRaiseCost(gameData(), lowest.slot, lowest.level).value() > userData().gold) return false;
    show(game, lowest.heroId, kSkillsPage);
    game.tap(outlet("raiseSkill", lowest.slot));
    return true;
}

}  // namespace

// Training comes before equipping because a higher level lets a hero wear more items. Each hero
// gains at most one star a call, and skills wait until all heroes are done.
void improveHeroes(Driver& game) {
    for (const HeroConfig& row : gameData().hero) {
        if (!use<HeroData>().getHeroById(row.id)) spendCards(game, row, unlockPrice(gameData(), row));
    }
    for (const HeroPtr& hero : squadHeroes()) {
        train(game, *hero);
        equipAndAdvance(game, hero);
        if (hero->star < maxStar(rowOf(*hero))) spendCards(game, rowOf(*hero), starUpPrice(gameData(), hero->star));
    }
    if (userData().level < use<UnlockLevels>().LEVEL_SKILLUP_UNLOCK) return;
    while (raiseASkill(game)) continue;
}

}  // namespace velmora::bot
