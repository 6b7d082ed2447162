#include "host/director.h"

#include <algorithm>
#include <functional>

#include "base/scope.h"
#include "host/errors.h"
#include "host/scene/drawing.h"
#include "host/scheduler.h"

namespace velmora {

Director::Director(Size winSize)
    : _stage(makeNode<Node>(winSize)), _scene(makeNode<Node>(winSize)), _overlay(makeNode<Node>(winSize)) {
    _stage->enterScene();
    _stage->addChild(_scene);
    _stage->addChild(_overlay);
}

// The run is over, so no clean-up of the game's own is called: its models may be gone already.
Director::~Director() {
    _stage->dispose(nullptr);
    _stage->dropActionsOfTree();
    // Letting go of one may remove others, which then wait here as well.
    while (!_removed.empty()) {
        const Ref<Node> node = std::move(_removed.front().node);
        _removed.pop_front();
        node->dropActionsOfTree();
    }
}

void Director::tick(float realSeconds) {
    for (const Callback& callback : std::exchange(_nextFrame, {})) {
        if (callback.owner.alive()) guarded(callback.call);
    }
    use<Scheduler>().tick(realSeconds);
    animate(realSeconds);
    _stage->arrangeTree();
    while (!_released.empty()) std::exchange(_released, {}).clear();
    freeSomeRemoved();
    ++_frame;
}

void Director::freeSomeRemoved() {
    for (std::size_t freed = 0; !_removed.empty(); ++freed) {
        const std::int64_t removedIn = _removed.back().frame;
        // What this frame removed waits for the next. The rest goes a share a frame, unless it has waited too long.
        if (removedIn == _frame || (freed >= kNodesFreedPerFrame && _frame - removedIn < kFramesToFree)) break;
        Ref<Node> node = std::move(_removed.back().node);
        _removed.pop_back();
        // Its actions, or those below it, may hold the node. Whoever else holds it frees it whole, as before.
        node->dropActions();
        if (node.use_count() > 1) {
            node->dropActionsOfTree();
            if (node.use_count() > 1) continue;
        }
        for (Ref<Node>& child : node->_children) {
            child->_parent = nullptr;
            _removed.push_back({std::move(child), removedIn});
        }
        node->_children.clear();
    }
}

void Director::animate(float realSeconds) {
    const Scheduler& scheduler = use<Scheduler>();
    // The list is the last frame's until a node starts or stops animating or such nodes move in the tree.
    if (std::exchange(_stage->_animatedMoved, false)) {
        _animated.clear();
        _stage->collectAnimated(_animated);
    }
    // Callbacks remove and detach nodes, so each is held until all have had their turn.
    for (Node* node : _animated) _held.push_back(node->shared_from_this());

    for (const Ref<Node>& node : _held) {
        if (!node->isInScene()) continue;
        const FrameTime time{scheduler.isPaused() ? 0 : realSeconds * scheduler.timeScale(), realSeconds};
        guarded([&] { node->update(time); });
        if (!scheduler.isPaused()) node->stepActions(time.game);
    }
    _held.clear();
}

void Director::draw(Canvas& canvas) {
    // Asked before the frame is drawn, so that the pictures of the screen that has gone are freed before those of the
    // one that comes are made.
    if (std::exchange(_purgeWanted, false)) canvas.purge();
    Drawing drawing{.canvas = canvas, .visible = Rect::of(winSize())};
    canvas.setClip(std::nullopt);
    guarded([&] { _stage->drawTree(drawing); });
    guarded([&] { canvas.finishFrame(); });
}

void Director::pause() { use<Scheduler>().setPaused(true); }

void Director::resume() { use<Scheduler>().setPaused(false); }

bool Director::isPaused() const { return use<Scheduler>().isPaused(); }

void Director::nextFrame(Owner owner, std::function<void()> callback) {
    _nextFrame.push_back({std::move(owner), std::move(callback)});
}

void Director::releaseLater(std::shared_ptr<void> object) { _released.push_back(std::move(object)); }

void Director::freeLater(Ref<Node> removed, std::size_t nodes) {
    if (nodes <= kNodesFreedPerFrame) {
        removed->dropActionsOfTree();
        return releaseLater(std::move(removed));
    }
    _removed.push_front({std::move(removed), _frame});
}

void Director::addKeypadHandler(Owner owner, std::function<bool()> handler, BackKeyLevel level, Handle<> shownWhile) {
    forgetEndedKeypadHandlers();
    const bool hasNode = static_cast<bool>(shownWhile);
    _keypadHandlers.push_back({std::move(owner), std::move(handler), level, std::move(shownWhile), hasNode});
}

void Director::forgetEndedKeypadHandlers() {
    std::erase_if(_keypadHandlers, [](const KeypadHandler& handler) {
        return !handler.owner.alive() || (handler.hasNode && !handler.shownWhile);
    });
}

void Director::pressBackKey() {
    forgetEndedKeypadHandlers();
    // Handlers may add others, so the turn is taken from a copy in its order: newest first within a level.
    std::vector<KeypadHandler> inTurn(_keypadHandlers.rbegin(), _keypadHandlers.rend());
    std::ranges::stable_sort(inTurn, std::greater{}, &KeypadHandler::level);
    for (auto handler = inTurn.begin(); handler != inTurn.end(); ++handler) {
        if (!handler->owner.alive() || (handler->hasNode && !(handler->shownWhile && handler->shownWhile->isShown()))) {
            continue;
        }
        bool taken = true;
        guarded([&] { taken = handler->call(); });
        if (taken) return;
    }
}

Size winSize() { return use<Director>().winSize(); }

void releaseLater(std::shared_ptr<void> object) { use<Director>().releaseLater(std::move(object)); }

}  // namespace velmora
