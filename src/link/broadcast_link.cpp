/*
 * Keeps a TCP connection whose frames end up as marquee notices. tcp_cnct starts a pump timer,
 * connects and hands over the handshake; the pump passes received bytes to tcp_recv_data, which
 * starts the heartbeat on an accepted handshake and gives other frames to show. The link counts as
 * up exactly while the heartbeat is set. An error stops both timers and schedules one reconnect,
 * which goes through tcp_cnct again.
 */
#include "link/broadcast_link.h"

#include <algorithm>

#include "base/error.h"
#include "core/game_tables.h"
#include "core/logger.h"
#include "core/marquee.h"
#include "core/timeout.h"
#include "core/util.h"
#include "host/native/localization.h"
#include "host/net/tcp_manager.h"
#include "link/session.h"

namespace velmora {
namespace {

constexpr double kHeartbeatMillis = 25000;
constexpr double kReconnectMillis = 5000;
constexpr int kHighQuality = 6;

template <class T>
const T& need(const std::optional<T>& field) {
    // Caught in show, which logs the text and drops that one broadcast.
    if (!field) throw Error("a field of its text is missing");
    return *field;
}

/// Throws an Error for a frame that lacks a field or names an unknown hero or item.
std::string lineOf(const BroadcastFrame& frame, const std::string& content) {
    using Util::getLan;
    const std::string& kind = frame.p;
    // Handled before `name` is asked for, since this kind uses name1 and name2 instead and need()
    // would throw for a missing name.
    if (kind == TCP_EVENT_ANC_PVPFIRST) return getLan(content, need(frame.name1), need(frame.name2), need(frame.name1));

    const std::string& name = need(frame.name);
    // The two lookups run only in the branches that call them; done up front, they would throw for
    // kinds that carry no hero or item.
    const auto hero = [&] { return getLan(gameData().requireHero(need(frame.hero_id)).name); };
    const auto item = [&] { return getLan(gameData().requireProp(need(frame.prop_id)).name); };
    if (kind == TCP_EVENT_ANC_PVPRANK) return getLan(content, name, need(frame.rank));
    if (kind == TCP_EVENT_ANC_VIPUP) return getLan(content, name, need(frame.level));
    if (kind == TCP_EVENT_ANC_GETNEWHERO) return getLan(content, name, hero());
    if (kind == TCP_EVENT_ANC_HEROSTARUP) return getLan(content, name, hero(), need(frame.star));
    if (kind == TCP_EVENT_ANC_HEROUPGRADE) {
        // Quality 6 and above takes broadcast_11, while 5 still takes broadcast_10.
        return getLan(content, name, hero(),
                      getLan(need(frame.quality) >= kHighQuality ? "broadcast_11" : "broadcast_10"));
    }
    if (kind == TCP_EVENT_ANC_OPENBOX || kind == TCP_EVENT_ANC_SUPEREQUIP) return getLan(content, name, item());
    if (kind == TCP_EVENT_ANC_STREGHENPROP) return getLan(content, name, item(), need(frame.level));
    return getLan(content, name);
}

MarqueeNotice noticeOf(const BroadcastFrame& frame, const BroadcastRow& row) {
    // The frame brings its own text here, so the row's content, colour and priority go unused,
    // though show must still have found a row.
    if (frame.p == TCP_EVENT_SYS_ACTIVITY) return {.infoStr = need(frame.msg), .color = 1, .priority = 1};
    return {.infoStr = lineOf(frame, row.content), .color = row.color, .priority = row.priority};
}

}  // namespace

void BroadcastLink::tcp_cnct() {
    const auto& handshake = use<Session>().TCP_INFO_TBL;
    if (!handshake || isUp()) return;
    auto& client = use<CTcpManager>();
    client.setUrl(use<Localization>().getChatAddress());
    startPump();
    client.connect();
    client.setRawData(packFrame(*handshake));
}

void BroadcastLink::startPump() {
    // tcp_discnct leaves the pump running, so a later connect may find it here and must not start
    // a second.
    if (_tcpUpdateEntry) return;
    const CTcpManager::Listener listener{[this](std::string_view bytes) { tcp_recv_data(bytes); },
                                         [this] { tcp_deal_error(); }};
    Timeout::createTimer(
        _tcpUpdateEntry.emplace(), [listener] { use<CTcpManager>().update(listener); }, 0);
}

void BroadcastLink::tcp_recv_data(std::string_view bytes) {
    const auto frame = unpackFrame(bytes);
    if (!frame) return;
    if (frame->p != TCP_EVENT_SYS_HANDSHAKE) {
        show(*frame);
    } else if (frame->ret == RETOK) {
        tcp_register_heartbeat_handler();
    } else {
        // A refused handshake is treated like a broken link and tried again 5 seconds later.
        tcp_deal_error();
    }
}

void BroadcastLink::tcp_deal_error() {
    // A connect made while the reconnect waits can come up and drop again before that fires.
    tcp_unregister_heartbeat_handler();
    if (!_tcpReconnectEntry)
        Timeout::setTimeout(
            _tcpReconnectEntry.emplace(), [this] { tcp_recnct(); }, kReconnectMillis);
}

void BroadcastLink::tcp_recnct() {
    // Emptied first, because tcp_deal_error schedules nothing while this is set: left in place, it
    // would make this reconnect the last.
    _tcpReconnectEntry.reset();
    tcp_cnct();
}

void BroadcastLink::tcp_register_heartbeat_handler() {
    if (_heartbeat) return;
    const auto beat = [] { use<CTcpManager>().setRawData(packFrame({.p = TCP_EVENT_SYS_HEARTBEAT})); };
    Timeout::createTimer(_heartbeat.emplace(), beat, kHeartbeatMillis);
}

// Stops the pump as well, so no bytes are read until tcp_cnct starts it again.
void BroadcastLink::tcp_unregister_heartbeat_handler() {
    _heartbeat.reset();
    _tcpUpdateEntry.reset();
}

void BroadcastLink::show(const BroadcastFrame& frame) const {
    if (!_playerLevel) return;
    const int level = _playerLevel();
    const auto& rows = gameData().broadcast;
    // Both level bounds are inclusive: a row for 10 to 20 still serves level 20, but not 21. Where
    // ranges overlap, the earlier row wins.
    const auto row = std::ranges::find_if(rows, [&](const BroadcastRow& candidate) {
        return candidate.broadcast_type == frame.p && candidate.min <= level && level <= candidate.max;
    });
    if (row == rows.end()) return;

    MarqueeNotice notice;
    try {
        notice = noticeOf(frame, *row);
    } catch (const Error& error) {
        lwarn("dropped a broadcast", frame.p, error.what());
        return;
    }
    use<Marquee>().AddNoticeMessage(std::move(notice), level);
}

}  // namespace velmora
