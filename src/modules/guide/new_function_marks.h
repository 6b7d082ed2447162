#pragma once

namespace velmora {

/// Which one-time hints the player has seen: one bit of the player's `guide_new` for each tag from 1.
class NewFunctionMarks {
public:
    bool IsNewFuncEnd(int tag) const;
    /// Marks the hint as seen, here and on the server.
    void NewFuncGuideEnd(int tag);
    /// Puts a pulsing mark on each building whose function is open and has not been visited.
    void MainLayerNewFunc() const;
    /// For a new login.
    void reset() { _untaggedDone = false; }

private:
    /// Tag 0 has no bit, and is never stored.
    bool _untaggedDone = false;
};

}  // namespace velmora
