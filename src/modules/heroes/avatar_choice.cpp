/*
 * Shows the owned heroes as a grid of heads and sends the tapped one to the server as the new
 * captain. The list builds each cell through createHead, whose button holds the hero's id. The
 * panel is closed by name through ChooseHeroHeadIconLayerExit, both from its close button and as
 * the callback of the request.
 */
#include "modules/heroes/avatar_choice.h"

#include "components/tile_list.h"
#include "core/layout_parts.h"
#include "core/screen.h"
#include "data/hero_data.h"
#include "data/player_data.h"

namespace velmora {
namespace {

constexpr int kHeadsPerRow = 4;
constexpr double kSecondsPerRow = 0.1;

// A tap does not close the panel itself; the close is handed to the request as its callback. Its
// owner is wholeRun(), so it is not tied to the panel.
void iconSelected(Id heroId) { use<PlayerData>().requestSetCaptain(heroId, {wholeRun(), ChooseHeroHeadIconLayerExit}); }

Ref<Node> createHead(const HeroPtr& hero, int /*index*/) {
    const Id heroId = hero->hero_id;
    const Layout cell = loadLayout("ccb/ChooseHeadIconItem.ccbi");
    layoutPart<Sprite>(cell, "mHead").setFrame(gameData().requireHero(heroId).name + "_head_s.png");
    auto& button = layoutPart<Button>(cell, "mButton");
    // The id makes the name differ from hero to hero, as in "avatar12" for id 12.
    button.setName("avatar" + std::to_string(heroId));
    button.onClick([heroId] { iconSelected(heroId); });
    return cell.root();
}

class ChooseHeroHeadIconLayer final : public DrevokUIBase {
public:
    ChooseHeroHeadIconLayer()
        : DrevokUIBase("ChooseHeroHeadIconLayer", {.ccbiPath = "ccb/ChooseHeadIconLayer.ccbi",
                                                   .presentation = Presentation::panel,
                                                   .closeBeside = "mAvatarBoard",
                                                   .closeAsTouchBegins = true,
                                                   .priority = MIDLAYER_PRIORITY - 2}) {}

private:
    void _addListeners() override { addListener("closeHandler", ChooseHeroHeadIconLayerExit); }

    void _initUI() override {
        Node& holder = getChild("mAvatarList");
        // Cells are square and four fill the width: a holder 400 wide gives a side of 100.
        const float side = holder.size().width / kHeadsPerRow;
        // The time is given per cell, so a row's 0.1 seconds are divided by its four heads, 0.025
        // each.
        TileList<HeroPtr>::create(holder,
                                  timedList({.direction = ScrollView::Direction::vertical,
                                             .itemWidth = side,
                                             .itemHeight = side,
                                             .initSelectIndexs = {}},
                                            kSecondsPerRow / kHeadsPerRow, TimedCells::picked),
                                  {.createItemCallback = createHead})
            .setData(use<HeroData>().getHeros());
    }
};

}  // namespace

void ChooseHeroHeadIconLayerEnter() { openScreen<ChooseHeroHeadIconLayer>(); }

void ChooseHeroHeadIconLayerExit() { closeScreen<ChooseHeroHeadIconLayer>(); }

}  // namespace velmora
