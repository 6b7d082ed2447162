#pragma once

#include "base/types.h"
#include "core/observer.h"
#include "host/scene/label.h"

namespace velmora {

struct ProgressEffectParam {
    /// A ProgressBar is set by its percentage, any other node by its horizontal scale.
    Handle<> progressUI;
    /// Shows "value/total".
    Handle<Label> progressText;
    /// Seconds between two steps.
    double speed = 0.05;
    /// The most that one step adds.
    Amount incVal = 1000;
    /// Whether adding an amount starts the animation.
    bool autoRuning = true;
};

/// Moves an amount into a bar step by step, until it is used up or the bar is full. What is left then is dropped.
class ProgressEffect : public Observer {
public:
    static constexpr Event<> complete{"complete"};

    explicit ProgressEffect(ProgressEffectParam param = {});

    /// A new speed takes effect at the next start.
    ProgressEffectParam& settings() { return _param; }
    Amount getCurValue() const { return _current; }
    Amount getEndValue() const { return _end; }
    /// Neither redraws.
    void setStartValue(Amount value) { _current = value; }
    void setEndValue(Amount value) { _end = value; }
    void setProgress(Amount value, Amount total);
    void updateUI() const;

    void addValue(Amount amount);
    void start();
    void stop() { _running.end(); }
    /// Forgets what a stop has left unshown.
    void dropPending() { _pending = 0; }

private:
    void update();

    ProgressEffectParam _param;
    Amount _current = 0;
    Amount _end = 0;
    Amount _pending = 0;
    Lifetime _running;
};

}  // namespace velmora
