/*
 * Converts Json values to MessagePack and back, and cuts a byte stream into single messages.
 * `packValue` and `toJson` recurse through the tree; `unpackMessage` and `MessageStream::next`
 * both read through `unpackFirst`, which applies the size and depth limits. `next` returns its
 * message still packed, having parsed it just to learn its length.
 */
#include "base/message_pack.h"

#include <cstdint>
#include <msgpack/object.hpp>
#include <msgpack/pack.hpp>
#include <msgpack/sbuffer.hpp>
#include <msgpack/unpack.hpp>
#include <utility>

#include "base/error.h"

namespace velmora {
namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Bounds the nesting when unpacking, and with it the recursion of `toJson`.
constexpr std::size_t kMaxDepth = 16;

void packText(Packer& packer, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    // This header has no 8-bit length: a text of 40 bytes gets a 16-bit one, which readers of the
    // older format also understand.
    packer.pack_v4raw(size).pack_v4raw_body(text.data(), size);
}

void packValue(Packer& packer, const Json& value) {
    switch (value.kind()) {
        case Json::Kind::null: packer.pack_nil(); break;
        case Json::Kind::boolean: value.isEmpty() ? packer.pack_false() : packer.pack_true(); break;
        // Takes the shortest encoding that fits, so 5 is one byte. The fallback is not reached, as
        // the kind is already known.
        case Json::Kind::integer: packer.pack_int64(value.asInteger().value_or(0)); break;
        case Json::Kind::real: packer.pack_double(value.asNumber().value_or(0)); break;
        case Json::Kind::text: packText(packer, value.asText().value_or("")); break;
        case Json::Kind::array:
            packer.pack_array(static_cast<std::uint32_t>(value.items().size()));
            for (const Json& item : value.items()) packValue(packer, item);
            break;
        case Json::Kind::object:
            packer.pack_map(static_cast<std::uint32_t>(value.members().size()));
            for (const auto& [key, member] : value.members()) {
                packText(packer, key);
                packValue(packer, member);
            }
            break;
    }
}

Json toJson(const msgpack::object& value) {
    const auto& via = value.via;
    switch (value.type) {
        case msgpack::type::BOOLEAN: return Json::ofBool(via.boolean);
        case msgpack::type::POSITIVE_INTEGER:
            // Above the largest signed 64-bit value the number becomes a double and may lose its
            // last digits.
            return std::in_range<std::int64_t>(via.u64) ? Json::ofInteger(static_cast<std::int64_t>(via.u64))
                                                        : Json::ofNumber(static_cast<double>(via.u64));
        case msgpack::type::NEGATIVE_INTEGER: return Json::ofInteger(via.i64);
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return Json::ofNumber(via.f64);
        case msgpack::type::STR: return Json::ofText({via.str.ptr, via.str.size});
        case msgpack::type::BIN: return Json::ofText({via.bin.ptr, via.bin.size});
        case msgpack::type::ARRAY: {
            // Made an array at once, so that an empty list does not stay null.
            Json list = Json::array();
            for (std::uint32_t i = 0; i < via.array.size; ++i) list.push(toJson(via.array.ptr[i]));
            return list;
        }
        case msgpack::type::MAP: {
            Json map = Json::object();
            for (std::uint32_t i = 0; i < via.map.size; ++i) {
                // A key of 7 becomes "7"; one without a text form, such as nil, becomes "". A
                // repeated key keeps its first place and takes the last value.
                map.set(toJson(via.map.ptr[i].key).asText().value_or(""), toJson(via.map.ptr[i].val));
            }
            return map;
        }
        default: return {};
    }
}

/// Without the limits, five bytes that announce a huge list would have it allocated.
msgpack::object_handle unpackFirst(std::string_view bytes, std::size_t& length) {
    constexpr std::size_t kMost = MessageStream::kMaxMessageBytes;
    const msgpack::unpack_limit limit(kMost, kMost, kMost, kMost, kMost, kMaxDepth);
    // `length` goes in as the offset to start from and comes out just past the first message;
    // bytes after that are no error.
    return msgpack::unpack(bytes.data(), bytes.size(), length, nullptr, nullptr, limit);
}

}  // namespace

std::string packMessage(const Json& value) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    packValue(packer, value);
    return {buffer.data(), buffer.size()};
}

std::optional<Json> unpackMessage(std::string_view bytes) {
    try {
        std::size_t length = 0;
        // The handle owns the unpacked objects and lasts until this statement ends; `toJson` has
        // copied what it needs by then.
        return toJson(unpackFirst(bytes, length).get());
    } catch (const msgpack::unpack_error&) {
        return std::nullopt;
    }
}

std::optional<std::string> MessageStream::next() {
    if (_pending.empty()) return std::nullopt;
    std::size_t length = 0;
    try {
        unpackFirst(std::string_view(_pending).substr(0, kMaxMessageBytes), length);
    } catch (const msgpack::insufficient_bytes&) {
        // This exception derives from `unpack_error`, so its handler must come first. Once a
        // full-size window holds no complete message, more bytes cannot help; below that, the
        // bytes stay pending for a later call.
        if (_pending.size() >= kMaxMessageBytes) throw Error("a message is too long");
        return std::nullopt;
    } catch (const msgpack::unpack_error&) {
        throw Error("the stream is not MessagePack");
    }
    std::string message = _pending.substr(0, length);
    _pending.erase(0, length);
    return message;
}

}  // namespace velmora
