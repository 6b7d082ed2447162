/*
 * Keeps one list of open levels, from which depth, touch priority and the topmost popup are all
 * read. Entries whose layer has gone are dropped at each look at the list, so removing a layer is
 * enough to give its level back. A popup is opened by pushing its swallow layer and then its
 * content layer, which links the two. Closing blanks the entry first, then removes the layers and
 * calls back.
 */
#include "core/popup_stack.h"

#include <algorithm>
#include <vector>

#include "base/scope.h"
#include "core/layers.h"
#include "core/node_effects.h"
#include "host/director.h"
#include "host/scene/button.h"
#include "host/scene/color_layer.h"

namespace velmora {
namespace {

struct Level {
    Handle<> layer;
    int depth = 0;
    /// Of a content layer: the swallow layer beneath it.
    Handle<> swallowLayer;
    Owner closingOwner;
    std::function<void()> onClosing;
    /// Of a content layer: what a tap beside its board does.
    std::function<void()> beside;
};

/// The levels whose layers are still there, lowest first.
std::vector<Level>& levels() {
    struct PopupStack {
        std::vector<Level> levels;
    };
    auto& all = use<PopupStack>().levels;
    // This can shift or drop entries, so a Level pointer should not be kept across code that may
    // open or remove popups.
    std::erase_if(all, [](const Level& level) { return !level.layer; });
    return all;
}

Level* levelOf(const Node* layer) {
    auto& all = levels();
    const auto found = std::ranges::find(all, layer, [](const Level& level) { return level.layer.get(); });
    return found == all.end() ? nullptr : &*found;
}

// Must be asked before the push, so that it counts the same depth as push does. With a base of
// -100 and a top depth of 2, the new level gets -103.
int nextPriority(int basePriority) { return basePriority - (Current_popup_layer() + 1); }

Node& push(const Ref<Node>& layer, Node* swallowLayer) {
    // One above the top level's depth, not the number of levels: if 1 is removed while 2 stays,
    // the next is 3 and still lies above 2.
    const int depth = Current_popup_layer() + 1;
    levels().push_back({layer, depth, swallowLayer});
    return CommonPopupLayer().addChild(layer, depth, depth);
}

}  // namespace

int Current_popup_layer() { return levels().empty() ? 0 : levels().back().depth; }

Node* topPopupLevel() { return levels().empty() ? nullptr : levels().back().layer.get(); }

Ref<Node> makeSwallowLayer(int priority, Color color) {
    auto layer = makeNode<ColorLayer>(color);
    layer->swallowTouches(priority);
    return layer;
}

Ref<Node> makeContentLayer(int priority) {
    auto layer = makeNode(kDesignSize);
    layer->setAnchor(kCentreAnchor);
    layer->setPosition(winSize().centre());
    layer->setVisible(false);
    layer->setTouchPriority(priority);
    return layer;
}

Node& AddCommonPopupSwallowLayer(Color color, int basePriority) {
    return push(makeSwallowLayer(nextPriority(basePriority), color), nullptr);
}

Node& AddCommonFreePopupSwallowLayer() {
    Node& layer = AddCommonPopupSwallowLayer();
    layer.onTap(layer.touchPriority(), CommonPopupBack);
    return layer;
}

namespace {

/// The back key taps the popup's way back, else does what a tap beside it does; a popup without either keeps it.
bool pressBackKeyOn(Node& content) {
    const Level* level = levelOf(&content);
    if (!level) return false;
    if (Button* wayBack = wayBackIn(content)) {
        wayBack->click();
    } else if (level->beside) {
        // Runs a copy, as the callback may close this popup and so destroy the function stored in
        // its level.
        std::function(level->beside)();
    }
    return true;
}

}  // namespace

Node& AddCommonPopupContentLayer(int basePriority) {
    // The top level is linked only if it is a ColorLayer, so the swallow layer has to be pushed
    // directly before its content.
    Node& layer = push(makeContentLayer(nextPriority(basePriority)), dynamic_cast<ColorLayer*>(topPopupLevel()));
    use<Director>().addKeypadHandler(
        layer, [&layer] { return pressBackKeyOn(layer); }, BackKeyLevel::popup, layer);
    return layer;
}

void CommonPopupBack() { CommonPopupBackThen({}); }

// With no popup open, `callBack` is dropped without being run.
void CommonPopupBackThen(std::function<void()> callBack) {
    if (Node* top = topPopupLevel()) closePopup(*top, std::move(callBack));
}

void closePopup(Node& content, std::function<void()> callBack) {
    Level* open = levelOf(&content);
    if (!open) return;
    // Emptying the entry makes the popup count as closed from here on, so a second call, even from
    // a callback below, returns early.
    const Level level = std::exchange(*open, {});
    if (level.swallowLayer) level.swallowLayer->removeFromParent();
    // The content stays on the popup layer while it pops out, and a new popup may take the same
    // depth as its tag meanwhile.
    content.setTag(kNoTag);
    popOutAndRemove(content, std::move(callBack));
    if (level.closingOwner.alive()) level.onClosing();
}

bool isPopupOpen(const Node* content) { return levelOf(content) != nullptr; }

// A level holds one such callback; a later call replaces the earlier one.
void onPopupClosing(Node& content, Owner owner, std::function<void()> callback) {
    if (Level* level = levelOf(&content)) {
        level->closingOwner = std::move(owner);
        level->onClosing = std::move(callback);
    }
}

void onTapBeside(Node& swallowLayer, Node& board, std::function<void()> callback, bool asTouchBegins) {
    for (Level& level : levels()) {
        // Stored for the back key too, which works only if the content layer has been pushed by
        // now. This copies, as the callback is moved from below.
        if (level.swallowLayer.get() == &swallowLayer) level.beside = callback;
    }
    const auto beside = [board = Handle<>(board), callback = std::move(callback)](const Touch& touch) {
        if (board && !board->containsWorldPoint(touch.start) && !board->containsWorldPoint(touch.location)) callback();
    };
    TouchHandler handler{.priority = swallowLayer.touchPriority()};
    (asTouchBegins ? handler.began : handler.ended) = beside;
    swallowLayer.setTouchHandler(std::move(handler));
}

}  // namespace velmora
