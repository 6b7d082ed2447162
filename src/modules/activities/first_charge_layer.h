#pragma once

#include "components/tile_list.h"
#include "core/screen.h"
#include "rules/tables.h"

namespace velmora {

/// A popup over the home screen with the first recharge's gift, its claim and a way to the store.
class ActivityFirstChargeLayer final : public DrevokUIBase {
public:
    ActivityFirstChargeLayer();

private:
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;

    void setClaimButton(int status);
    void fillRewards();

    Handle<TileList<PropCount>> _rewards;
};

void ActivityFirstChargeLayerEnter();
bool ActivityFirstChargeLayerExit();

}  // namespace velmora
