#include <fmt/format.h>

#include "base/clock.h"
#include "core/server_time.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

// The pages of equipment strengthening and of the strengthening packs, and the strengthen ranking, as the local
// server lists them.
namespace velmora {
namespace {

using Type = ActivityType;

/// Both activities, from the account's first day for three days, with the stones that the server has counted today.
void listBoth(Gallery& game, Amount stones, Amount cash = 20'000) {
    game.server().setCalendar({{.type = Type::TYPE_EQUIP_STRENGTHEN, .name = "ACTIVITY_NAME_17", .days = 3},
                               {.type = Type::TYPE_STRENGTHEN_FAVORABLE, .name = "ACTIVITY_NAME_19", .days = 3}});
    game.editPlayer([&](server::Player& player) {
        player.stonesByDay[use<ServerTime>().now() / kSecondsPerDay] = stones;
        player.cash = cash;
    });
}

void openPage(Gallery& game, int type) {
    game.tap("mActivityButton");
    game.wait(1);
    const std::string frame = fmt::format("{}_activity_icon.png", type);
    for (Node* icon : game.findAll("mIcon")) {
        if (icon->as<Button>().frameName() == frame) game.tap(*icon);
    }
    game.wait(1.5);
}

void closeCentre(Gallery& game) {
    game.tap("mBtnClose");
    game.settle();
}

void scrollToTheEnd(Gallery& game) {
    const Point list = game.node("contentLayer").worldBox().centre();
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 600});
    game.wait(1);
}

/// No stone used yet; then two tiers reached, one claimed, and the claimed one at the end of the list.
void showScore(Gallery& game) {
    listBoth(game, 0);
    openPage(game, Type::TYPE_EQUIP_STRENGTHEN);
    game.picture("nothing-reached");
    closeCentre(game);

    listBoth(game, 320);
    openPage(game, Type::TYPE_EQUIP_STRENGTHEN);
    game.picture("reached");
    game.tap(*game.findAll("mTierClaim").at(0));
    game.wait(1);
    game.picture("claim-popup");
    game.tapAt({480, 600});
    game.wait(1);
    game.picture("claimed");
    scrollToTheEnd(game);
    game.picture("claimed-end");
}

/// The board of made-up players with the player on it, its rewards, and a player who is not on it.
void showRanking(Gallery& game) {
    listBoth(game, 420);
    openPage(game, Type::TYPE_EQUIP_STRENGTHEN);
    game.tap("mShowRank");
    game.wait(2);
    game.picture("board");
    const Point list = game.node("scrollLayer").worldBox().centre();
    const auto scroll = [&] {
        for (int i = 0; i < 3; ++i) game.drag(list - Point{0, 120}, list + Point{0, 150});
        game.wait(1.5);
    };
    scroll();
    game.picture("board-scrolled");
    game.tap("button_reward");
    game.wait(2);
    game.picture("rewards");
    scroll();
    game.picture("rewards-end");
    game.tapAt({20, 20});
    game.settle();
    closeCentre(game);

    listBoth(game, 0);
    openPage(game, Type::TYPE_EQUIP_STRENGTHEN);
    game.tap("mShowRank");
    game.wait(2);
    game.picture("unranked");
}

/// The three packs: all on sale, the confirmation, some bought, the limited ones sold out, and too few diamonds.
void showPacks(Gallery& game) {
    listBoth(game, 0);
    openPage(game, Type::TYPE_STRENGTHEN_FAVORABLE);
    game.picture("on-sale");
    const auto buyButton = [&](int n) -> Node& { return *game.node(fmt::format("mPack{}", n)).childByTag(9); };
    game.tap(buyButton(1));
    game.wait(0.5);
    game.picture("confirm");
    game.tap("alertButton2");
    game.wait(1);
    game.picture("bought");
    game.tapAt({480, 600});
    game.wait(1);
    const auto buyPackTwo = [&](int times) {
        for (int i = 0; i < times; ++i) {
            game.tap(buyButton(2));
            game.tap("alertButton2");
            game.settle();
            game.tapAt({480, 600});
            game.settle();
        }
    };
    buyPackTwo(2);
    game.picture("some-bought");
    buyPackTwo(3);
    game.picture("sold-out");
    closeCentre(game);

    listBoth(game, 0, 10);
    openPage(game, Type::TYPE_STRENGTHEN_FAVORABLE);
    game.tap(buyButton(3));
    game.wait(0.5);
    game.picture("too-few-diamonds");
}

/// Open across the end of the last day.
void showEnded(Gallery& game) {
    listBoth(game, 60);
    openPage(game, Type::TYPE_EQUIP_STRENGTHEN);
    const EpochSeconds end = *found(use<ActivityCenterData>().getActivityDataByType(Type::TYPE_EQUIP_STRENGTHEN),
                                    "strengthening contest running")
                                  ->end;
    game.advanceClock(static_cast<double>(end - use<ServerTime>().now() - 3));
    game.wait(6);
    game.picture("score-ended");
}

const GalleryPage score("activity-strengthen", Start::veteran, showScore);
const GalleryPage ranking("activity-strengthen-ranking", Start::veteran, showRanking);
const GalleryPage packs("activity-strengthen-packs", Start::veteran, showPacks);
const GalleryPage ended("activity-strengthen-ended", Start::veteran, showEnded);

}  // namespace
}  // namespace velmora
