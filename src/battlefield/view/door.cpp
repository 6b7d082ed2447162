#include "battlefield/view/door.h"

#include "host/director.h"
#include "host/errors.h"
#include "host/scene/action.h"
#include "host/scene/sprite.h"

namespace velmora::battlefield {
namespace {

constexpr float kSlamSeconds = 0.28f;
/// Long enough to read the tip that the screen puts on the door.
constexpr float kShutSeconds = 0.85f;
constexpr float kOpenSeconds = 0.4f;

/// The door moves on even when the screen behind it fails to build.
Action tell(std::function<void()> callback) {
    return act::call([callback = std::move(callback)] { guarded(callback); });
}

}  // namespace

Door::Door(Callbacks callbacks) {
    const Size window = winSize();
    const Size half{window.width / 2, window.height};
    for (const float side : {-1.0f, 1.0f}) {
        auto& leaf = add<Sprite>("battle_door.png", half);
        leaf.setFit(Fit::stretch);
        leaf.setFlipX(side > 0);
        leaf.setPosition(half.width + side * half.width * 1.5f, window.height / 2);
        leaf.run(act::sequence({act::moveBy(kSlamSeconds, {-side * half.width, 0}, Ease::in), act::delay(kShutSeconds),
                                act::moveBy(kOpenSeconds, {side * half.width, 0}, Ease::in)}));
    }
    run(act::sequence({act::delay(kSlamSeconds), tell(std::move(callbacks.shut)), act::delay(kShutSeconds),
                       tell(std::move(callbacks.opening)), act::delay(kOpenSeconds), tell(std::move(callbacks.open)),
                       act::removeSelf()}));
}

}  // namespace velmora::battlefield
