#pragma once

#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The strengthening packs' page: the offer, the way to the store, and a panel for each pack with its buy button.
class ActivityStrengthenFavorableLayer final : public ActivityViewBase {
public:
    ActivityStrengthenFavorableLayer() : ActivityViewBase("ccb/ActivityStrengthenFavorableLayer.ccbi") {}

private:
    void _initComplete() override;

    void startCountDownTimer();
    void initPack(int n);
    /// The buttons and the counts left.
    void refreshPacks() const;
    /// Diamonds first, then the limit, then the player's word.
    static void onBuyClicked(int n);
};

}  // namespace velmora
