#pragma once

#include <array>
#include <optional>
#include <vector>

#include "modules/activities/pointer_spin.h"
#include "modules/activities/quor_ombrel_layer.h"
#include "rules/api/activities.h"

namespace velmora {

class Label;
class Sprite;

/// The turntable's second tab: a ring of eight prizes with a pointer in its middle. A draw costs the coins of its
/// place on the ladder of prices; when the server has granted the prize, the pointer spins and rests on its slot.
class ActivityQuorOmbrelPage2 final : public ScreenPage {
public:
    static constexpr Id COIN_PROP_ID = 200015;

    ActivityQuorOmbrelPage2(DrevokUIBase& popup, Node& view, int priority)
        : ScreenPage("ActivityQuorOmbrelPage2", popup, view, priority) {}

    bool isTurning() const { return turning; }
    /// Of the last spin, which goes on to tell where the pointer rests; null before the first.
    const PointerSpin* spin() const { return _spin ? &*_spin : nullptr; }
    /// The prices of the draws, lowest first.
    const std::vector<Amount>& ladder() const { return propIndex; }

private:
    void _initUI() override;
    /// What a slot of the ring shows.
    struct SlotView {
        Handle<Sprite> background;
        Handle<Sprite> icon;
        Handle<Sprite> cover;
        Handle<Label> count;
        Handle<Label> name;
        Handle<Label> won;
    };

    void initDesc();
    void initCtrlEvent();

    std::optional<TurntableInfo> info() const;
    void makeSlots();
    void holdRingStill();
    void makeLadder();
    void showProps();
    void showProp(SlotView& slot, const TurntablePrize& prize, bool won);
    static void showWon(SlotView& slot, bool won);
    void setCoinLabel();
    void updateGetBtnState();
    /// Its place on the ladder is below the next draw, or it has none.
    bool checkIsPropGot(const TurntablePrize& prize, int buyTimes) const;

    void freeGetReward();
    void resetTurnTable();
    void buyCoin();
    void showRules() const;

    void startTurning();
    void stepPointer();
    void stopTurning();

    bool turning = false;
    std::vector<Amount> propIndex;
    std::array<SlotView, 8> propItems;
    int propId = 0;
    std::optional<PointerSpin> _spin;
    double _angle = 0;
};

}  // namespace velmora
