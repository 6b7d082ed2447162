/*
 * Counts a displayed value up towards its total in timed steps. addValue collects amounts in a
 * pending sum, and update moves them step by step into the current value and the widgets.
 */
#include "components/progress_effect.h"

#include <algorithm>

#include "core/timeout.h"
#include "host/scene/progress_bar.h"

namespace velmora {

ProgressEffect::ProgressEffect(ProgressEffectParam param) : _param(std::move(param)) { stop(); }

void ProgressEffect::setProgress(Amount value, Amount total) {
    _current = value;
    _end = total;
    updateUI();
}

void ProgressEffect::updateUI() const {
    if (_param.progressText) _param.progressText->setText(std::to_string(_current) + "/" + std::to_string(_end));
    // Testing for a full bar first also avoids dividing by a total of 0.
    const float share = _current >= _end ? 1 : static_cast<float>(_current) / static_cast<float>(_end);
    if (auto* bar = dynamic_cast<ProgressBar*>(_param.progressUI.get())) {
        bar->setPercentage(100 * share);
    } else if (_param.progressUI) {
        _param.progressUI->setScaleX(share);
    }
}

void ProgressEffect::addValue(Amount amount) {
    _pending += amount;
    if (_param.autoRuning) start();
}

void ProgressEffect::start() {
    // A running timer is kept, and newly added amounts simply join the pending sum.
    if (_running.alive()) return;
    _running.restart();
    Timeout::createTimer(
        _running, [this] { update(); }, _param.speed * 1000);
}

void ProgressEffect::update() {
    const Amount step = std::min(_pending, _param.incVal);
    _pending -= step;
    // From 7 of 10 with 5 pending and steps of 2, the value goes to 9, then to 10, and the 1 left
    // over is dropped.
    setProgress(std::min(_current + step, _end), _end);
    if (_current < _end && _pending > 0) return;
    _pending = 0;
    stop();
    send(complete);
}

}  // namespace velmora
