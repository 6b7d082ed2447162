#pragma once

#include <utility>

#include "link/requests.h"

namespace velmora {

/// Sends on the main path, and hands the data of an accepted reply to `apply`. A refusal has had its popup by then,
/// and changes nothing. Says whether the request went out.
template <ServerRequest Request, class Apply>
bool sendAndApply(const Request& request, Apply apply) {
    return sendRequestToServerPost(request, [apply = std::move(apply)](const ReplyTo<Request>& reply) {
        if (reply.ok()) apply(reply.data);
    });
}

}  // namespace velmora
