#pragma once

#include "base/types.h"
#include "core/screen.h"

namespace velmora {

/// The chests over the home screen: a tap on a chest opens it with its key, or offers to buy what is missing.
class ChestLayer final : public DrevokUIBase {
public:
    ChestLayer();

private:
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;

    Node& body() const { return getChild("mMainLayer"); }
    void setTexts();
    void setChestButtons();
    void createStrip();
    void refreshCounts();
    void showFirstOpeningTalk();

    void onChest(Id chest);
    void buyProp(Id propId);
};

void ChestLayerEnter();
bool ChestLayerExit();

}  // namespace velmora
