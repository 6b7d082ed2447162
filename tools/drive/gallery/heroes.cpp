/*
 * Pictures the hero screen with a first hero whose quality and worn items are set beforehand.
 * openWith rewrites the player's record and then enters the screen, so each picture starts from a
 * known state whatever the veteran start gives the hero. Which popup a button brings up depends on
 * that state.
 */
#include "rules/heroes.h"
#include "data/hero_data.h"
#include "drive/gallery.h"
#include "rules/lists.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr Id kHero = 1001;

// Rows count from 0, so iconOf(12) is the thirteenth hero of the table; at() throws if the table
// is shorter.
std::string iconOf(std::size_t row) { return "hero" + std::to_string(gameData().hero.at(row).id); }

// The item that the hero's last skill costs.
Id orangePiece() { return HeroData::getSkills(kHero).back()->cost_item; }

/// Opens the hero screen on a first hero who wears the items of that many slots.
void openWith(Gallery& game, int quality, int wornSlots) {
    game.editPlayer([=](server::Player& player) {
        HeroRecord& hero = *findBy(player.hero, &HeroRecord::hero_id, kHero);
        hero.quality = quality;
        // Without its cost item the last skill cannot already be paid for when the pages picture
        // it.
        std::erase_if(player.prop, [](const PropPtr& item) { return item->prop_id == orangePiece(); });
        hero.items.clear();
        // Slots count from 1 and are filled in order: with wornSlots at 2, slots 1 and 2 are worn
        // and slot 3 is the first empty one, which the pieces page relies on.
        for (int slot = 1; slot <= wornSlots; ++slot) {
            hero.items.push_back({slot, advanceItem(gameData().requireHero(kHero), quality, slot)});
        }
    });
    game.tap("mMainHeroButton");
}

const GalleryPage screen("heroes-screen", Start::veteran, [](Gallery& game) {
    openWith(game, 6, 2);
    game.picture("equipment");
    game.tap("btnAttrDetail");
    game.picture("details");
    game.tapAt({10, 10});
    game.tap("mTab2");
    game.tap(iconOf(1));
    // The finger stays down while the picture is taken and is lifted only afterwards, so the
    // picture shows what a held press brings up.
    game.press(game.node("skill1").worldBox().centre());
    game.wait(0.2);
    game.picture("skills");
    game.release();
    game.tap("mTab3");
    game.press(game.node("potion1").worldBox().centre());
    game.wait(0.75);
    game.picture("training");
    game.release();
    game.tap("mTab1");
    game.tap(iconOf(12));
    game.picture("locked");
    game.tap("mBtnStar");
    game.picture("call-in");
    game.tap("doneButton");
    // The same button is tried on two heroes: row 12 gets the call-in, row 13 the places where
    // cards are found.
    game.tap(iconOf(13));
    game.tap("mBtnStar");
    game.picture("card-sources");
});

const GalleryPage pieces("heroes-pieces", Start::veteran, [](Gallery& game) {
    openWith(game, 10, 2);
    game.tap("slot1");
    game.picture("worn");
    game.tap("mRoleLayerOneSureBtn");
    game.tap("slot3");
    game.tap("mRoleLayerOneSureBtn");
    game.picture("recipe");
    const PropConfig* item = &gameData().requireProp(advanceItem(gameData().requireHero(kHero), 10, 3));
    // Goes down the recipe by the first material of each item until it reaches one that is made of
    // nothing. If the piece needs A and A needs B, the taps are on A and then B, and the sources
    // pictured are those of B.
    for (; !item->material.empty(); item = &gameData().requireProp(item->material.front().prop_id)) {
        game.tap("material" + std::to_string(item->material.front().prop_id));
    }
    game.picture("sources");
    game.tap("mRecipeClose");
    game.tap("mTab2");
    game.picture("orange-skill");
    game.tap("mUnlockSkill");
    game.tap("mRoleLayerOneSureBtn");
    game.picture("orange-piece");
});

const GalleryPage results("heroes-results", Start::veteran, [](Gallery& game) {
    openWith(game, 5, 6);
    game.picture("ready");
    game.tap("mRoleLayerRightButton1");
    game.picture("new-skill");
    game.tap("mResultOk");
    game.tap("mBtnStar");
    game.tap("doneButton");
    game.picture("star");
    // All six slots are worn again, one quality higher. Advancing from 5 brought a new skill; from
    // 6 the picture is of the advance itself.
    openWith(game, 6, 6);
    game.tap("mRoleLayerRightButton1");
    game.wait(2);
    game.picture("advance");
});

const GalleryPage avatar("heroes-avatar", Start::veteran, [](Gallery& game) {
    game.tap("headClickLayer");
    game.tap("mChangeIconBtn");
    game.wait(1);
    game.picture("choice");
});

}  // namespace
}  // namespace velmora
