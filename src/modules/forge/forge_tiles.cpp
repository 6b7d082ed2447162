/*
 * Supplies what the forge's pages share: a tile that shows or empties one piece, the ordered list
 * they pick from, and short effects. The list comes from the warehouse, and the name of a piece's
 * wearer is found through the campaign squad and the hero data.
 */
#include "modules/forge/forge_tiles.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "core/colors.h"
#include "core/game_tables.h"
#include "core/timeout.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "host/layout/layout.h"

namespace velmora {
namespace {

constexpr float kQualityFrameScale = 1.08f;

/// The parts of a tile of the forge's pages.
enum TileTag { kEmptyMarker = 2, kQualityFrame = 3, kIcon = 4, kName = 5 };

}  // namespace

std::string wearerSuffix(const PropInfo& piece) {
    const int pos = piece.dynamicData->obj;
    // Position 0 stands for a piece that nobody wears, so the squad is not searched.
    if (pos == 0) return "";
    const auto pair = SquadData::getHeroByGridId(pos, SquadData::TYPE_PVE);
    const HeroPtr hero = pair ? use<HeroData>().getHeroById(pair->hero.id) : nullptr;
    return hero ? " (" + Util::getLan(gameData().requireHero(hero->hero_id).name) + ")" : "";
}

void showOnTile(Node& tile, const PropInfoPtr& piece, TileShow how) {
    auto& frame = layoutPart<Sprite>(tile, {kQualityFrame});
    auto& icon = layoutPart<Sprite>(tile, {kIcon});
    auto& name = layoutPart<Label>(tile, {kName});
    auto& level = layoutPart<Label>(tile, {how.levelTag});
    layoutPart(tile, {kEmptyMarker}).setVisible(!piece);
    frame.setVisible(piece != nullptr);
    icon.setVisible(piece != nullptr);
    name.setVisible(piece != nullptr);
    if (!piece) {
        frame.setFrame("Equip_quality1.png");
        name.setText("");
        // The level label is not hidden with the other parts, so clearing its text is what empties
        // it.
        level.setText("");
        return;
    }
    const int quality = piece->staticData->quality;
    icon.setFrame(piece->icon());
    frame.setFrame("Equip_quality" + std::to_string(quality) + ".png");
    frame.setScale(kQualityFrameScale);
    name.setText(piece->name() + (how.withWearer ? wearerSuffix(*piece) : ""));
    name.setColor(GetPropQualityColor(quality));
    level.setText("+" + std::to_string(piece->dynamicData->strengthen));
}

PropList makeForgeList(Id propId) {
    PropList list = use<WareHouseData>().getEquipPropsForPickers();
    if (propId == 0 || list.size() < 2) return list;
    // The search runs backwards, so `found.base()` points one past the match and `std::prev` steps
    // back onto it. Rotating that one-element range moves the piece to the front and keeps the
    // order of the rest: a, b, c, d with c wanted becomes c, a, b, d.
    const auto found =
        std::find_if(list.rbegin(), list.rend(), [propId](const PropInfoPtr& piece) { return piece->id == propId; });
    if (found != list.rend()) std::rotate(list.begin(), std::prev(found.base()), found.base());
    return list;
}

Handle<> playEffect(Node& parent, std::string_view path, double milliseconds, Point place) {
    const Layout effect = loadLayout(path);
    Node& root = parent.addChild(effect.root());
    root.setPosition(place);
    // The effect may be gone before the time is up, so the callback holds a handle and tests it
    // before removing the node.
    Timeout::setTimeout(
        root,
        [node = Handle<>(root)] {
            if (node) node->removeFromParent();
        },
        milliseconds);
    return root;
}

}  // namespace velmora
