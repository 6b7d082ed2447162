#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/observer.h"

namespace velmora {

struct ExcuteParam {
    /// Lower runs first in a queue.
    int priority = 0;
    std::function<void()> excuteCallback;
};

/// A job that is started and says later that it has finished. A plain one finishes only when told to.
class IExcute : public Observer {
public:
    /// Carries the job that started: the sender itself, or from a queue one of its jobs.
    static constexpr Event<IExcute*> MSG_EXCUTE{"excute"};
    static constexpr Event<> MSG_FINISH{"finish"};

    explicit IExcute(ExcuteParam param = {}) : _param(std::move(param)) {}

    int getPriority() const { return _param.priority; }
    void setPriority(int priority) { _param.priority = priority; }

    virtual void excute();
    virtual void finish() { send(MSG_FINISH); }

private:
    ExcuteParam _param;
};

/// A job that finishes a fixed time after its start.
class ExcuteTime : public IExcute {
public:
    explicit ExcuteTime(ExcuteParam param = {}, int milliseconds = 500)
        : IExcute(std::move(param)), _milliseconds(milliseconds) {}

    void excute() override;

private:
    int _milliseconds;
};

/// A job that finishes on the first frame in which its test holds.
class ExcuteCustom : public IExcute {
public:
    explicit ExcuteCustom(std::function<bool()> isFinishCallback, ExcuteParam param = {});

    void excute() override;
    void finish() override;

private:
    std::function<bool()> _isFinishCallback;
    Lifetime _polling;
};

/// Runs jobs one at a time, by priority, and sends "finish" when none is left. Its jobs end with it.
class ExcuteQueue : public IExcute {
public:
    explicit ExcuteQueue(bool autoStart = true, ExcuteParam param = {})
        : IExcute(std::move(param)), _autoStart(autoStart) {}

    void push(std::shared_ptr<IExcute> job);
    void start();
    /// The running job goes on, but no other is started.
    void stop() { _started = false; }
    /// Stops, and drops the waiting jobs.
    void destroy();

private:
    void next();

    bool _autoStart;
    bool _started = false;
    std::vector<std::shared_ptr<IExcute>> _waiting;
    std::shared_ptr<IExcute> _current;
};

}  // namespace velmora
