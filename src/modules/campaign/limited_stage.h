#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/screen.h"
#include "rules/records.h"

namespace velmora {

/// Counts seconds down on a label. The first is taken off at once.
class LimitCountdown {
public:
    /// Replaces a running count. `ended` runs when the label has reached 00:00:00.
    void start(Label& label, std::int64_t seconds, std::function<void()> ended = {});
    void stop() { _running.restart(); }
    std::int64_t secondsLeft() const { return _secondsLeft; }

private:
    std::int64_t _secondsLeft = 0;
    Lifetime _running;
};

/// The world map's banner of the shown city's limited-time stage, which opens that stage's panel.
class LimitedStageBanner {
public:
    explicit LimitedStageBanner(DrevokUIBase& screen) : _screen(screen) {}

    /// Shows or hides the banner for the shown city and tab.
    void checkShowLimitBattle();
    void onLimitBattleClicked() const;

private:
    void showLimitBattleUi(bool isShow);

    DrevokUIBase& _screen;
    std::optional<LimitBattleRecord> _limitBattleStaticData;
    LimitCountdown _countdown;
};

}  // namespace velmora
