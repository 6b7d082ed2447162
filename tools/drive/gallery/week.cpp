#include "core/routes/home.h"
#include "drive/gallery.h"
#include "server/player.h"

namespace velmora {
namespace {

/// Sets the statuses of the week's days, from Monday, and which day it is.
void setWeek(Gallery& game, int today, std::vector<int> statuses) {
    game.editPlayer([&](server::Player& player) {
        player.week->day = today;
        for (std::size_t day = 0; day < statuses.size(); ++day) player.week->week_list.at(day).status = statuses[day];
    });
    use<HomeRoutes>().onDailyMaketClicked();
    game.settle();
}

void showSignIn(Gallery& game) {
    // Tuesday: Monday was missed.
    use<HomeRoutes>().onDailyMaketClicked();
    game.settle();
    game.picture("today");
    game.press(game.node("signIn4").named("mItemBtn").worldBox().centre());
    game.wait(0.3);
    game.picture("tip");
    game.release();
    game.tap(game.node("signIn2").named("mItemBtn"));
    game.picture("claimed");
    game.press(game.node("mSILBtnRefresh").worldBox().centre());
    game.wait(0.2);
    game.picture("intro");
    game.release();

    // Wednesday was missed, and today is Saturday: the fifth claim opens the bonus.
    game.tap("mSILBtnClose");
    setWeek(game, 6, {2, 1, 0, 2, 1, 0, 0});
    game.picture("four-days");
    game.tap(game.node("signIn6").named("mItemBtn"));
    game.picture("bonus");
    game.tap(game.node("signIn8").named("mItemBtn"));
    game.picture("bonus-claimed");
}

const GalleryPage signIn("weekly-sign-in", Start::veteran, showSignIn);

}  // namespace
}  // namespace velmora
