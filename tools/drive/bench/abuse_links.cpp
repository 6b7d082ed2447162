// The attacks on connections: half-open requests, hoarded broadcast links and a port full of players.
#include <fmt/core.h>

#include "base/error.h"
#include "drive/bench.h"
#include "drive/bench/abuse.h"

namespace velmora::abuse {

double AbuseBench::beside1100HalfOpen() {
    HalfOpenFlood flood(_server.port(), kHalfOpen);
    flood.awaitOpening();
    const auto samples = honestPlay(kPlayBesideFlood);
    reportFigure("load_half_open_connections_opened", flood.opened());
    return percentile(samples, 99);
}

double AbuseBench::otherPlayersHandshakeBeside520Links() {
    WireClient hoarder = newClient();
    signIn(hoarder, kAbuser, "hoarder");
    // One after the other, each signed in before the next, as a player's game would open them.
    std::vector<std::unique_ptr<Link>> links;
    int admitted = 0;
    for (int i = 0; i < kHoardedLinks; ++i) {
        links.push_back(std::make_unique<Link>(kAbuser, _server.chatPort()));
        links.back()->send(handshake(hoarder.sessionKey()));
        const auto answer = links.back()->receiveFrame(1s);
        admitted += answer && answer->ret == RETOK;
    }
    // Each of them was let in, and so held a place until the next of the same player took it.
    if (admitted != kHoardedLinks) throw Error(fmt::format("only {} of the hoarded links were let in", admitted));
    WireClient other = newClient();
    signIn(other, kHonest, "other-player");
    return millisecondsOf([&] {
        Link link(kHonest, _server.chatPort());
        link.send(handshake(other.sessionKey()));
        const auto answer = link.receiveFrame(kPatience);
        if (!answer || answer->ret != RETOK) throw Error("the other player's handshake was turned away");
    });
}

/// Players who each hold one broadcast link from an address of their own, as many as the port holds.
double AbuseBench::beside512OneLinkPlayers() {
    std::vector<std::unique_ptr<Link>> links;
    for (int i = 0; i < kOneLinkPlayers; ++i) {
        const std::string from = fmt::format("127.4.{}.{}", 1 + i / 250, 1 + i % 250);
        WireClient player = newClient();
        signIn(player, from, fmt::format("one-link-{}", i));
        links.push_back(std::make_unique<Link>(from.c_str(), _server.chatPort()));
        links.back()->send(handshake(player.sessionKey()));
        const auto answer = links.back()->receiveFrame(1s);
        if (!answer || answer->ret != RETOK) throw Error(fmt::format("player {}'s own link was turned away", i));
    }
    const auto samples = honestPlay(kPlayBesideFlood);
    WireClient newcomer = newClient();
    signIn(newcomer, kHonest, "newcomer");
    measure("load_new_player_handshake_beside_512_players_ms", [&] {
        return millisecondsOf([&] {
            Link link(kHonest, _server.chatPort());
            link.send(handshake(newcomer.sessionKey()));
            const auto answer = link.receiveFrame(kPatience);
            if (!answer || answer->ret != RETOK) throw Error("the new player's handshake was turned away");
        });
    });
    return percentile(samples, 99);
}

/// The server program at the usual limit of open files, and half-open sockets beyond it from many addresses.
double AbuseBench::beside1100HalfOpenAtTheUsualFileLimit() {
    const TemporaryFolder folder;
    const ServerProgram program(folder.path(), kUsualFileLimit);
    std::vector<WireClient> honest = honestClientsOf(program.port());
    HalfOpenFlood flood(program.port(), kHalfOpen, [](int i) {
        const int address = i % kFloodAddresses;
        return fmt::format("127.3.{}.{}", 1 + address / 250, 1 + address % 250);
    });
    flood.awaitOpening();
    return percentile(honestPlay(kPlayBesideFlood, honest), 99);
}

}  // namespace velmora::abuse
