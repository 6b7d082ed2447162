// The server's list of timed activities, with every kind listed.
#include <fmt/core.h>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/settings.h"
#include "drive/bench.h"
#include "rules/api/activities.h"
#include "rules/api/activity_list.h"
#include "server/call.h"
#include "server/game/activities.h"
#include "server/local_server.h"
#include "server/player.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

constexpr const char* kDevice = "bench";
constexpr int kSamples = 1000;
/// Every kind of timed activity that the server computes, the recharge activities among them.
constexpr int kEveryKind[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 13, 16, 17, 19, 21, 27, 28};

/// A veteran of a few weeks' spending and recharging, on a calendar that lists every kind at once.
class ActivityBench {
public:
    ActivityBench() {
        _server.emplace(server::ServerOptions{.dataFolder = _folder.path(), .flushToDisk = false}, _settings, _content,
                        _clock, _log);
        // Each kind on every day, whatever the day of the run.
        std::vector<server::CalendarRow> calendar;
        for (const int type : kEveryKind) calendar.push_back({.type = type, .from = "cycle", .cycle = 1, .days = 1});
        _server->setCalendar(calendar);
        _server->editPlayer(_server->makeVeteran(kDevice), [this](server::Player& player) {
            const std::int64_t today = server::activityDay(_clock.now());
            for (std::int64_t day = today - 60; day <= today; ++day) {
                player.spentByDay[day] = 120;
                player.rechargedByDay[day] = 30;
            }
            server::progressIn(player, ActivityType::TYPE_LIMIT_GRADE, today * kSecondsPerDay).claimed = {5, 10, 15};
            player.halfPriceDraws = 3;
        });
        _client.setPort(_server->port());
        _client.signIn(kDevice);
    }

    void measure() {
        const auto listed = _client.send(ActivityListRequest{});
        if (listed.size() != std::size(kEveryKind)) {
            throw Error(
                fmt::format("gift/info listed {} kinds of activity, not {}", listed.size(), std::size(kEveryKind)));
        }
        const std::vector<double> samples = sampleMilliseconds(kSamples, [this] {
            const auto reply =
                _client.post(ActivityListRequest::kPath, formText(_client.prepare(ActivityListRequest::kPath, {})));
            requireAccepted(reply, "gift/info");
        });
        reportLatency("server_gift_info_every_kind", samples);
    }

private:
    const Content _content;
    const Settings _settings{_content};
    const TemporaryFolder _folder;
    const SystemClock _clock;
    const Log _log;
    std::optional<server::LocalServer> _server;
    WireClient _client{0, _settings.text("signature_key")};
};

const Benchmark kActivities("activities", [] { ActivityBench().measure(); });

}  // namespace
}  // namespace velmora
