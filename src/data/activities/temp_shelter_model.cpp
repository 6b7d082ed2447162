/*
 * Gives out energy in a few windows a day and keeps a countdown running to the next window edge.
 * requestInit keeps the held entry in _uData, and a claim marks its window as taken there, so
 * checkCanbeFetched answers from that kept entry while hasNotice asks the held one. The countdown
 * starts itself again whenever it ends, and resetData drops it so that it is aimed at the new
 * list.
 */
#include "data/activities/temp_shelter_model.h"

#include "base/clock.h"
#include "core/server_time.h"
#include "data/player_data.h"
#include "data/replies.h"

namespace velmora {
namespace {

ShelterState stateOf(const ActivityEntry& entry) { return decode<ShelterState>(entry.data); }

/// The first window, in list order, that holds the moment; both bounds count as inside.
std::optional<int> windowAt(const ShelterState& state, EpochSeconds moment) {
    for (std::size_t i = 0; i < state.time.size(); ++i) {
        if (state.time[i].start <= moment && moment <= state.time[i].end) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

}  // namespace

void TempShelterModel::requestInit() {
    const ActivityPtr entry = heldEntry();
    if (!entry) return;
    _uData = entry;
    sendStatusMsg(checkCanbeFetched() == canFetch);
}

bool TempShelterModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    return entry && checkStatus(entry.get()) == canFetch;
}

TempShelterModel::Status TempShelterModel::checkStatus(const ActivityEntry* entry) {
    if (!entry) return notYet;
    const ShelterState state = stateOf(*entry);
    if (entry->fetchCount && *entry->fetchCount == std::ssize(state.time)) return notYet;
    const std::optional<int> window = windowAt(state, use<ServerTime>().now());
    if (!window) return notYet;
    // A status text shorter than the window list reads as taken: with three windows and the text
    // "0", window 2 gives 1 and so fetched.
    return getFetchStatus(state.status, *window) == 1 ? fetched : canFetch;
}

Amount TempShelterModel::getEnergyCount() const { return _uData ? stateOf(*_uData).energy : 0; }

int TempShelterModel::getFetchStatus(std::string_view status, int position) {
    if (position < 1 || position > std::ssize(status)) return 1;
    const char mark = status[position - 1];
    // A mark that is no digit counts as 0, so its window stays claimable.
    return mark >= '0' && mark <= '9' ? mark - '0' : 0;
}

std::string TempShelterModel::setFetchStatus(std::string status, int position, char value) {
    if (position >= 1 && position <= std::ssize(status)) status[position - 1] = value;
    return status;
}

bool TempShelterModel::fetchEnergy() {
    // The window is looked up by the time of sending: a claim sent just before closing and
    // answered after it still marks the window it was sent in.
    const EpochSeconds sentAt = use<ServerTime>().now();
    return sendAndApply(ShelterClaim{},
                        [this, sentAt](const ShelterClaim::Reply& reply) { claimed(sentAt, reply.prop); });
}

void TempShelterModel::claimed(EpochSeconds sentAt, const RewardItem& energy) {
    use<PlayerData>().updateEnergy(energy.num);
    send(fetch_success, energy);
    if (_uData) {
        ShelterState state = stateOf(*_uData);
        if (const std::optional<int> window = windowAt(state, sentAt)) {
            // `fetchCount` stays as the list sent it: counted up here, the day's last claim would read as "not
            // open" where it must read as taken.
            state.status = setFetchStatus(state.status, *window, '1');
            _uData->data = encode(state);
        }
    }
    sendStatusMsg(checkCanbeFetched() == canFetch);
    send(status_changed, _uData);
    notifyCentre();
}

double TempShelterModel::boundaryDelay(const ActivityEntry* entry, EpochSeconds now) {
    if (!entry) return kIdleSeconds;
    const ShelterState state = stateOf(*entry);
    if (state.time.empty()) return kIdleSeconds;
    for (const ShelterWindow& window : state.time) {
        // The first edge in list order wins, so the windows must be listed by time. With windows
        // 100 to 200 and 300 to 400, the moment 150 gives 50 (closing) and 250 gives 50 (opening).
        if (window.start >= now) return static_cast<double>(window.start - now);
        if (window.end >= now) return static_cast<double>(window.end - now);
    }
    // Every window has passed: look again just after the first one's time of day tomorrow.
    return static_cast<double>(state.time.front().start + kSecondsPerDay - now + 5);
}

void TempShelterModel::resetData() {
    // Must come first, since startCountdown returns at once while a countdown exists.
    _boundary.reset();
    startCountdown();
}

void TempShelterModel::startCountdown() {
    if (_boundary) return;
    // Noted when the countdown starts: one begun without an entry is only an idle look again, and
    // its end tells the centre nothing.
    const bool held = heldEntry() != nullptr;
    const double delay = boundaryDelay(heldEntry().get(), use<ServerTime>().now());
    _boundary.emplace(delay, CountdownParam{.finishCallback = [this, held] {
                          _boundary.reset();
                          if (held) notifyCentre();
                          startCountdown();
                      }});
    _boundary->start();
}

}  // namespace velmora
