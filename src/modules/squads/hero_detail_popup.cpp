/*
 * Shows one hero's details in a popup: the entry function passes the hero's id to the screen,
 * which looks the hero up in HeroData and has HeroCommon fill the layout's detail node.
 */
#include "modules/squads/hero_detail_popup.h"

#include "components/hero_common.h"
#include "core/logger.h"
#include "core/screen.h"
#include "data/hero_data.h"

namespace velmora {
namespace {

class HeroDetailLayer final : public DrevokUIBase {
public:
    explicit HeroDetailLayer(Id heroId)
        : DrevokUIBase("HeroDetailLayer",
                       {.ccbiPath = "ccb/HeroDetailLayer.ccbi", .presentation = Presentation::popup}),
          _heroId(heroId) {}

private:
    void _addListeners() override {
        addListener("onHeroDetailCloseBtnClicked", [this] { close(); });
    }

    void _initUI() override {
        const HeroPtr hero = use<HeroData>().getHeroById(_heroId);
        if (!hero) lerror("HeroDetailLayer cant get hero by ", _heroId);
        HeroCommon::fillDetail(getChild("mHeroDetailPopup"), hero);
    }

    // Holding the id alone means that the hero is read when the layout is filled, not when the
    // popup is asked for.
    Id _heroId;
};

}  // namespace

void HeroDetailLayerEntry(Id heroId) { openScreen<HeroDetailLayer>(heroId); }

}  // namespace velmora
