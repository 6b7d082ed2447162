/*
 * Pictures the supply exchange before and after one exchange, then the end of its list, with the
 * player's stock set beforehand so that the first supply can just be paid for.
 */
#include "core/routes/shop.h"
#include "drive/gallery.h"
#include "server/player.h"

namespace velmora {
namespace {

void showSupplyExchange(Gallery& game) {
    game.editPlayer([](server::Player& player) {
        for (const auto& item : player.prop) {
            if (item->prop_id == 230001) item->amount = 3;  // Exactly what a hot dinner takes.
            if (item->prop_id == 240001) item->amount = 0;
        }
    });
    use<ShopRoutes>().openSupplyExchange();
    game.settle();
    game.picture("list");
    game.tap(game.node("supply1").named("mExchangeBtn"));
    game.picture("exchanged");
    // Pulls the list up by 380 points, which brings up its later rows.
    game.drag({480, 140}, {480, 520});
    game.picture("end");
}

const GalleryPage supply("supply-exchange", Start::veteran, showSupplyExchange);

}  // namespace
}  // namespace velmora
