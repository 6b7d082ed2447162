#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/settings.h"
#include "core/routes/arena.h"
#include "drive/bench.h"
#include "drive/bench/crowd.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "host/touch_dispatcher.h"
#include "rules/api/arena.h"
#include "rules/api/exchange_shop.h"
#include "rules/api/mall.h"
#include "rules/api/rank.h"
#include "rules/constants.h"
#include "server/local_server.h"
#include "server/save/store.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

constexpr const char* kDevice = "arena-bench";
constexpr int kSamples = 300;
constexpr int kFramesToOpen = 40;
constexpr int kDrags = 20;
constexpr int kDragFrames = 12;

/// A save with a crowd on every board and a long history of arena fights, and one player who asks.
class ArenaBench {
public:
    ArenaBench() {
        start();
        const Id uid = _server->makeVeteran(kDevice);
        _uid = uid;
        _server.reset();
        {
            server::Store store(_folder.path(), false);
            crowdSave(store, uid);
        }
        start();
        _client.signIn(kDevice);
        _client.send(ArenaInfoRequest{});
    }

    /// `between` runs before each request, untimed: for a request that may be made only so often.
    template <class Request>
    void measure(const std::string& name, const Request& request,
                 const std::function<void(server::Player&)>& between = {}) {
        std::vector<double> samples;
        for (int sample = 0; sample < kSamples; ++sample) {
            if (between) _server->editPlayer(_uid, between);
            const Form form = _client.prepare(Request::kPath, toForm(request));
            samples.push_back(millisecondsOf([&] {
                const auto reply = _client.post(Request::kPath, formText(form));
                requireAccepted(reply, name);
            }));
        }
        reportLatency(name, samples);
    }

    /// The id of a fight that the player was in.
    Id ownFight() { return std::stoll(_client.send(ArenaLogRequest{}).at(0).params.log); }

    /// Takes the player to the top of the boards, or to their foot.
    void standAt(bool top) {
        _server->editPlayer(_uid, [top](server::Player& player) {
            player.level = top ? 99 : 10;
            player.arena.score = top ? 1'000'000 : 1;
            player.garnet = player.survival = player.cash = 1'000'000'000;
        });
    }

private:
    void start() {
        _server.emplace(server::ServerOptions{.dataFolder = _folder.path(), .flushToDisk = false}, _settings, _content,
                        _clock, _log);
        _client.setPort(_server->port());
    }

    const Content _content;
    const Settings _settings{_content};
    const TemporaryFolder _folder;
    const SystemClock _clock;
    const Log _log;
    std::optional<server::LocalServer> _server;
    WireClient _client{0, _settings.text("signature_key")};
    Id _uid = 0;
};

const Benchmark kArenaServer("arena_server", [] {
    ArenaBench bench;
    for (const bool top : {true, false}) {
        bench.standAt(top);
        const std::string at = top ? "top" : "last";
        bench.measure("arena_info_" + at, ArenaInfoRequest{});
        bench.measure("rank_level_" + at, LevelRankRequest{});
        bench.measure("rank_power_" + at, PowerRankRequest{});
        bench.measure("rank_arena_" + at, ArenaRankRequest{});
        bench.measure("rank_pve_" + at, PveRankRequest{});
    }
    bench.measure("arena_refresh", ArenaRefreshRequest{});
    bench.measure("arena_log", ArenaLogRequest{});
    bench.measure("arena_replay", ArenaReplayRequest{bench.ownFight()});
    bench.measure("shop_arena", ArenaShopRequest{});
    bench.measure("shop_refresh", ShopRefreshRequest{ShopTypeConstants::ARENA},
                  [](server::Player& player) { player.limit.refresh_arena = 0; });
    bench.measure("shop_buy", ShopBuyRequest{ShopTypeConstants::ARENA, 1, 1},
                  [](server::Player& player) { player.arena.arenaShop.at(0).status = 0; });
});

/// Opens the leaderboards and drags through their 50 rows as they are made; answers with the slowest frame of the
/// drags.
double slowestFrameOfADrag(Driver& game) {
    double slowest = 0;
    const auto frame = [&](const std::function<void()>& input) {
        slowest = std::max(slowest, millisecondsOf([&] {
                               input();
                               game.step();
                               game.screen().draw();
                           }));
    };
    frame([] { use<ArenaRoutes>().RankingListLayerEntry({}); });
    for (int wait = 0; wait < kFramesToOpen; ++wait) frame([] {});
    slowest = 0;  // Only the drags count.
    constexpr Point kTop{480, 440};
    constexpr Point kBottom{480, 140};
    for (int drag = 0; drag < kDrags; ++drag) {
        frame([&] { use<TouchDispatcher>().begin(kBottom); });
        for (int step = 1; step <= kDragFrames; ++step) {
            const float share = static_cast<float>(step) / kDragFrames;
            frame([&] { use<TouchDispatcher>().move({kBottom.x, kBottom.y + (kTop.y - kBottom.y) * share}); });
        }
        frame([&] { use<TouchDispatcher>().end(kTop); });
        for (int wait = 0; wait < kFramesToOpen; ++wait) frame([] {});
    }
    frame([] {
        use<TouchDispatcher>().begin({20, 20});
        use<TouchDispatcher>().end({20, 20});
    });
    game.settle();
    return slowest;
}

const Benchmark kLeaderboard("leaderboard", [] {
    Driver game;
    slowestFrameOfADrag(game);  // Fills the caches.
    reportFigure("leaderboard_50_rows_slowest_frame_ms", slowestFrameOfADrag(game));
});

}  // namespace
}  // namespace velmora
