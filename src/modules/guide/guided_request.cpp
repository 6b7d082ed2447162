/*
 * Waits for a free line before the action and again after it, so that `done` learns whether that
 * action's reply left an error popup open.
 */
#include "modules/guide/guided_request.h"

#include "host/errors.h"
#include "link/requests.h"

namespace velmora {

void runGuidedRequest(Owner owner, std::function<void()> action, std::function<void(bool refused)> done) {
    whenLineIsFree(owner, [owner, action = std::move(action), done = std::move(done)] {
        guarded(action);
        whenLineIsFree(owner, [owner, done] {
            whenErrorPopupCloses(owner, [done, refused = isErrorPopupOpen()] { done(refused); });
        });
    });
}

}  // namespace velmora
