/*
 * Opens the recruitment popup through its route and plays three draws in a row, with pictures on
 * the way. Each result is closed or drawn from again before the next one.
 */
#include "core/routes/recruit.h"
#include "core/screen_switch.h"
#include "drive/gallery.h"

namespace velmora {
namespace {

void openRecruitment(Gallery& game) {
    switchToScreen(use<RecruitRoutes>().RaffleLayer.getPopupParam());
    game.wait(1);
}

void playDraws(Gallery& game) {
    openRecruitment(game);
    game.picture("free");
    game.quickTap(game.node("mRaffleMiddleBtn").worldBox().centre());
    game.untilShown("mRALShakeBoxImg");
    // Both waits follow the box's animation: the burst is due 0.4 seconds after the shake, so
    // retiming it shifts both pictures.
    game.wait(0.3);
    game.picture("shake");
    game.wait(0.4);
    game.picture("burst");
    game.untilShown("mRaffleSureBtn");
    game.picture("single");
    game.tap("mRaffleSureBtn");
    game.picture("half-price");
    game.tap("mRaffleRightBtn");
    game.untilShown("mRaffleSureBtn", 60);
    game.picture("ten");
    game.tap("mRaffleSureBtn");
    game.tap("mRaffleLeftBtn");
    game.untilShown("mRafflePropAgainBtn");
    game.tap("mRafflePropAgainBtn");
    game.untilShown("mRaffleSureBtn", 60);
    game.picture("cards");
}

const GalleryPage draws("recruit", Start::veteran, playDraws);

}  // namespace
}  // namespace velmora
