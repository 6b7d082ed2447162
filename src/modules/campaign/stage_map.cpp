/*
 * Builds the scrolling map of one city and tab and keeps it in step with the scroll. A rebuild
 * places a node for each stage, joins the nodes with dots, dresses those the player has a record
 * for, then scrolls to the stage of interest and flies the nearby nodes in. The order matters: the
 * dots read the nodes' positions, and the flight reads the scroll offset. The node list is the
 * shared state, and pointers into it hold only until the next rebuild.
 */
#include "modules/campaign/stage_map.h"

#include <fmt/core.h>

#include <cmath>

#include "core/layout_parts.h"
#include "core/node_effects.h"
#include "core/routes/guide.h"
#include "data/campaign_state.h"
#include "data/pve_data.h"
#include "modules/campaign/stage_icons.h"
#include "rules/lists.h"

namespace velmora {
namespace {

/// The tables' heights count from this far below the top of the map.
constexpr float kPathDepth = 320;
// Room left to the right of the farthest stage.
constexpr float kEndMargin = 160;
constexpr float kNameMargin = 6;
// The picture moves one unit for every 12 that the stages move.
constexpr float kParallax = 12;
constexpr float kSmallScale = 0.68f;
constexpr float kHiddenScale = 1.2f;
constexpr float kDotSpacing = 24;
constexpr Color kEliteNight{150, 135, 205};

Point pointOf(const std::string& text) {
    const MapPosition position = positionStringToTable(text);
    return {static_cast<float>(position.x), static_cast<float>(position.y)};
}

void showHead(const Layout& node, std::string_view frame) { layoutPart<Sprite>(node, "mHead").setFrame(frame); }

/// Gives a node the look of a stage that the player has reached.
void fillUserData(const Layout& node, const PassConfig& stage, const PassRecord& record) {
    auto& button = layoutPart<Button>(node, "mStage");
    layoutPart(node, "mLockedArea").setVisible(false);
    layoutPart(node, "mShadow").setVisible(true);
    // A small stage that is no longer open becomes a plain mark, and its button is not enabled
    // here.
    if (!PveData::isBigNode(&stage) && record.state != PVE_STAGE_STATE_OPEN) {
        return button.setFrame("checkpoint_over.png");
    }
    button.setEnabled(true);
    // A stage with both a hero and a boss gets the hero's frame.
    button.setFrame(stage.hero_id != 0   ? "checkpoint_hero.png"
                    : stage.boss_id != 0 ? "checkpoint_boss.png"
                                         : "checkpoint_open.png");
    showHead(node, PveData::isHiddenPve(&stage) ? "wuqiku.png" : stageFigure(stage, "_head_y.png"));
    if (!PveData::isBigNode(&stage)) return;
    layoutPart(node, "mName").setVisible(true);
    layoutPart(node, "mName").setColor(COLOR_WHITE);
    showStars(layoutPart(node, "mStars"), record.star);
}

void addWaveEffect(const Layout& node) { layoutPart(node, "mWaves").setVisible(true); }

// Sets dots between two stages but none on them. 240 units make 10 steps and so 9 dots; 100 units
// round to 4 steps, with dots 25 apart. Stages closer than 36 get none, and two at the same point
// give 0 steps, so the division is never reached.
void addDots(Node& path, Point from, Point to, std::string_view frame) {
    const Point way = to - from;
    const float steps = std::round(std::hypot(way.x, way.y) / kDotSpacing);
    for (int dot = 1; dot < static_cast<int>(steps); ++dot) {
        path.add<Sprite>(frame).setPosition(from + way * (static_cast<float>(dot) / steps));
    }
}

}  // namespace

void StageMap::MapScrollCreate() {
    auto& state = use<CampaignState>();
    auto& background = _screen.getChild<Sprite>("mWorldMapBackground");
    background.setFrame(fmt::format("WorldMap_{}.png", state.CitySenceId));
    background.setColor(state.isElitePve() ? kEliteNight : COLOR_WHITE);

    Node& holder = _screen.getChild("mWorldMapScrollLayer");
    // The old scroll view goes, with its nodes and path, before the new one is added.
    holder.removeAllChildren();
    _view = holder.add<ScrollView>(holder.size(), ScrollView::Direction::horizontal);
    _view->setBounces(false);
    _view->setClips(false);
    addStages(gameData().requireScene(state.CitySenceId), state.curEctype);
    addPath();

    const auto records = PveData::getUserSceneDatas(state.CitySenceId, state.curEctype);
    for (const PassPtr& record : records) {
        // Each record must belong to a stage placed above, as the result is used without a null
        // check.
        const StageNode& node = *nodeOf(record->id);
        fillUserData(node.layout, *node.staticData, *record);
    }
    const PassPtr newest = PveData::getUserLastPve(state.CitySenceId, state.curEctype);
    if (newest && newest->state != PVE_STAGE_STATE_FINISH) addWaveEffect(nodeOf(newest->id)->layout);

    // Brings the chosen stage to the middle: in a holder 960 wide, a stage at 700 gives 480 - 700
    // = -220, which moves the content left.
    _view->setOffset({holder.size().width / 2 - centreNode(records).root().position().x, 0});
    _view->onScroll([this] { UpScrollViewRoll(); });
    // Called once by hand, so that the picture and the names fit the starting offset before the
    // player scrolls.
    UpScrollViewRoll();
    flyIn();
    // The exchange clears the id as it reads it, so the next rebuild does not play the same
    // dialogue again.
    if (state.ShowDialogId != 0) use<GuideRoutes>().TalkLayerEnter(std::exchange(state.ShowDialogId, 0), {}, false);
}

Button* StageMap::buttonOf(Id stageId) const {
    const StageNode* node = nodeOf(stageId);
    return node ? &layoutPart<Button>(node->layout, "mStage") : nullptr;
}

// Positions on the path give x as a step from the stage before: steps of 100, 80 and 90 put stages
// at 100, 180 and 270. Hidden stages have a list of their own with x taken as it stands, and do
// not move the path on.
void StageMap::addStages(const SceneConfig& city, int tab) {
    const auto& steps = tab == kEliteStages ? city.elite_position : city.position;
    const float midY = _view->size().height - kPathDepth;
    std::size_t onPath = 0;
    std::size_t hidden = 0;
    float pathX = 0;
    float maxX = 0;
    _nodes.clear();
    for (const PassConfig* stage : PveData::getPveCfgDatas(city.id, tab)) {
        Point place;
        if (PveData::isHiddenPve(stage)) {
            place = pointOf(city.special_position.at(hidden++));
        } else {
            // With more stages than positions the list starts over while x keeps growing. The
            // maximum of 1 avoids a modulo by zero; an empty list then makes at() throw.
            place = pointOf(steps.at(onPath++ % std::max<std::size_t>(steps.size(), 1)));
            place.x = pathX += place.x;
        }
        maxX = std::max(maxX, place.x);
        const StageNode& node = _nodes.emplace_back(StageNode{stage, makeStageNode(*stage)});
        _view->container().addChild(node.layout.root()).setPosition(place.x, place.y + midY);
    }
    // Never narrower than the view, even for a city with few stages.
    _view->setContentSize({std::max(maxX + kEndMargin, _view->size().width), _view->size().height});
}

// Gives the look of a stage not yet reached; fillUserData changes it later where there is a
// record. The tap handler keeps a reference to the stage, so the table entry must outlive the
// node.
Layout StageMap::makeStageNode(const PassConfig& stage) const {
    const auto tapped = [this, &stage](Button&) { _onStageClicked(stage); };
    Layout node = loadLayout("ccb/WorldMapStage.ccbi", {{"onStageClicked", tapped}});
    node.root()->setAnchor(kCentreAnchor);
    auto& button = layoutPart<Button>(node, "mStage");
    button.setName(fmt::format("stage{}", stage.id));
    button.setTag(static_cast<int>(stage.id));
    layoutPart(node, "mLockedArea").setName(fmt::format("locked{}", stage.id));
    node.setText("mName", Util::getLan(stage.name));
    // Hidden is tested first, so a hidden stage gets its larger scale whether or not it is a big
    // node. Its head stays grey until the stage is opened.
    if (PveData::isHiddenPve(&stage)) {
        node.root()->setScale(kHiddenScale);
        button.setFrame("checkpoint_hard.png");
        layoutPart(node, "mShadow").setVisible(false);
        if (stage.hero_id != 0) showHead(node, stageFigure(stage, "_head_y.png"));
        layoutPart(node, "mHead").setGrey(!PveData::pveOpened(stage.id));
    } else if (PveData::isBigNode(&stage)) {
        layoutPart(node, "mName").setVisible(true);
    } else {
        node.root()->setScale(kSmallScale);
    }
    return node;
}

/// The way is lit as far as the player has come.
void StageMap::addPath() {
    // The lower order keeps the dots beneath the stages.
    Node& path = _view->container().addChild(makeNode(), -1);
    // Starts at the second node, as each stretch leads back to the one before. The later stage
    // decides whether the stretch is lit.
    for (std::size_t i = 1; i < _nodes.size(); ++i) {
        const bool reached = PveData::pveOpened(_nodes[i].staticData->id) != nullptr;
        addDots(path, _nodes[i - 1].root().position(), _nodes[i].root().position(),
                reached ? "checkpoint_trail_lit.png" : "checkpoint_trail.png");
    }
    // Starts unseen and fades in after half a second, when the stages have begun to fly in.
    path.setOpacity(0);
    path.run(act::sequence({act::delay(0.5f), act::fadeIn(0.5f)}));
}

const StageMap::StageNode* StageMap::nodeOf(Id stageId) const {
    const auto found = std::ranges::find(_nodes, stageId, [](const StageNode& node) { return node.staticData->id; });
    return found == _nodes.end() ? nullptr : &*found;
}

// Prefers the stage last fought if it is on this map, then the latest record, then the last stage.
// The map needs at least one stage, or at() throws.
const StageMap::StageNode& StageMap::centreNode(const std::vector<PassPtr>& records) const {
    if (const StageNode* fought = nodeOf(use<CampaignState>().lastBattlePveId)) return *fought;
    return records.empty() ? _nodes.at(_nodes.size() - 1) : *nodeOf(records.back()->id);
}

void StageMap::UpScrollViewRoll() const {
    Node& background = _screen.getChild("mWorldMapBackground");
    // The lower bound keeps the picture's right edge from coming inside the window: 1100 wide in a
    // window of 960, it stops at -140.
    background.setX(std::max(_view->offset().x / kParallax, winSize().width - background.size().width));
    for (const StageNode& node : _nodes) keepNameInWindow(node);
}

/// A name at the window's edge slides in, so as not to be cut, while its stage is still half in sight.
void StageMap::keepNameInWindow(const StageNode& node) {
    Node& name = layoutPart(node.layout, "mName");
    if (!name.isVisible()) return;
    // Back to its resting place first, or the box measured next would include the shift from the
    // last scroll.
    name.setX(node.nameX());
    const Rect box = name.worldBox();
    // A name moves by half its width at most, so one far outside leaves with its stage.
    const float reach = box.width / 2;
    float shift = 0;
    if (box.x < kNameMargin) shift = std::min(kNameMargin - box.x, reach);
    if (box.right() > winSize().width - kNameMargin)
        shift = std::max(winSize().width - kNameMargin - box.right(), -reach);
    // The shift is in window units and is turned into the name's own. A name 100 wide, shown as
    // 120 with its left edge at -30, needs 36 in the window, which is 30 here.
    if (shift != 0) name.setX(node.nameX() + shift / (box.width / name.size().width));
}

// Takes stages from a tenth of a window left of the view to a fifth right of it: for a width of
// 1000, from -100 to 1200. The rest stay where they are. Sorting puts the nodes in order from left
// to right, then by height.
void StageMap::flyIn() const {
    const float width = winSize().width;
    std::vector<Node*> nearView;
    for (const StageNode& node : _nodes) {
        const float x = node.root().position().x + _view->offset().x;
        if (x > -0.1f * width && x < 1.2f * width) nearView.push_back(&node.root());
    }
    sortByKey(nearView, [](const Node* node) { return std::pair(node->position().x, node->position().y); });
    ButtonInActionNew(nearView, {.elastic = true, .distance = -1.2f * width});
}

}  // namespace velmora
