/*
 * Turns broadcast frames into MessagePack bytes and back, rejecting after decoding a frame whose
 * `p` is empty.
 */
#include "rules/broadcast_frame.h"

#include "base/message_pack.h"

namespace velmora {

std::string packFrame(const BroadcastFrame& frame) { return packMessage(encode(frame)); }

std::optional<BroadcastFrame> unpackFrame(std::string_view bytes) {
    auto frame = decode<BroadcastFrame>(unpackMessage(bytes).value_or(Json()));
    if (frame.p.empty()) return std::nullopt;
    return frame;
}

}  // namespace velmora
