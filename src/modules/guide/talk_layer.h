#pragma once

#include <deque>
#include <functional>
#include <span>

#include "base/types.h"
#include "host/scene/handle.h"

namespace velmora {

struct DialogueLine;

/// Plays dialogues over whatever is on show, one after another and one line a tap.
class TalkLayer {
public:
    /// A dialogue without lines shows nothing, and its action runs at once.
    void TalkLayerEnter(Id id, std::function<void()> action, bool withMask);
    bool getTalkLayerVisibleFlag() const { return !_talks.empty(); }

private:
    struct Talk {
        std::span<const DialogueLine> lines;
        std::function<void()> action;
        bool withMask = false;
    };

    void open();
    void TalkLayerSay();
    void show(const DialogueLine& line);
    /// Ends the dialogue on show, and leads on to its action and the next one.
    void TalkLayerExit();

    /// The first is the one on show.
    std::deque<Talk> _talks;
    Handle<> _overlay;
    std::size_t _nextLine = 0;
    bool _isLeft = true;
};

}  // namespace velmora
