/*
 * Walks the arena, its battle log, its shops and the rankings, and takes a named picture at each
 * stop. Each page is a namespace-scope object that joins a name and a starting account to a
 * script. A script's steps depend on one another: every tap needs the screen that the earlier
 * steps left open, and the waits give that screen time to settle. Server state is shaped through
 * player edits or faked replies, which have to be in place before the tap that makes use of them.
 */
#include <fmt/core.h>

#include "base/json.h"
#include "core/server_time.h"
#include "data/pvp_data.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "modules/arena/exchange_shop.h"
#include "rules/api/arena.h"
#include "rules/arena.h"
#include "server/player.h"

namespace velmora {
namespace {

void enterArena(Gallery& game) {
    game.tap("main_robButton");
    game.wait(2);
}

/// Starts a fight and leaves it at once, so that the squad rests.
void retreatFromAFight(Gallery& game) {
    chooseOpponent(game, 1);
    game.tap("mRobWarTitleRob");
    awaitFight(game);
    retreat(game);
    game.tap("mPvpFailedClose");
    game.untilShown("mRobWarBackBtn");
    game.wait(1);
}

/// A battle log of that many fights of every kind, with long names among them.
std::string battleLog(int count) {
    // Kind and name both follow row % 4, so a kind keeps the same name throughout: the long name
    // falls on each held defence, at rows 2, 6, 10 and so on.
    constexpr std::array kTypes{ArenaLogRecord::attackWon, ArenaLogRecord::attackLost, ArenaLogRecord::defenceHeld,
                                ArenaLogRecord::defenceLost};
    constexpr std::array kNames{"Barricade", "Mother Wolf", "Sunbringer of the Eastern Rooftops", "Kestrel"};
    std::vector<ArenaLogRecord> records;
    const EpochSeconds now = use<ServerTime>().now();
    // Rows run from newest to oldest: row 0 is 40 seconds old, row 1 is 5040, and row 59 is
    // 295040, or about three and a half days.
    for (int row = 0; row < count; ++row) {
        // The empty log falls on rows 1, 4, 7 and so on. Its step of three does not line up with
        // the step of four for the kinds, so within twelve rows each kind appears both with and
        // without a log. Levels run from 20 to 40 and scores from 12 to 20.
        records.push_back({.type = kTypes[row % 4],
                           .ct = now - 40 - row * 5000,
                           .params = {.log = row % 3 == 1 ? "" : "1",
                                      .level = 20 + row % 21,
                                      .name = kNames[row % 4],
                                      .score = 12 + row % 9}});
    }
    return Json::object({{"data", encode(records)}}).dump();
}

const GalleryPage arena("arena", Start::veteran, [](Gallery& game) {
    // The delay has to be set before the tap, so that the picture can be taken while the reply is
    // still on its way.
    game.setNetworkDelay(5);
    game.tap("main_robButton");
    game.picture("waiting");
    game.setNetworkDelay(0);
    game.wait(6);
    game.picture("ready");
    chooseOpponent(game, 2);
    game.picture("selected");
    retreatFromAFight(game);
    game.picture("cooldown");
    // With the day's fights used up, the next attempt to start one ends in the purchase picture
    // instead of a battle. The arena is then entered again from the main screen's button.
    game.editPlayer([](server::Player& player) {
        player.arena.fightsUsedToday = kArenaFightsPerDay;
        player.vip = 3;
    });
    enterArena(game);
    chooseOpponent(game, 1);
    game.tap("mRobWarTitleRob");
    game.picture("purchase");
});

const GalleryPage arenaLog("arena-log", Start::veteran, [](Gallery& game) {
    enterArena(game);
    fakeReply("arena/log", {HttpResponse::kOk, battleLog(5)});
    game.tap("mRobWarButtonRecord");
    game.wait(1);
    game.picture("five");
    game.tap("closeButton");
    // The second reply is set only after the first log has been opened and closed, so the same
    // button shows five rows and then the longer list.
    fakeReply("arena/log", {HttpResponse::kOk, battleLog(60)});
    game.tap("mRobWarButtonRecord");
    game.wait(2);
    game.picture("fifty");
    game.tap("closeButton");
    game.tap("mRobWarButtonRules");
    game.picture("rules");
});

const GalleryPage arenaShops("arena-shops", Start::veteran, [](Gallery& game) {
    enterArena(game);
    game.tap("mRobWarButtonShop");
    game.wait(1);
    game.picture("arena");
    // The outlet name can belong to several cells, so the first is picked by position. The
    // purchase that follows is what the "sold-out" picture shows.
    game.tap(*game.findAll("mIconBtn").at(0));
    game.picture("buy");
    game.tap("mSureButton");
    game.wait(1);
    game.picture("sold-out");
    game.tap("mRefreshBtn");
    game.picture("refresh");
    game.tap("backButton");
    game.tap("mCloseBtn");
    game.tap("mRobWarBackBtn");
    game.tap("main_prisonButton");
    game.tap("mPlunderShopBtn");
    game.wait(1);
    game.picture("plunder");
    game.drag({800, 320}, {200, 320});
    game.wait(1);
    game.picture("plunder-scrolled");
});

const GalleryPage rankings("rankings", Start::veteran, [](Gallery& game) {
    game.tap("main_rankButton");
    game.wait(6);
    game.picture("level");
    for (const char* tab : {"button_power", "button_rank", "button_find"}) {
        game.tap(tab);
        game.wait(6);
        // Moves the pointer past the seven characters of "button_", so "button_power" gives the
        // picture name "power". Each tab in the list has to start with that prefix.
        game.picture(tab + std::string_view("button_").size());
    }
    game.tap(*game.findAll("rowName").at(0));
    game.wait(1);
    game.picture("squad");
});

const GalleryPage rankingsUnranked("rankings-unranked", Start::newcomer, [](Gallery& game) {
    game.tap("main_rankButton");
    game.tap("button_rank");
    game.wait(6);
    game.picture("arena");
});

const GalleryPage olderShop("older-shop", Start::veteran, [](Gallery& game) {
    onPvpShopClicked();
    game.wait(1);
    game.picture("arena");
    game.tap("mCloseBtn");
    game.wait(1);
    onAliveShopClicked();
    game.wait(1);
    game.picture("plunder");
    game.tap("mRefreshBtn");
    game.picture("refresh");
});

}  // namespace
}  // namespace velmora
