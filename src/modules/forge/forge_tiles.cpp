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

/// The nearest descendant with that tag: the layouts wrap some tagged nodes in panels and rows.
Node* nearestTagged(Node& from, int tag) {
    // One queue, level after level: the pages look their nodes up on every change they show.
    std::vector<Node*> waiting{&from};
    for (std::size_t next = 0; next < waiting.size(); ++next) {
        for (const Ref<Node>& child : waiting[next]->children()) {
            if (child->tag() == tag) return child.get();
            waiting.push_back(child.get());
        }
    }
    return nullptr;
}

}  // namespace

Node& taggedChild(Node& from, std::initializer_list<int> path) {
    Node* node = &from;
    for (const int tag : path) {
        node = nearestTagged(*node, tag);
        if (!node) {
            std::string names;
            for (const int step : path) names += (names.empty() ? "" : ".") + std::to_string(step);
            throw Error("no child tagged " + names + " below " + from.name());
        }
    }
    return *node;
}

std::string wearerSuffix(const PropInfo& piece) {
    const int pos = piece.dynamicData->obj;
    if (pos == 0) return "";
    const auto pair = SquadData::getHeroByGridId(pos, SquadData::TYPE_PVE);
    const HeroPtr hero = pair ? use<HeroData>().getHeroById(pair->hero.id) : nullptr;
    return hero ? " (" + Util::getLan(gameData().requireHero(hero->hero_id).name) + ")" : "";
}

void showOnTile(Node& tile, const PropInfoPtr& piece, TileShow how) {
    auto& frame = taggedChild<Sprite>(tile, {3});
    auto& icon = taggedChild<Sprite>(tile, {4});
    auto& name = taggedChild<Label>(tile, {5});
    auto& level = taggedChild<Label>(tile, {how.levelTag});
    taggedChild(tile, {2}).setVisible(!piece);
    frame.setVisible(piece != nullptr);
    icon.setVisible(piece != nullptr);
    name.setVisible(piece != nullptr);
    if (!piece) {
        frame.setFrame("Equip_quality1.png");
        name.setText("");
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
    const auto found =
        std::find_if(list.rbegin(), list.rend(), [propId](const PropInfoPtr& piece) { return piece->id == propId; });
    if (found != list.rend()) std::rotate(list.begin(), std::prev(found.base()), found.base());
    return list;
}

Handle<> playEffect(Node& parent, std::string_view path, double milliseconds, Point place) {
    const Layout effect = loadLayout(path);
    Node& root = parent.addChild(effect.root());
    root.setPosition(place);
    Timeout::setTimeout(
        root,
        [node = Handle<>(root)] {
            if (node) node->removeFromParent();
        },
        milliseconds);
    return root;
}

}  // namespace velmora
