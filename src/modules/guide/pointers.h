#pragma once

#include "core/routes/guide.h"
#include "host/scene/sprite.h"

namespace velmora {

/// An arrow that bobs beside a node and follows it. It takes the opposite side where the window leaves it no room.
class GuidePointer : public Sprite {
public:
    /// `swing` is how far it moves out from the edge of the node and back, in points.
    GuidePointer(Node& target, PointerSide side, float swing);

    /// What it points at, while that is there.
    Node* target() const { return _target.get(); }

protected:
    void update(FrameTime time) override;

private:
    void place();

    Handle<> _target;
    PointerSide _side;
    float _swing;
    float _elapsed = 0;
};

/// An arrow on the UI layer that only draws the eye, in place of the one before.
void SetPointerForBtn(Node& button, PointerSide side);
void removeNewFuncGuidePointer();

}  // namespace velmora
