#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/fields.h"

namespace velmora {

// The kinds of frame: the values of `p`.
inline constexpr const char* TCP_EVENT_SYS_HANDSHAKE = "login";
inline constexpr const char* TCP_EVENT_SYS_HEARTBEAT = "hb";
inline constexpr const char* TCP_EVENT_SYS_ACTIVITY = "sys";
inline constexpr const char* TCP_EVENT_ANC_PVPRANK = "pvp_rankup";
inline constexpr const char* TCP_EVENT_ANC_PVPFIRST = "pvp_first";
inline constexpr const char* TCP_EVENT_ANC_GETNEWHERO = "hero";
inline constexpr const char* TCP_EVENT_ANC_OPENBOX = "box";
inline constexpr const char* TCP_EVENT_ANC_STREGHENPROP = "strengthen";
inline constexpr const char* TCP_EVENT_ANC_HEROSTARUP = "starup";
inline constexpr const char* TCP_EVENT_ANC_HEROUPGRADE = "upgrade";
inline constexpr const char* TCP_EVENT_ANC_VIPUP = "vip";
inline constexpr const char* TCP_EVENT_ANC_GOLDBUY = "gold";
inline constexpr const char* TCP_EVENT_ANC_PAYFIRST = "payfirst";
inline constexpr const char* TCP_EVENT_ANC_PLUNDERFINAL = "survival";
inline constexpr const char* TCP_EVENT_ANC_SUPEREQUIP = "synthesis_equip";
inline constexpr const char* TCP_EVENT_ANC_TURNTABLE = "turn_table";

/// The `ret` of an accepted handshake.
inline constexpr const char* RETOK = "ok";

/// One message of the broadcast link, in either direction. Its kind decides which fields it has.
struct BroadcastFrame {
    std::string p;
    std::optional<std::string> session_key;
    std::optional<std::string> sig;
    std::optional<std::string> ret;
    std::optional<std::string> msg;
    std::optional<std::string> name;
    std::optional<std::string> name1;
    std::optional<std::string> name2;
    std::optional<int> rank;
    std::optional<Id> hero_id;
    std::optional<Id> prop_id;
    std::optional<int> level;
    std::optional<int> star;
    std::optional<int> quality;
    VELMORA_FIELDS(p, session_key, sig, ret, msg, name, name1, name2, rank, hero_id, prop_id, level, star, quality)
};

std::string packFrame(const BroadcastFrame& frame);
/// Nothing unless the bytes are a MessagePack map with a `p`.
std::optional<BroadcastFrame> unpackFrame(std::string_view bytes);

}  // namespace velmora
