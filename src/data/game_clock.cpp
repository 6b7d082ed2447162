#include "data/game_clock.h"

#include <algorithm>

#include "base/clock.h"
#include "core/countdown_registry.h"
#include "core/game_tables.h"
#include "core/logger.h"
#include "core/routes/home.h"
#include "core/server_time.h"
#include "data/notification_data.h"
#include "data/player_data.h"
#include "host/native/localization.h"
#include "host/scheduler.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

constexpr double kTickSeconds = 1;
/// After a longer gap between two ticks the server is polled at once.
constexpr int kLongestGap = 6 * kSecondsPerHour;

EpochSeconds deviceNow() { return use<Clock>().now(); }
int dayCounter() { return use<Localization>().getTodayRemainSeconds(); }
Amount missingEnergy() { return std::max<Amount>(0, MAX_ENERGY_VALUE - userData().energy); }

/// From the last point of energy to the server's time. A last point after that time counts as one just now, and more
/// than a year as a year: so times out of all reason, as in a damaged reply, overflow no figure of the countdown.
std::int64_t secondsSince(EpochSeconds lastPoint, EpochSeconds now) {
    constexpr std::int64_t kYear = std::int64_t{365} * kSecondsPerDay;
    std::int64_t seconds = 0;
    if (__builtin_sub_overflow(now, lastPoint, &seconds)) return now > lastPoint ? kYear : 0;
    return std::clamp<std::int64_t>(seconds, 0, kYear);
}

}  // namespace

GameClock::GameClock() : _currentTime(deviceNow()) {
    use<PlayerData>().addObserver(*this, PlayerData::energy_changed, [this] { followEnergy(); });
}

void GameClock::start() {
    const PlayerRecord& player = userData();
    use<ServerTime>().init(player.server_time);
    _serverTime = player.server_time + Server_TimeZone;
    _currentTime = deviceNow();
    _lastTime = 0;
    _pollSoon = false;
    _pollUnanswered = false;
    _keepStepBegin = dayCounter();
    _keepStepTime = player.notification.next_time;
    SetUserEnergy(player.energy, player.server_time, player.energy_time);

    _running.restart();
    // On the wall: the battle's pause and speed-up move no figure of server time.
    use<Scheduler>().everyOnWall(_running, kTickSeconds, [this] { UpdateEnergyTime(); });
}

void GameClock::stop() {
    _running.end();
    _nextPointIn.reset();
    use<CountdownRegistry>().clear();
}

// However long the gap since the last tick (a sleeping machine), this one catches every figure up, and the player
// stays signed in. After a long one the server has moved on too (a new day resets its limits), so it is asked as soon
// as the line is free.
void GameClock::UpdateEnergyTime() {
    const EpochSeconds now = deviceNow();
    const EpochSeconds last = std::exchange(_lastTime, now);
    if (last > 0 && now - last > kLongestGap) _pollSoon = true;
    pollWhenDue();
    advanceTo(now);
}

void GameClock::pollWhenDue() {
    if (_pollSoon && !isFinishRequestBack()) return;
    const int counter = dayCounter();
    const bool newDay = counter < _keepStepBegin;
    if (!_pollSoon && !newDay && counter - _keepStepBegin < _keepStepTime) return;
    _keepStepBegin = counter;
    if ((newDay && !_pollSoon) || !isFinishRequestBack()) return;
    _pollSoon = false;

    NotificationRequest poll;
    if (std::exchange(_pollUnanswered, true)) poll.again = 1;
    sendRequestToServerPost(_running, poll, [this](const ReplyTo<NotificationRequest>& reply) {
        if (!reply.ok()) return;
        _pollUnanswered = false;
        _keepStepTime = reply.data.next_time;
        use<NotificationData>().onReceiveData(reply.data);
        use<HomeRoutes>().KeepStepCallback(reply.data);
    });
}

void GameClock::advanceTo(EpochSeconds now) {
    const std::int64_t elapsed = now - std::exchange(_currentTime, now);
    _serverTime += elapsed;
    regenerate(elapsed);
    use<CountdownRegistry>().advance(elapsed);
}

void GameClock::regenerate(std::int64_t elapsed) {
    if (_nextPointIn) {
        *_nextPointIn -= elapsed;
        const std::int64_t due = *_nextPointIn > 0 ? 0 : 1 - *_nextPointIn / kEnergyRestoreSeconds;
        *_nextPointIn += due * kEnergyRestoreSeconds;
        use<PlayerData>().updateEnergy(std::min(due, missingEnergy()));
    }
    followEnergy();
}

/// Whoever changed the energy, regeneration runs exactly while some is missing.
void GameClock::followEnergy() {
    if (missingEnergy() == 0) {
        _nextPointIn.reset();
    } else if (!_nextPointIn) {
        beginPeriod(kEnergyRestoreSeconds - 1);
    }
    send(energy_display_changed);
}

void GameClock::beginPeriod(std::int64_t secondsLeft) { _nextPointIn = secondsLeft + (deviceNow() - _currentTime); }

std::int64_t GameClock::Energy_Remain_Seconds() const {
    return _nextPointIn ? *_nextPointIn + (missingEnergy() - 1) * kEnergyRestoreSeconds : 0;
}

void GameClock::EnergyChange(Amount change) {
    if (userData().energy + change < 0) return lwarn("EnergyChange wrong energy ", change);
    use<PlayerData>().updateEnergy(change);
}

int GameClock::GainLevels(int levels, int levelNamed) {
    auto& player = use<PlayerData>();
    // The last level is the one that no row of experience leads out of.
    const int top = std::min(levelNamed, static_cast<int>(std::ssize(gameData().userexp)) + 1);
    const int gained = std::clamp(levels, 0, std::max(top - player.getLevel(), 0));
    for (int step = 0; step < gained; ++step) {
        EnergyChange(levelUpEnergy(player.getLevel()));
        player.setLevel(player.getLevel() + 1);
    }
    return gained;
}

void GameClock::SetUserEnergy(Amount energy, EpochSeconds serverTime, EpochSeconds energyTime) {
    beginPeriod(kEnergyRestoreSeconds - secondsSince(energyTime, serverTime));
    use<PlayerData>().setEnergy(energy);
    followEnergy();
}

void GameClock::addCareRefreshFunc(Owner screen, RefreshFunc refresh) {
    std::erase_if(_careRefreshFuncs, [](const CaredRefresh& cared) { return !cared.screen.alive(); });
    _careRefreshFuncs.push_back({std::move(screen), refresh});
}

void GameClock::runCareRefreshFuncs(const std::vector<RefreshFunc>& wanted) {
    for (const RefreshFunc refresh : wanted) {
        const auto asksForIt = [refresh](const CaredRefresh& cared) {
            return cared.screen.alive() && cared.refresh == refresh;
        };
        if (std::ranges::any_of(_careRefreshFuncs, asksForIt)) refresh();
    }
}

}  // namespace velmora
