/*
 * Holds the in-memory limits on repeated tries: waits that grow with failures, places seen lately,
 * and counts for each hour. The public methods take the lock and the private helpers rely on it
 * being held, since the mutex is not recursive. The caller passes the time in.
 */
#include "server/guards.h"

#include <algorithm>

#include "base/clock.h"

namespace velmora::server {
namespace {

/// Beyond so many keys those that are forgotten go, so that a flood of names cannot fill the memory.
constexpr std::size_t kMaxRecords = 100'000;
// Keeps the shift within range however high the count climbs; kLongestWait cuts the result well
// before this.
constexpr int kLongestDoubling = 20;

}  // namespace

// What is left of the wait: after 7 failures it is 4 seconds, so one second after the last there
// are 3 to go.
EpochSeconds Failures::waitFor(const std::string& key, EpochSeconds now) const {
    const std::scoped_lock lock(_mutex);
    const auto found = _records.find(key);
    if (found == _records.end()) return 0;
    const Record& record = found->second;
    return std::max<EpochSeconds>(0, record.last + lengthOf(record, now) - now);
}

// The full length, without taking off the time already passed, so a caller can measure it from
// another key's failure.
EpochSeconds Failures::waitLength(const std::string& key, EpochSeconds now) const {
    const std::scoped_lock lock(_mutex);
    const auto found = _records.find(key);
    return found == _records.end() ? 0 : lengthOf(found->second, now);
}

std::optional<EpochSeconds> Failures::lastFailure(const std::string& key, EpochSeconds now) const {
    const std::scoped_lock lock(_mutex);
    const auto found = _records.find(key);
    if (found == _records.end() || now - found->second.last >= kMemory) return std::nullopt;
    return found->second.last;
}

// The fifth failure gives 1 second, the sixth 2, the fourteenth 512; the fifteenth would give 1024
// and is held to 900.
EpochSeconds Failures::lengthOf(const Record& record, EpochSeconds now) {
    if (record.count < kFree || now - record.last >= kMemory) return 0;
    return std::min(EpochSeconds{1} << std::min(record.count - kFree, kLongestDoubling), kLongestWait);
}

void Failures::add(const std::string& key, EpochSeconds now) {
    const std::scoped_lock lock(_mutex);
    // Made room for before the insertion, so the map never grows past kMaxRecords.
    if (_records.size() >= kMaxRecords) dropForgotten(now);
    Record& record = _records[key];
    if (now - record.last >= kMemory) record.count = 0;
    ++record.count;
    record.last = now;
}

void Failures::forget(const std::string& key) {
    const std::scoped_lock lock(_mutex);
    _records.erase(key);
}

void Failures::dropForgotten(EpochSeconds now) {
    std::erase_if(_records, [now](const auto& entry) { return now - entry.second.last >= kMemory; });
    // When too few are old enough to go, all records go, current ones included.
    if (_records.size() >= kMaxRecords) _records.clear();
}

void Places::add(const std::string& key, EpochSeconds now) {
    const std::scoped_lock lock(_mutex);
    if (_seen.size() >= kMaxRecords) {
        std::erase_if(_seen, [now](const auto& entry) { return now - entry.second >= kMemory; });
        if (_seen.size() >= kMaxRecords) _seen.clear();
    }
    // Adding a key again starts its 30 days anew.
    _seen[key] = now;
}

bool Places::contains(const std::string& key, EpochSeconds now) const {
    const std::scoped_lock lock(_mutex);
    const auto found = _seen.find(key);
    return found != _seen.end() && now - found->second < kMemory;
}

// Test and count share one lock, so two threads cannot both get the last place.
bool HourlyQuota::take(const std::string& key, EpochSeconds now) {
    const std::scoped_lock lock(_mutex);
    int& count = countOf(key, now);
    if (count >= _perHour) return false;
    ++count;
    return true;
}

// Reserves nothing: another thread may use the room up before this caller's take.
bool HourlyQuota::hasRoom(const std::string& key, EpochSeconds now) {
    const std::scoped_lock lock(_mutex);
    return countOf(key, now) < _perHour;
}

// The reference is good only under the lock, as the next hour's clear() destroys what it points
// to.
int& HourlyQuota::countOf(const std::string& key, EpochSeconds now) {
    const EpochSeconds hour = now / kSecondsPerHour;
    if (hour != _hour) {
        _hour = hour;
        _counts.clear();
    }
    return _counts[key];
}

}  // namespace velmora::server
