#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace velmora {

/// Texts take the older raw forms only (never str8), which every peer reads.
std::string packMessage(const Json& value);
/// Nothing unless the bytes begin with one whole MessagePack value.
std::optional<Json> unpackMessage(std::string_view bytes);

/// Cuts a stream of MessagePack values, which follow one another without a length prefix, into whole messages.
class MessageStream {
public:
    static constexpr std::size_t kMaxMessageBytes = 8192;

    void feed(std::string_view bytes) { _pending += bytes; }
    /// The bytes of the next message, once all have come. Throws an Error on garbage or an oversized message.
    std::optional<std::string> next();

private:
    std::string _pending;
};

}  // namespace velmora
