// The boards of the summon and the strengthen rankings, on a save with a crowd on both.
#include <fmt/core.h>

#include "base/clock.h"
#include "base/content.h"
#include "base/files.h"
#include "base/log.h"
#include "base/settings.h"
#include "drive/bench.h"
#include "drive/bench/crowd.h"
#include "rules/api/activities.h"
#include "rules/api/recruit.h"
#include "server/call.h"
#include "server/game/activities.h"
#include "server/local_server.h"
#include "server/player.h"
#include "server/save/store.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

constexpr const char* kDevice = "boards-bench";
constexpr int kSamples = 300;
constexpr int kBoards[] = {ActivityType::TYPE_CALL_HERO, ActivityType::TYPE_EQUIP_STRENGTHEN};

/// Ten thousand players who drew and strengthened in today's window, and one who asks.
class BoardBench {
public:
    BoardBench() {
        start();
        _uid = _server->makeVeteran(kDevice);
        _server.reset();
        {
            server::Store store(_folder.path(), false);
            const std::vector<Id> crowd = crowdSave(store, _uid, {.fights = 0, .ownFights = 0});
            store.transact([&] {
                for (std::size_t number = 0; number < crowd.size(); ++number) {
                    for (const int type : kBoards) {
                        store.recordActivityScore(type, today(), crowd[number], 10 + number * 37 % 5000);
                    }
                }
            });
        }
        start();
        _client.signIn(kDevice);
    }

    /// Takes the player to the top of both boards, or to their foot. The draw and the request after it put the
    /// figures on the boards, as play does.
    void standAt(bool top) {
        const Amount heroes = top ? 100'000 : 0;
        _server->editPlayer(_uid, [&](server::Player& player) {
            server::progressIn(player, ActivityType::TYPE_CALL_HERO, today()).drawn = heroes;
            player.stonesByDay[server::activityDay(today())] = top ? 1'000'000 : 1;
            player.cash = 1'000'000;
        });
        _client.send(DrawRequest{.ptype = top ? RAFFLE_DIAM_MULTIP : RAFFLE_DIAM_SINGLE});
    }

    template <class Request>
    void measure(const std::string& name) {
        const std::vector<double> samples = sampleMilliseconds(kSamples, [this, &name] {
            requireAccepted(_client.post(Request::kPath, formText(_client.prepare(Request::kPath, {}))), name);
        });
        reportLatency(name, samples);
    }

private:
    void start() {
        _server.emplace(server::ServerOptions{.dataFolder = _folder.path(), .flushToDisk = false}, _settings, _content,
                        _clock, _log);
        // Both every day, whatever the day of the run.
        std::vector<server::CalendarRow> calendar;
        for (const int type : kBoards) calendar.push_back({.type = type, .from = "cycle", .cycle = 1, .days = 1});
        _server->setCalendar(calendar);
        _client.setPort(_server->port());
    }

    EpochSeconds today() const { return server::startOfActivityDay(_clock.now()); }

    const Content _content;
    const Settings _settings{_content};
    const TemporaryFolder _folder;
    const SystemClock _clock;
    const Log _log;
    std::optional<server::LocalServer> _server;
    WireClient _client{0, _settings.text("signature_key")};
    Id _uid = 0;
};

const Benchmark kActivityBoards("activity_boards", [] {
    BoardBench bench;
    for (const bool top : {true, false}) {
        bench.standAt(top);
        const std::string at = top ? "top" : "last";
        bench.measure<SummonRankRequest>("rank_recruitrank_" + at);
        bench.measure<StrengthenRankRequest>("rank_propstrengthen_" + at);
    }
});

}  // namespace
}  // namespace velmora
