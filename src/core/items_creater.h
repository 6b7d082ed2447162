#pragma once

#include <functional>
#include <optional>

#include "base/lifetime.h"

namespace velmora {

struct ItemsCreaterParam {
    int count = 0;
    /// Seconds between two items.
    double speed = 0.01;
    /// Positions count from 1.
    std::function<void(int position)> createCallback;
    /// One tick after the last item.
    std::function<void()> okCallback;
    /// When `createCallback` throws, which ends the run.
    std::function<void()> errorCallback;
};

/// Builds a long list one item a tick. It stops when it goes, and its callbacks may stop or destroy it.
class ItemsCreater {
public:
    explicit ItemsCreater(ItemsCreaterParam param);
    ItemsCreater(const ItemsCreater&) = delete;
    ItemsCreater& operator=(const ItemsCreater&) = delete;

    /// A run that has had its first tick keeps the count it began with.
    void setCount(int count) { _param.count = count; }
    /// The next tick starts again at item 1.
    void reset();
    /// Goes on where `stop` left off.
    void start();
    void stop() { _running.end(); }

private:
    void tick();

    ItemsCreaterParam _param;
    std::optional<int> _runCount;
    int _created = 0;
    bool _finished = false;
    Lifetime _running;
    Lifetime _alive;
};

}  // namespace velmora
