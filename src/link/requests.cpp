/*
 * Forwards the free functions behind the request templates to the one shared RequestLayer, so that
 * all callers compete for the same line, draw on the same numbering and wait in the same queue.
 */
#include "link/requests.h"

#include "link/request_layer.h"

namespace velmora {

bool detail::sendOnMainPath(Request request, SendOptions options) {
    return use<RequestLayer>().sendOnMainPath(std::move(request), options);
}

bool detail::sendOnSidePath(Request request, std::function<void()> onFailure) {
    return use<RequestLayer>().sendOnSidePath(std::move(request), std::move(onFailure));
}

void detail::sendAndForget(const Request& request) { use<RequestLayer>().sendAndForget(request); }

bool isFinishRequestBack() { return use<RequestLayer>().isFree(); }

void whenLineIsFree(Owner owner, std::function<void()> send) {
    use<RequestLayer>().whenFree(std::move(owner), std::move(send));
}

}  // namespace velmora
