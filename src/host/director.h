#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "host/scene/node.h"

namespace velmora {

/// Who hears the back key first: a shield (the busy layer, the guide's mask) before any popup, a popup before a
/// panel, a panel before a screen, and the game's own exit question last.
enum class BackKeyLevel { exit, screen, panel, popup, shield };

/// The smallest window in points. A wider or taller one grows on that side only.
inline constexpr Size kDesignSize{960, 640};

/// Runs one run of the game frame by frame: timers, actions, layout and drawing of the scene.
class Director {
public:
    explicit Director(Size winSize = kDesignSize);
    ~Director();

    Size winSize() const { return _stage->size(); }
    /// The game's scene, the size of the window.
    Node& scene() { return *_scene; }
    /// Above the scene: what the phone itself would draw (busy indicator, web view).
    Node& overlay() { return *_overlay; }
    /// The parent of both.
    Node& stage() { return *_stage; }

    void tick(float realSeconds);
    void draw(Canvas& canvas);

    /// Stops timers and actions; touches, notifications, replies and `nextFrame` go on.
    void pause();
    void resume();
    bool isPaused() const;

    /// Runs the callback at the start of the next frame, paused or not.
    void nextFrame(Owner owner, std::function<void()> callback);
    /// Keeps the object until the end of the frame, so that it can be let go of from inside its own method.
    void releaseLater(std::shared_ptr<void> object);
    /// Frees a removed tree of that many nodes as the frame ends. One of more than a frame's share is freed a share a
    /// frame from the end of the next frame on, so that the frame that leaves a screen and builds another does not
    /// also free the first; one removed between frames, as by a tap, counts as removed by the coming frame. Older
    /// trees go first, and one that is still there `kFramesToFree` frames after its removal goes whole.
    void freeLater(Ref<Node> removed, std::size_t nodes);
    /// Frees the cached pictures that are not on show.
    void purgeCachedData() { _purgeWanted = true; }

    /// The back key goes to the handlers of the highest level first, and among them to the newest, until one says
    /// that it took the key. A handler given a node hears the key only while that node is shown.
    void addKeypadHandler(Owner owner, std::function<bool()> handler, BackKeyLevel level = BackKeyLevel::exit,
                          Handle<> shownWhile = {});
    void pressBackKey();

    // Both take effect between frames.
    void end() { _endWanted = true; }
    void restart() { _restartWanted = true; }
    bool wantsEnd() const { return _endWanted; }
    bool wantsRestart() const { return _restartWanted; }

private:
    struct Callback {
        Owner owner;
        std::function<void()> call;
    };

    struct KeypadHandler {
        Owner owner;
        std::function<bool()> call;
        BackKeyLevel level;
        Handle<> shownWhile;
        bool hasNode;
    };

    void animate(float realSeconds);
    void forgetEndedKeypadHandlers();
    void freeSomeRemoved();

    /// A few hundredths of a millisecond of freeing; a home screen takes several frames.
    static constexpr std::size_t kNodesFreedPerFrame = 64;
    /// So that what waits to be freed stays bounded when screens change faster than their shares free them.
    static constexpr std::int64_t kFramesToFree = 16;

    /// A removed node, or a part of a tree being freed, and the frame that removed its tree.
    struct Removed {
        Ref<Node> node;
        std::int64_t frame;
    };

    Ref<Node> _stage;
    Ref<Node> _scene;
    Ref<Node> _overlay;
    std::vector<Callback> _nextFrame;
    std::vector<KeypadHandler> _keypadHandlers;
    std::vector<std::shared_ptr<void>> _released;
    /// Large trees waiting to be freed, the newest at the front. They are freed from the back, a few nodes a frame;
    /// a node that nobody else holds gives up its children to the back first.
    std::deque<Removed> _removed;
    /// The frames ended so far, which is the number of the frame under way or coming.
    std::int64_t _frame = 0;
    /// What `animate` steps, in the order of the tree, until the stage says that what animates has changed.
    std::vector<Node*> _animated;
    std::vector<Ref<Node>> _held;
    bool _purgeWanted = false;
    bool _endWanted = false;
    bool _restartWanted = false;
};

/// The window's size in points.
Size winSize();
void releaseLater(std::shared_ptr<void> object);

}  // namespace velmora
