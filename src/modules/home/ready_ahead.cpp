#include "modules/home/ready_ahead.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/layers.h"
#include "core/routes/campaign.h"
#include "core/routes/forge.h"
#include "core/routes/hero.h"
#include "core/routes/home.h"
#include "core/routes/squads.h"
#include "host/gfx/art.h"
#include "host/layout/layout.h"
#include "host/scene/action.h"
#include "host/scene/sprite.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

/// Of the run: what the home screen readies is made once. Made again on each return home, it would compete with the
/// first frames of the screen that the player opens next, and those pictures are at hand or freed for a reason.
struct ReadiedAhead {
    bool done = false;
};

/// A sprite that shows nothing paints the picture, but only once the frame is built: asking for it sooner would build
/// it on this thread as well.
void paintAhead(Node& view, const ShownFirst::Cover& cover) {
    auto& sprite = view.add<Sprite>();
    sprite.setFit(Fit::cover);
    sprite.setSize(cover.box);
    sprite.setLasting(cover.lasting);
    sprite.setPosition(view.size().centre());
    const auto timer = std::make_shared<TimerId>();
    *timer = use<Scheduler>().eachFrame(sprite, [&sprite, timer, frame = cover.frame](float) {
        if (!use<Art>().built(frame)) return;
        sprite.foresee({frame});
        use<Scheduler>().cancel(*timer);
    });
}

/// The layouts of the screens that the buttons of the home screen open; the hero screen's, the squads' and the forge's
/// come from their routes, with what they add to them on opening.
constexpr std::string_view kOpenedFromHere[] = {
    "ccb/WareHouseLayer.ccbi", "ccb/WorldMapLayer.ccbi",       "ccb/RaffleLayer.ccbi",   "ccb/DailyStageLayer.ccbi",
    "ccb/PlunderLayer.ccbi",   "ccb/TaskLayer.ccbi",           "ccb/ConfigLayer.ccbi",   "ccb/RobWarLayer.ccbi",
    "ccb/RankList.ccbi",       "ccb/MallLayer.ccbi",           "ccb/ShopMainLayer.ccbi", "ccb/FriendMainLayer.ccbi",
    "ccb/EmailLayer.ccbi",     "ccb/ActivityCenterLayer.ccbi", "ccb/ExploreLayer.ccbi",
};

void forgetNames(Node& node) {
    node.setName({});
    for (const Ref<Node>& child : node.children()) forgetNames(*child);
}

/// Runs on a layout held hidden, which has the canvas draw it ahead.
constexpr int kDrawnAheadAction = 1;

/// Holds a layout's nodes, hidden, until a frame has been drawn with them.
class HiddenLayout : public Node {
public:
    bool drawn() const { return _drawn; }

protected:
    // A hidden node that runs an action is drawn ahead, its nodes with it.
    void drawAhead(const Drawing& /*drawing*/) const override { _drawn = true; }

private:
    mutable bool _drawn = false;
};

/// True while the home screen is the topmost screen and no popup stands over it. Only then does it ready anything: a
/// screen or popup over it that holds it still draws it as one picture, which a layout added to it would have painted
/// anew on every frame, and its own frames, an animation's among them, are not to share theirs with the readying.
bool standsAlone(const Node& view) {
    const Node* parent = view.parent();
    return parent && parent->children().back().get() == &view && CommonPopupLayer().children().empty();
}

/// Builds what a screen that opens from here shows first, for its pictures.
using BuildAhead = std::function<Ref<Node>()>;

/// Each layout, or the nodes that a screen makes in code, is built hidden on the view and kept until a frame is drawn
/// with it, which has the canvas paint its pictures on a thread of its own, as for a hidden node that is about to show;
/// then it goes. One is built on each frame that the home screen stands alone, so that none of its frames builds many,
/// and none while a screen stands over it. The next waits until the last has been drawn: a window draws every frame,
/// so there that costs no frame, while a run that steps frames without drawing them, as a test's does, builds no more
/// than one that nothing paints. Its nodes go by no name, so that nothing looking for a screen's node finds them.
void paintNodesAhead(Node& view, std::vector<BuildAhead> builds) {
    struct Left {
        std::vector<BuildAhead> builds;
        std::vector<Ref<HiddenLayout>> held;
        TimerId timer;
    };
    auto left = std::make_shared<Left>(Left{.builds = std::move(builds)});
    std::ranges::reverse(left->builds);
    left->timer = use<Scheduler>().eachFrame(view, [&view, left](float) {
        const bool alone = standsAlone(view);
        std::erase_if(left->held, [alone](const Ref<HiddenLayout>& holder) {
            if (holder->drawn()) {
                holder->removeFromParent();
                return true;
            }
            // Without its action it is not drawn ahead, and leaves a picture of the home screen as it is, until the
            // home screen stands alone again.
            const bool drawnAhead = holder->isRunningAction(kDrawnAheadAction);
            if (alone && !drawnAhead) holder->run(act::forever(act::delay(1)), kDrawnAheadAction);
            if (!alone && drawnAhead) holder->stopAction(kDrawnAheadAction);
            return false;
        });
        if (left->builds.empty() && left->held.empty()) return use<Scheduler>().cancel(left->timer);
        if (!alone || left->builds.empty() || !left->held.empty()) return;
        Ref<Node> nodes = left->builds.back()();
        left->builds.pop_back();
        forgetNames(*nodes);
        auto holder = makeNode<HiddenLayout>();
        holder->addChild(nodes);
        holder->setVisible(false);
        holder->run(act::forever(act::delay(1)), kDrawnAheadAction);
        left->held.push_back(holder);
        view.addChild(holder);
    });
}

}  // namespace

ShownFirst whatOpensNext(Size window) {
    // Every screen that opens from here stands on it, as large as the window.
    ShownFirst next{.covers = {{.frame = "backdrop.png", .box = window, .lasting = true}}};
    next.layouts.assign(std::begin(kOpenedFromHere), std::end(kOpenedFromHere));
    for (const auto route :
         {use<HeroRoutes>().shownFirst, use<ForgeRoutes>().shownFirst, use<CampaignRoutes>().shownFirst,
          use<CampaignRoutes>().dailyShownFirst, use<SquadRoutes>().shownFirst, use<HomeRoutes>().questsShownFirst}) {
        ShownFirst shown = route();
        next.frames.insert(next.frames.end(), shown.frames.begin(), shown.frames.end());
        next.covers.insert(next.covers.end(), shown.covers.begin(), shown.covers.end());
        next.nodes.insert(next.nodes.end(), shown.nodes.begin(), shown.nodes.end());
    }
    return next;
}

void readyWhatOpensNext(Node& view) {
    if (std::exchange(use<ReadiedAhead>().done, true)) return;
    const ShownFirst next = whatOpensNext(view.size());
    std::vector<std::string> frames;
    for (const ShownFirst::Cover& cover : next.covers) frames.push_back(cover.frame);
    frames.insert(frames.end(), next.frames.begin(), next.frames.end());
    use<Art>().buildAhead(std::move(frames));
    for (const ShownFirst::Cover& cover : next.covers) paintAhead(view, cover);
    std::vector<BuildAhead> builds;
    for (const std::string& layout : next.layouts) builds.emplace_back([layout] { return buildForPictures(layout); });
    builds.insert(builds.end(), next.nodes.begin(), next.nodes.end());
    paintNodesAhead(view, std::move(builds));
}

}  // namespace velmora
