#pragma once

#include <functional>

#include "core/routes/guide.h"
#include "host/scene/handle.h"

namespace velmora {

/// What lies above the game while the guide leads: its masks, and the one forced step.
class GuideLayer {
public:
    /// The whole window stands in for the button until it is tapped.
    void GuideLayerEnter(Node* button, std::function<void()> action, PointerSide side);
    static void GuideMaskLayer();
    /// Removes the masks, and a forced step if one is open.
    static void GuideMaskLayerClean();
    /// For a new login.
    void reset();

    void watchGuide(Owner owner, int lastStep, std::function<void(int step)> play);

private:
    struct ForcedStep {
        Handle<> button;
        std::function<void()> action;
        PointerSide side;
        GuideStep bigStep;
    };

    void open(const ForcedStep& step);
    void take(const ForcedStep& step);
    void GuideLayerExit();
    void offerAgain(const ForcedStep& step, GuideStep tappedAt);
    void resumeAt(GuideStep step);
    void watchForStandstill(Node& mask);
    bool offersNothing() const;

    Handle<> _guideLayer;
    /// The latest mask, and the seconds for which the guide has offered nothing under it.
    Handle<> _mask;
    int _standstill = 0;
    /// From a forced step's tap until the server has accepted what its action sent.
    bool _awaitsReply = false;
};

}  // namespace velmora
