/*
 * Asks the hero data directly for a skill point purchase, without opening the hero screen, and
 * pictures the result.
 */
#include "data/hero_data.h"
#include "drive/gallery.h"

namespace velmora {
namespace {

void showSkillPointPurchase(Gallery& game) {
    use<HeroData>().buySkillPoint();
    game.settle();
    game.picture("purchase");
}

const GalleryPage skillPoint("skill-point", Start::veteran, showSkillPointPurchase);

}  // namespace
}  // namespace velmora
