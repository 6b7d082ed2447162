/*
 * Keeps countdowns in a vector, where an id is the record's index plus one. A step goes from
 * advance through UpdateCountdownTimer, which stores the new time with the same setter that
 * outside callers use, so the label follows, and then runs the callback if the time is up. Records
 * are only appended or cleared together, so growth leaves the ids valid.
 */
#include "core/countdown_registry.h"

#include "core/time_format.h"

namespace velmora {

void SetLeftTimeLabel(std::int64_t seconds, Label& label) {
    if (seconds > 0) label.setText(GetLeftTimeFormat(seconds));
    label.setVisible(seconds > 0);
}

int CountdownRegistry::registTimer(std::int64_t seconds, Handle<Label> label, Owner owner,
                                   std::function<void()> callback) {
    _records.push_back({seconds, std::move(label), std::move(owner), std::move(callback)});
    return static_cast<int>(_records.size());
}

std::int64_t CountdownRegistry::getCountdownTimeById(int id) const { return has(id) ? _records[id - 1].leftTime : -1; }

void CountdownRegistry::setCountdownTimeById(int id, std::int64_t seconds) {
    if (!has(id)) return;
    _records[id - 1].leftTime = seconds;
    if (Label* label = _records[id - 1].timeLabel.get()) SetLeftTimeLabel(seconds, *label);
}

void CountdownRegistry::setCountdownLabelById(int id, Handle<Label> label) {
    if (has(id)) _records[id - 1].timeLabel = std::move(label);
}

void CountdownRegistry::setCountdownCallbackById(int id, Owner owner, std::function<void()> callback) {
    if (!has(id)) return;
    _records[id - 1].owner = std::move(owner);
    _records[id - 1].timeupCallBack = std::move(callback);
}

void CountdownRegistry::advance(std::int64_t seconds) {
    // A countdown that a callback registers starts with the next step.
    const int count = static_cast<int>(_records.size());
    for (int id = 1; id <= count; ++id) UpdateCountdownTimer(id, -seconds);
}

void CountdownRegistry::UpdateCountdownTimer(int id, std::int64_t change) {
    const std::int64_t before = getCountdownTimeById(id);
    // An unknown id, which reads as -1, and a countdown that has run out both end here. So 3 with
    // a change of -5 goes to -2 and calls back once, and later steps skip it until a setter gives
    // it time again.
    if (before <= 0) return;
    setCountdownTimeById(id, before + change);
    if (before + change > 0) return;

    const Record record = _records[id - 1];  // The callback may move the list.
    if (record.timeupCallBack && record.owner.alive()) record.timeupCallBack();
}

}  // namespace velmora
