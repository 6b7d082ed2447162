#pragma once

#include <functional>
#include <string_view>

#include "core/routes/route.h"
#include "host/layout/layout.h"

namespace velmora {

/// Of the empty layer of the window's size that stands over a battle's display while a skill's cut-in plays; it takes
/// no touches. A victory hides it.
inline constexpr int kCutInCoverTag = 33333;

/// A plunder's loss shows a stage's cards, their "Tap to go" a little higher and free of its box.
enum class AdviceAfter { stage, plunder };

/// The dark layer on which a fight's outcome is shown. It keeps every touch from the screen, and calls the screen's
/// finish step for a tap or a timer, but not in its first two seconds.
class FinishOverlay {
public:
    FinishOverlay(Node& screen, std::function<void()> finishStep);
    FinishOverlay(const FinishOverlay&) = delete;
    FinishOverlay& operator=(const FinishOverlay&) = delete;

    /// For a fight that has begun: the pictures with which a victory opens are made off the screen's next frames and
    /// kept until the overlay shows, so that the first frames of a victory have none to make or to wait for.
    static void readyVictory(Node& screen);

    /// The light turns by so many degrees, and then `turned` runs in place of the finish step.
    void showVictory(float degrees, float seconds, std::function<void()> turned);
    /// Loads one of the layouts of a lost fight.
    Layout showLoss(std::string_view path, const Listeners& listeners = {});
    /// The loss with a note, and three cards that lead from the screen with that exit to where the squad grows.
    void showLossWithAdvice(ExitFunc battleExit, AdviceAfter fight = AdviceAfter::stage);

    void ignoreTaps();
    void finishAfter(float seconds);
    /// Runs the finish step if the overlay is ready, and stops the light.
    void finish();

private:
    Node& _layer;
    /// Where the outcome's pictures go.
    Node& _inner;
    std::function<void()> _finishStep;
    bool _battleOverAnimFinish = false;
    Handle<> _victoryLight;
};

}  // namespace velmora
