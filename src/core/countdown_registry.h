#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/lifetime.h"
#include "host/scene/label.h"

namespace velmora {

/// Shows minutes and seconds, or hides the label when no time is left.
void SetLeftTimeLabel(std::int64_t seconds, Label& label);

/// Countdowns in whole seconds that the game clock runs. Ids count from 1 and hold until the logout.
class CountdownRegistry {
public:
    /// The callback runs when the time runs out, unless its owner has ended.
    int registTimer(std::int64_t seconds, Handle<Label> label = {}, Owner owner = {},
                    std::function<void()> callback = {});

    /// -1 for an unknown id; the setters then do nothing.
    std::int64_t getCountdownTimeById(int id) const;
    void setCountdownTimeById(int id, std::int64_t seconds);
    void setCountdownLabelById(int id, Handle<Label> label);
    void setCountdownCallbackById(int id, Owner owner, std::function<void()> callback);

    /// Takes that many seconds off every running countdown.
    void advance(std::int64_t seconds);
    void clear() { _records.clear(); }

private:
    struct Record {
        std::int64_t leftTime;
        Handle<Label> timeLabel;
        Owner owner;
        std::function<void()> timeupCallBack;
    };

    bool has(int id) const { return id >= 1 && id <= static_cast<int>(_records.size()); }
    void UpdateCountdownTimer(int id, std::int64_t change);

    std::vector<Record> _records;
};

}  // namespace velmora
