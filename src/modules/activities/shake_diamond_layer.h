#pragma once

#include <optional>
#include <vector>

#include "core/screen.h"
#include "data/activities/shake_diamond_model.h"
#include "modules/activities/slot_reel.h"

namespace velmora {

class ScrollView;
class Sprite;

/// The diamond slot machine over the home screen: a window for each of the three days, the lever, and the claim of
/// the diamonds. A pull spins the reel of the first day not yet pulled until it rests on the server's digit.
class ActivityShakeDiamondLayer final : public DrevokUIBase {
public:
    ActivityShakeDiamondLayer();

    /// Of the reel that spins; null before a pull.
    const ReelMotion* reelMotion() const { return _motion ? &*_motion : nullptr; }

private:
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;

    Node& body() const { return getChild("mMainLayer"); }
    void setTexts();
    void setButtons();
    void runBeams();
    void warmUp();
    void holdBeneathStill();
    void refreshClaim();

    void fillDays();
    void fillDay(int day, const ShakeDay& record, bool reelHere);
    void makeReel(Node& window);
    void showReel();

    void onPull();
    void playLever();
    void stepReel();
    void endReel();

    void startChase();
    void startAlternating();
    void lightPair(int place, bool on);

    TimerId _lightTimer{};
    TimerId _reelTimer{};
    int _goal = 0;
    double _maxOffsetStep = 0;
    std::optional<ReelMotion> _motion;
    Handle<ScrollView> _reel;
    Handle<Sprite> _lowerCell;
    Handle<Sprite> _upperCell;
    std::vector<Handle<Sprite>> _lights;
    std::vector<Handle<>> _stillBeneath;
    int _chasePlace = 1;
    int _chaseStep = -1;
    bool _evenLit = false;
};

void ActivityShakeDiamondLayerEnter();
bool ActivityShakeDiamondLayerExit();

}  // namespace velmora
